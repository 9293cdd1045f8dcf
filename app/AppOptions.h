// What the command line asks of a run.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    bool fullscreen = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<std::uint32_t> seed;
    std::string clock;                  // ISO date-time to start the wall clock at
    std::optional<long long> frames;    // headless: stop after this many frames
    std::optional<double> seconds;      // headless: stop after this much game time
    std::filesystem::path script;
    std::string scriptText;             // read and bounded while parsing
    std::string prefsText;
    std::filesystem::path dataDir;
    std::filesystem::path resources;
    std::filesystem::path prefsFile;    // JSON object loaded into the store before start
    std::string ads = "";               // answers of the ad stand-in; empty = the default of the run
    bool autoplay = false;
    int autoplayRounds = 1;             // play-throughs the bot makes before it is done
    bool tools = false;                 // the main menu shows its tool buttons
    bool stats = false;                 // print the frame-time report at exit
};

// Parses argv and reads the --script and --prefs files; returns an exit status when the run
// should end at once: kExitOk after help or version, kExitUsage after any mistake.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);
