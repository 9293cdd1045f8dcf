/*
 * Judges a resource path as text, then looks on disk for the file or folder it names. Problem
 * never touches the disk, and FindFile and FindFolder don't call it, so their caller must have
 * done so first. Both pass a candidate that exists to Check, which resolves its links and compares
 * the result with the root through IsWithin. The root must be canonical beforehand, since Check
 * resolves the candidate alone.
 */
#include "engine/resources/ResourcePath.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace engine::ResourcePath {
namespace fs = std::filesystem;

std::string Problem(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.find('\0') != std::string_view::npos) return "the path holds a NUL character";
    if (path.find('\\') != std::string_view::npos) return "the path holds a backslash (resource paths use '/')";
    if (path.front() == '/') return "the path is absolute";
    size_t start = 0;
    // One element a turn: "A/B" gives "A", then "B". A trailing slash leaves an empty last element
    // and is refused.
    for (;;) {
        size_t slash = path.find('/', start);
        std::string_view element = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (element.empty()) return "the path has an empty element";
        if (element == "..") return "\"..\" would leave the resource root";
        if (element == ".") return "\".\" is not a resource name";
        if (slash == std::string_view::npos) return {};
        start = slash + 1;
    }
}

std::string_view LastElement(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsWithin(const fs::path& root, const fs::path& inside) {
    // Compared by element, not by character: "/res2" is not inside "/res".
    auto [r, i] = std::mismatch(root.begin(), root.end(), inside.begin(), inside.end());
    // A trailing separator of the root shows up as an empty last element.
    return r == root.end() || (std::next(r) == root.end() && r->empty());
}

namespace {

Lookup Check(const fs::path& root, const fs::path& candidate) {
    std::error_code ec;
    fs::path real = fs::canonical(candidate, ec);
    if (ec) return {};
    if (!IsWithin(root, real)) return {Lookup::Outcome::Outside, real};
    // The unresolved path goes back, so a linked file keeps the name it has under the root.
    return {Lookup::Outcome::Found, candidate};
}

}  // namespace

Lookup FindFile(const fs::path& root, std::string_view path, std::initializer_list<std::string_view> extensions) {
    std::string base(path);
    auto tryName = [&](const std::string& name, Lookup& out) {
        fs::path candidate = root / fs::path(name);
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) return false;  // follows symlinks
        out = Check(root, candidate);
        return out.outcome != Lookup::Outcome::Missing;
    };
    Lookup found;
    for (std::string_view ext : extensions)
        if (tryName(base + std::string(ext), found)) return found;
    // For "a.png" with extension ".png", "a.png.png" is tried before this.
    if (tryName(base, found)) return found;
    return {};
}

Lookup FindFolder(const fs::path& root, std::string_view path) {
    fs::path candidate = root / fs::path(std::string(path));
    std::error_code ec;
    if (!fs::is_directory(candidate, ec)) return {};
    return Check(root, candidate);
}

}  // namespace engine::ResourcePath
