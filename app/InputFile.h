// Reads a file named on the command line (--script, --prefs): a regular file of bounded size,
// so that a device (/dev/zero), a pipe or a huge file is refused with a clear error instead of
// being read without end.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

constexpr std::size_t kMaxInputFileBytes = 1 << 20;  // far above any script or save we write

// The file's bytes, or nullopt with `error` saying why it was refused.
std::optional<std::string> ReadInputFile(const std::filesystem::path& file, std::string& error,
                                         std::size_t maxBytes = kMaxInputFileBytes);
