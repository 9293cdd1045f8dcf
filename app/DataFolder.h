// Where a player's saved game, log and analytics live.
#pragma once
#include <filesystem>
#include <string>

// The per-user data folder ($XDG_DATA_HOME/sniper, else ~/.local/share/sniper), or the given
// override; created when missing. Returns an empty path and sets error when it cannot be used.
std::filesystem::path PrepareDataFolder(const std::filesystem::path& override, std::string& error);

// The shipped resources: the override, else "Resources" beside the executable, else the
// installed share folder.
std::filesystem::path FindResourceRoot(const std::filesystem::path& override, const char* argv0);
