#include "AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/platform/AutomationScript.h"

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Sniper: a portrait 3D sniper game. Look over the city, open the scope and take\n"
                 "every alien of the level before the countdown runs out."};
    app.set_version_flag("--version", std::string("sniper ") + SNIPER_VERSION);
    std::string window;
    app.add_flag("--headless", o.headless, "Run without window, GL or audio device; fixed 1/60 s frames");
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    app.add_option("--seed", o.seed, "Seed every random generator (reproducible runs)");
    app.add_option("--clock", o.clock, "Start the wall clock at this ISO 8601 date-time");
    app.add_option("--frames", o.frames, "Headless: stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "Headless: stop after S seconds of game time")->check(CLI::NonNegativeNumber);
    app.add_option("--script", o.script, "Run an automation script (see the README)")->check(CLI::ExistingFile);
    app.add_option("--data-dir", o.dataDir, "Folder of the saved game, the log and the analytics file");
    app.add_option("--resources", o.resources, "Another resource root")->check(CLI::ExistingDirectory);
    app.add_option("--prefs", o.prefsFile, "Load the keys of a JSON object into the store before start")
        ->check(CLI::ExistingFile);
    app.add_option("--ads", o.ads, "Answers of the ad stand-in: simulated, instant, unavailable, failing")
        ->check(CLI::IsMember({"simulated", "instant", "unavailable", "failing"}));
    app.add_flag("--autoplay", o.autoplay, "A bot plays the game through the real input path");
    app.add_option("--autoplay-rounds", o.autoplayRounds, "Play-throughs the bot makes, from level 1 each time")
        ->check(CLI::Range(1, 1000));
    app.add_flag("--stats", o.stats, "Print frame times by scene (median, p95, p99, worst, over 33 ms) at exit");
    app.footer("Automation script commands (one a line, # comments):\n" + engine::AutomationScript::Help());
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        if (std::sscanf(window.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
            std::fprintf(stderr, "--window: expected WxH such as 540x960, got \"%s\"\n", window.c_str());
            return 2;
        }
        o.windowWidth = w;
        o.windowHeight = h;
    }
    return std::nullopt;
}
