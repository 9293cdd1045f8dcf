/*
 * Settles the two folders a run depends on: the player's data folder, made on demand, and the
 * resource root, looked up around the executable.
 */
#include "DataFolder.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path PrepareDataFolder(const fs::path& override, std::string& error) {
    fs::path dir = override;
    if (dir.empty()) {
        // A variable set to an empty string counts as unset, so it cannot turn into a path at the
        // file system's root.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dir = fs::path(xdg) / "sniper";
        else if (const char* home = std::getenv("HOME"); home && *home) dir = fs::path(home) / ".local/share/sniper";
        else dir = fs::current_path() / "sniper-data";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // What counts is that a directory is there afterwards: an existing one is fine, a plain file
    // of that name is not.
    if (!fs::is_directory(dir, ec)) {
        error = "cannot use the data folder " + dir.string() + (ec ? ": " + ec.message() : std::string());
        return {};
    }
    return fs::absolute(dir, ec);
}

fs::path FindResourceRoot(const fs::path& override, const char* argv0) {
    std::error_code ec;
    if (!override.empty()) return fs::absolute(override, ec);
    // The link names the running executable whatever the working directory is; argv0 serves only
    // where it cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    fs::path dir = exe.parent_path();
    for (const fs::path& candidate : {dir / "Resources", dir / "../share/sniper/Resources"})
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
    return dir / "Resources";
}
