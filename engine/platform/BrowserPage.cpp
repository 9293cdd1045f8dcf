/*
 * Carries calls between the game and the page's script in both directions. Calls toward the page
 * run inline JavaScript, which does nothing when the page has not defined the function on Module.
 * Calls from the page enter through the C functions at the end, which use the hooks held in one
 * shared static set; an unset hook gives a fixed answer or no action.
 */
#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
BrowserPageHooks& Hooks() {
    static BrowserPageHooks hooks;
    return hooks;
}
std::string& LastAnswer() {
    static std::string answer;  // kept until the next call, for the page to read
    return answer;
}
}  // namespace

void BrowserPage::SetHooks(BrowserPageHooks hooks) { Hooks() = std::move(hooks); }
void BrowserPage::ClearHooks() { Hooks() = {}; }

#ifdef __EMSCRIPTEN__

void BrowserPage::SyncDataFolder() {
    EM_ASM({
        if (Module.sniperSyncDataFolder) Module.sniperSyncDataFolder();
    });
}

void BrowserPage::NotifyReady() {
    EM_ASM({
        if (Module.sniperReady) Module.sniperReady();
    });
}

void BrowserPage::SetPixelRatioCap(double cap) {
    EM_ASM({
        if (Module.sniperSetPixelRatioCap) Module.sniperSetPixelRatioCap($0);
    }, cap);
}

#else

void BrowserPage::SyncDataFolder() {}
void BrowserPage::NotifyReady() {}
void BrowserPage::SetPixelRatioCap(double) {}

#endif

}  // namespace engine

// Called by the page's script (exported from the program).
extern "C" {

void sniper_page_visibility(int visible) {
    if (auto& f = engine::Hooks().visibility) f(visible != 0);
}

const char* sniper_run_script(const char* text) {
    auto& f = engine::Hooks().runScript;
    // A null text reaches the hook as an empty string. The returned pointer leads into the answer
    // shared with the two functions below, so the page must copy it before calling any of them.
    engine::LastAnswer() = f ? f(text ? text : "") : "error: the game is not running";
    return engine::LastAnswer().c_str();
}

const char* sniper_locate(const char* path) {
    auto& f = engine::Hooks().locate;
    engine::LastAnswer() = f ? f(path ? path : "") : "{\"error\":\"the game is not running\"}";
    return engine::LastAnswer().c_str();
}

const char* sniper_frame_report() {
    auto& f = engine::Hooks().frameReport;
    engine::LastAnswer() = f ? f() : "{}";
    return engine::LastAnswer().c_str();
}

}
