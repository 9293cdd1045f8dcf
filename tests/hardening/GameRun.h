// One run of the real `sniper` executable as a child process: headless, its own data folder, a
// fixed seed and a set wall clock, optionally an automation script, and optionally a SIGKILL at
// a chosen moment. The child's stdout and stderr are read together as it writes them, so what a
// killed run printed before it died is kept.
//
// Leak reports stay on in the child, with the suppressions of tools/soak/lsan.supp (a system
// library's cache), so an error path that leaks fails its test like any other report.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "StoreSnapshot.h"
#include "engine/core/DateTime.h"

namespace hardening {

struct RunOptions {
    std::filesystem::path dataDir;
    std::optional<engine::DateTime> clock;
    std::filesystem::path script;                 // none: run `seconds` of game time
    double seconds = 4;
    std::vector<std::string> extraArgs;           // such as --resources DIR
    // A kill this long after the start, or after the run printed its first store when
    // `killAfterFirstDump` is set; none: the run ends by itself (or after `timeLimit`).
    std::optional<double> killAfter;
    bool killAfterFirstDump = false;
    int killAfterStores = 1;                      // with killAfterFirstDump: after this many prints
    double timeLimit = 120;
    std::optional<unsigned> asUser;               // run as this user id (and group id); needs root
    unsigned seed = 11;                           // --seed: the game's random draws
    std::string ads = "instant";                  // --ads: "simulated" makes videos last five seconds
};

struct GameRun {
    std::string output;                // stdout and stderr as written
    std::vector<StoreSnapshot> dumps;  // every complete `dump-prefs` block
    int exitCode = 0;                  // the exit status, or -signal
    bool killed = false;               // our SIGKILL found the game still running
    bool timedOut = false;
    double wallSeconds = 0;

    bool Logged(const std::string& text) const { return output.find(text) != std::string::npos; }
    // Lines that show the store did not simply open: moved aside, memory only, held, lost.
    std::vector<std::string> StoreTrouble() const;
    // Sanitizer reports and other lines with "ERROR".
    std::vector<std::string> ErrorLines() const;
};

GameRun RunGame(const RunOptions& options);

std::filesystem::path SourceDir();  // the checkout, for game/Resources and tools/soak

}  // namespace hardening
