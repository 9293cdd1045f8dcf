// What the page around the browser build asks of the running game, and what the game tells it.
// On the desktop the calls do nothing and the hooks are never called.
//
//   the page           -> the game: hidden or shown again (visibilitychange, pagehide),
//                                   an automation script to run, a report of frame times
//   the game           -> the page: the data folder changed and should be copied to storage,
//                                   the game is ready, the pixel ratio to draw at
#pragma once
#include <functional>
#include <string>

namespace engine {

struct BrowserPageHooks {
    std::function<void(bool visible)> visibility;             // hidden: treated as focus lost and quit
    std::function<std::string(const std::string&)> runScript;  // returns the output, or "error: ..."
    std::function<std::string()> frameReport;                 // frame times so far, one JSON object
    // Where the UI object at a script path is: {"x":..,"y":..,"screenWidth":..,"screenHeight":..}
    // in screen pixels from the bottom left, or {"error":".."}; for tests that touch it.
    std::function<std::string(const std::string&)> locate;
};

class BrowserPage {
public:
    static void SetHooks(BrowserPageHooks hooks);
    static void ClearHooks();
    // Asks the page to copy the data folder to the browser's storage. Calls made while a copy
    // is under way are merged into one more copy after it.
    static void SyncDataFolder();
    // Tells the page the game is interactive (its first frame has been drawn).
    static void NotifyReady();
    // The highest pixel ratio the canvas is drawn at; asked before the window is made.
    static void SetPixelRatioCap(double cap);
};

}  // namespace engine
