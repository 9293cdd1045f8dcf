// Resource paths ("Picture/Weapon/01", "Data/SceneDefine"): relative, '/'-separated, usually
// without an extension, and always confined to the resource root. A path that comes from data
// must not reach any other file, so every path is checked as text first and its file again
// after every symlink on the way has been followed.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::ResourcePath {

// Why path is not a resource path; empty when it is one. Refused: empty paths and elements,
// absolute paths, "." and "..", backslashes and NUL characters.
std::string Problem(std::string_view path);

std::string_view LastElement(std::string_view path);  // "Group 3" for "Picture/Item/Group 3"

// Both paths canonical: whether inside lies within (or is) root.
bool IsWithin(const std::filesystem::path& root, const std::filesystem::path& inside);

struct Lookup {
    enum class Outcome { Found, Missing, Outside };
    Outcome outcome = Outcome::Missing;
    std::filesystem::path file;  // Found: the file under root; Outside: where it really leads
};

// The regular file for a checked path under a canonical root: path + each extension in order,
// then path as it is. The first candidate that exists decides: one that leads outside the root
// is refused, not skipped.
Lookup FindFile(const std::filesystem::path& root, std::string_view path,
                std::initializer_list<std::string_view> extensions);
Lookup FindFolder(const std::filesystem::path& root, std::string_view path);

}  // namespace engine::ResourcePath
