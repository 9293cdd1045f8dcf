/*
 * Checks the path's type before opening it, then does one bounded read; a refusal returns nullopt
 * with a reason in error, and success leaves error as it was.
 */
#include "InputFile.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

std::optional<std::string> ReadInputFile(const fs::path& file, std::string& error, std::size_t maxBytes) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || status.type() == fs::file_type::not_found) {
        error = "no such file";
        return std::nullopt;
    }
    if (status.type() != fs::file_type::regular) {
        error = "not a regular file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    // Read at most one byte past the limit: the size seen by stat may change under us.
    std::string bytes(maxBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case, so only
    // badbit counts; gcount then gives the real length.
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > maxBytes) {
        error = "larger than " + std::to_string(maxBytes / 1024) + " KB";
        return std::nullopt;
    }
    return bytes;
}
