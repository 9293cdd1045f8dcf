// One run of the game: sets up the data folder, log, settings store, resources and clocks, then
// runs the engine headless (fixed frames, as fast as possible) or in a window (real time).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "AppOptions.h"
#include "FrameReport.h"

namespace engine {
class Engine;
class PrefsStore;
class LogCapture;
class AutomationRunner;
struct AutomationHost;
class PrefsWatch;
}  // namespace engine
namespace engine {
class Window;
class RenderDevice;
}  // namespace engine
namespace game {
class AutoplayBot;
}

// The game's own automation verbs ("ad", "autoplay"); before the command line is parsed, so
// that --help lists them.
void RegisterGameScriptVerbs();

class GameRunner {
public:
    GameRunner(AppOptions options, const char* argv0);
    ~GameRunner();
    int Run();  // the process exit code

private:
    bool SetUp(std::string& error);
    int RunHeadless();
    int RunWindowed();
    struct WindowedRun;
    void WindowedFrame(WindowedRun& run);
    bool WindowedTick(WindowedRun& run, const std::function<void()>& frame);
    void FinishWindowed(WindowedRun& run);
    void InstallPageHooks(WindowedRun& run);
    void StartEngine(bool fixedStep, int screenWidth, int screenHeight);
    void AddGameVerbs(engine::AutomationHost& host);
    std::unique_ptr<engine::AutomationRunner> LoadScript(std::function<void()> stepFrame, int& exitCode);
    int RunScriptAndFrames(engine::AutomationRunner* runner, const std::function<void()>& stepFrame);
    bool ShutDown();  // true when changes of the saved game could not be written

    AppOptions options_;
    int setUpStatus_ = 1;  // the exit status when SetUp fails (kExitCannotStart unless said)
    const char* argv0_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::unique_ptr<engine::PrefsWatch> saveWatch_;  // tells the player when progress is not saved
    std::shared_ptr<engine::LogCapture> capture_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<game::AutoplayBot> bot_;  // --autoplay, or switched on by a script
    std::unique_ptr<FrameReport> frames_;     // always kept: the `stats` verb may ask for it
};
