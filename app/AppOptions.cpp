/*
 * Turns argv into a filled AppOptions, or into an exit status that ends the run early. CLI11
 * parses the text and applies the checks attached to single options; the window size, the clock
 * and the two input files are checked after that, once all values are known. A mistake at either
 * stage ends in kExitUsage, and the struct may then be partly filled, so it is meant to be used
 * only when no status comes back.
 */
#include "AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "ExitStatus.h"
#include "InputFile.h"
#include "engine/automation/AutomationScript.h"
#include "engine/core/DateTime.h"

namespace {

// "WxH" and nothing else: digits, one 'x', digits.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const char* end = text.data() + text.size();
    auto [afterWidth, widthError] = std::from_chars(text.data(), end, width);
    // For "540x960" afterWidth points at the 'x'. The test against end must come before the
    // dereference: for "540" alone afterWidth is one past the last character. from_chars also
    // takes a leading minus, so "-5x960" gets through here and is refused by the range check in
    // ParseOptions.
    if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return false;
    auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
    // The height must use up the rest of the text: "540x960px" stops at the 'p' and is refused.
    return heightError == std::errc() && afterHeight == end;
}

// NaN passes every comparison-based check, and "inf" would never stop the run.
const CLI::Validator FiniteNumber(
    [](const std::string& text) {
        double value = 0;
        // For CLI11 an empty string means the value passed, and any other string is the error to
        // show.
        return CLI::detail::lexical_cast(text, value) && std::isfinite(value) ? std::string()
                                                                               : "a finite number is needed, not " + text;
    },
    "FINITE");

int UsageError(const std::string& message) {
    std::fprintf(stderr, "%s\nRun with --help for more information.\n", message.c_str());
    return kExitUsage;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Sniper: a portrait 3D sniper game. Look over the city, open the scope and take\n"
                 "every alien of the level before the countdown runs out."};
    app.set_version_flag("--version", std::string("sniper ") + SNIPER_VERSION);
    // Kept as text while parsing, because one option fills two fields and needs its own check.
    std::string window;
    app.add_flag("--headless", o.headless, "Run without window, GL or audio device; fixed 1/60 s frames");
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    // The seed, frames and seconds fields are optionals, so leaving an option out stays distinct
    // from giving it as 0.
    app.add_option("--seed", o.seed, "Seed every random generator (reproducible runs)");
    app.add_option("--clock", o.clock, "Start the wall clock at this ISO 8601 date-time");
    app.add_option("--frames", o.frames, "Headless: stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "Headless: stop after S seconds of game time")
        ->check(CLI::NonNegativeNumber)
        ->check(FiniteNumber);
    app.add_option("--script", o.script, "Run an automation script (see the README)");
    app.add_option("--data-dir", o.dataDir, "Folder of the saved game, the log and the analytics file");
    app.add_option("--resources", o.resources, "Another resource root")->check(CLI::ExistingDirectory);
    app.add_option("--prefs", o.prefsFile, "Load the keys of a JSON object into the store before start");
    app.add_option("--ads", o.ads, "Answers of the ad stand-in: simulated, instant, unavailable, failing")
        ->check(CLI::IsMember({"simulated", "instant", "unavailable", "failing"}));
    app.add_flag("--autoplay", o.autoplay, "A bot plays the game through the real input path");
    app.add_option("--autoplay-rounds", o.autoplayRounds, "Play-throughs the bot makes, from level 1 each time")
        ->check(CLI::Range(1, 1000));
    app.add_flag("--tools", o.tools, "Show the main menu's tool buttons (level selector, clear data)");
    app.add_flag("--stats", o.stats, "Print frame times by scene (median, p95, p99, worst, over 33 ms) at exit");
    app.footer("Automation script commands (one a line, # comments):\n" + engine::AutomationScript::Help());
    try {
        // parse throws for --help and --version as well as for mistakes; exit prints the fitting
        // text and gives 0 for those two.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end the run well; every other kind of mistake is one usage status.
        return app.exit(e) == 0 ? kExitOk : kExitUsage;
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        if (!ParseWindowSize(window, w, h) || w < 64 || h < 64 || w > 16384 || h > 16384)
            return UsageError("--window: expected WxH such as 540x960 (64 to 16384 each), got \"" + window + "\"");
        o.windowWidth = w;
        o.windowHeight = h;
    }
    // Only validity is tested here; the text itself is kept, and GameRunner::SetUp parses it
    // again.
    if (!o.clock.empty() && !engine::DateTime::ParseIso(o.clock))
        return UsageError("--clock: not an ISO 8601 date-time: \"" + o.clock + "\"");
    // Each row ties an option's name to the path it filled and the string that receives the
    // contents; the pointers let the loop write into o.
    for (auto [option, file, text] : {std::tuple{"--script", &o.script, &o.scriptText},
                                      std::tuple{"--prefs", &o.prefsFile, &o.prefsText}}) {
        if (file->empty()) continue;
        std::string error;
        std::optional<std::string> read = ReadInputFile(*file, error);
        if (!read) return UsageError(std::string(option) + ": " + file->string() + ": " + error);
        *text = std::move(*read);
    }
    return std::nullopt;
}
