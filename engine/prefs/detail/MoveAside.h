// Keeps a damaged settings file for later inspection instead of overwriting it: the file (and
// its SQLite side files) is renamed to "<file>.damaged-<local date and time>".
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine::detail {

// The new path of the file, or nullopt with error set when it cannot be renamed. An existing
// side copy is never replaced: a counter is appended instead.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* error);

}  // namespace engine::detail
