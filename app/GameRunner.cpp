/*
 * Takes a run from its options to its exit status. Run calls SetUp for the data folder, log,
 * store, seed and ads, then goes headless or windowed; both ways build the engine in StartEngine,
 * load the script if there is one and close with ShutDown. One frame is one callback, which the
 * loop and the script commands both use, so scripted frames take the same path as free ones. The
 * store is shared throughout: it is installed before the engine exists and removed after the
 * engine is gone, so that saves made while quitting still reach it.
 */
#include "GameRunner.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "Content/GameModule.h"
#include "DataFolder.h"
#include "ExitStatus.h"
#include "Desktop/AdManagerStandIn.h"
#include "Desktop/AdOverlay.h"
#include "Desktop/AutoplayAim.h"
#include "Desktop/AutoplayBot.h"
#include "Scripts/Data/StoreKeys.h"
#include "Desktop/SaveNotice.h"
#include "Scripts/UI/MenuTools.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/automation/AutomationRunner.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsWatch.h"
#include "engine/resources/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/SceneRenderer.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {
constexpr const char* kWaitUntilVerb = "wait-until";
// The main menu's start button: once it is on screen, the game takes the player's presses.
constexpr const char* kMenuStartButton = "StartmainPanel(Clone)/startBut";
}  // namespace

// The state of a windowed run, shared by its frames.
struct GameRunner::WindowedRun {
    // Members are destroyed in reverse order, so the device, declared after the window, goes while
    // the window still exists.
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderDevice> device;
    bool offscreen = false;
    bool closing = false;
    fs::path dataDir;
    std::chrono::steady_clock::time_point last, started;
    std::unique_ptr<AutomationRunner> script;
    // Tells a run whose script is over from one that had none: without --frames or --seconds the
    // first ends, the second is free play.
    bool scriptEnded = false;
    long long framesRun = 0;
    std::optional<double> secondsEnd;
    int exitCode = 0;
    // The store's commit count at the last copy to the browser's storage; a different count means
    // there is something new to copy.
    std::uint64_t commitsSynced = 0;
    bool readyTold = false;
};

// Declares the verbs with their argument counts and help text; AddGameVerbs supplies the handlers
// under the same names. A new verb needs both, and its handler reads c.args by the counts given
// here.
void RegisterGameScriptVerbs() {
    AutomationScript::AddVerb(game::AdManagerStandIn::kScriptVerb, 1, 1,
                              "ad ready|unavailable|watch|skip   the next answers of the stand-in ad manager");
    AutomationScript::AddVerb(game::AutoplayBot::kScriptVerb, 1, 1,
                              "autoplay on|off          hand the game to the player bot, or take it back");
    AutomationScript::AddVerb("stats", 0, 0, "stats                    print the frame times so far (as --stats does at exit)");
    AutomationScript::AddVerb(game::AutoplayAim::kScriptVerb, 2, 2,
                              "aim MAXDRAGS NAME        drag the crosshair onto a target within that many drags");
    AutomationScript::AddVerb(kWaitUntilVerb, 2, 2,
                              "wait-until PATH SECONDS  run frames until the object at PATH is active (fails after SECONDS)");
}

GameRunner::GameRunner(AppOptions options, const char* argv0) : options_(std::move(options)), argv0_(argv0) {}

// Cleans up for the paths that return before their own ShutDown, such as a failed SetUp or a
// script that does not parse.
GameRunner::~GameRunner() { ShutDown(); }

// The data folder comes first because the log, the store and the analytics file all live in it. On
// failure Run prints the error and returns setUpStatus_, which is changed here only for a refused
// --prefs file.
bool GameRunner::SetUp(std::string& error) {
    fs::path data = PrepareDataFolder(options_.dataDir, error);
    if (data.empty()) return false;

    Debug::ClearSinks();
    Debug::AddSink(options_.headless ? Debug::StdoutSink() : Debug::StderrSink());
    Debug::AddSink(Debug::FileSink(data / "log.txt"));
    capture_ = std::make_shared<LogCapture>();
    if (!options_.script.empty()) Debug::AddSink(capture_);

    auto opened = PrefsStore::Open(data / "prefs.sqlite");
    // Only this status ends the set-up; with any other the run goes on with the store that Open
    // returned.
    if (opened.status == OpenStatus::HeldByOtherProcess) {
        error = "another copy of the game is running with the data folder " + data.string() +
                "; close it first (or pass --data-dir)";
        return false;
    }
    store_ = std::move(opened.store);
    PlayerPrefs::Install(store_.get());
    if (!options_.prefsFile.empty()) {
        std::string why;
        if (!store_->ImportJson(options_.prefsText, &why)) {
            error = "--prefs: " + options_.prefsFile.string() + ": " + why;
            setUpStatus_ = kExitUsage;
            return false;
        }
        // Saved at once, before any of the game's own code runs on the imported keys.
        store_->Save();
    }

    Resources::SetRoot(FindResourceRoot(options_.resources, argv0_));

    // Seeded before StartEngine loads the first scene, so that what the scene draws already
    // follows the seed.
    if (options_.seed) Random::SetDefaultSeed(*options_.seed);
    else Random::SeedFromTime();
    if (!options_.clock.empty()) {
        auto t = DateTime::ParseIso(options_.clock);
        // ParseOptions has already refused such a text, so this branch serves options that were
        // filled in some other way.
        if (!t) {
            error = "--clock: not an ISO 8601 date-time: \"" + options_.clock + "\"";
            return false;
        }
        WallClock::Set(*t);
    }

    // The default is settled here, before a window is tried: a windowed run that later falls back
    // to headless keeps "simulated".
    std::string mode = options_.ads.empty() ? (options_.headless ? "instant" : "simulated") : options_.ads;
    auto standIn = game::AdManagerStandIn::Register(game::ParseAdMode(mode).value_or(game::AdMode::Simulated));
    standIn->SetAnalyticsFile(data / "analytics.jsonl");
    return true;
}

int GameRunner::Run() {
    std::string error;
    if (!SetUp(error)) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        return setUpStatus_;
    }
    return options_.headless ? RunHeadless() : RunWindowed();
}

// Builds the engine, the game and the per-frame hooks shared by every kind of run.
void GameRunner::StartEngine(bool fixedStep, int screenWidth, int screenHeight) {
    Engine::Options engineOptions;
    engineOptions.fixedStep = fixedStep;
    engine_ = std::make_unique<Engine>(engineOptions);
    Engine& engine = *engine_;
    frames_ = std::make_unique<FrameReport>(
        [](const std::string& s) {
            std::fputs(s.c_str(), stdout);
            // On a pipe stdout is buffered in blocks; the flush lets a caller see each line when
            // it is printed.
            std::fflush(stdout);
        },
        options_.stats);
    // Asked at the end of each frame until the button is found, and only with --stats, since
    // EndFrame passes over it otherwise.
    frames_->WatchStartUp([] { return GameObject::Find(kMenuStartButton) != nullptr; });
    Screen::SetResolution(screenWidth, screenHeight);
    engine.AddHook(FramePhase::Input, [&engine] {
        if (auto* ads = game::AdManagerStandIn::Current()) ads->Tick(engine);
    });
    if (store_) {
        saveWatch_ = std::make_unique<PrefsWatch>(*store_, game::ShowSaveNotice);
        // The hook reaches saveWatch_ through this, so the engine must be destroyed before the
        // watch is; ShutDown keeps that order.
        engine.AddHook(FramePhase::Input, [this, &engine] { saveWatch_->Tick(engine.time()); });
    }
    UI::MenuTools::SetShown(options_.tools);
    game::RegisterGame();
    // In the browser the page's scripts may hand the game to the bot at any time.
    if (options_.autoplay || !options_.script.empty() || !MainLoopReturns()) {
        game::AutoplaySettings settings;
        settings.quitWhenDone = options_.headless;  // nothing to watch once it is over
        settings.rounds = options_.autoplayRounds;
        // Installed even without --autoplay when a script or the page may ask for it, since the
        // autoplay verb can only switch a bot that exists.
        bot_ = game::AutoplayBot::Install(engine, settings, options_.autoplay);
    }
    // Loaded last, so that the first scene starts with the screen size, the hooks and the bot in
    // place.
    if (engine.SceneCount() > 0) engine.LoadSceneNow(0);
}

// The game's own verbs, for scripts from the command line and from the page.
void GameRunner::AddGameVerbs(AutomationHost& host) {
    // A handler answers with an empty string when it succeeded; any other text is the error of
    // that command.
    host.verbs[game::AdManagerStandIn::kScriptVerb] = [](const ScriptCommand& c) -> std::string {
        auto* ads = game::AdManagerStandIn::Current();
        if (!ads || !ads->QueueAnswer(c.args[0])) return "expected ready, unavailable, watch or skip";
        return {};
    };
    host.verbs[game::AutoplayBot::kScriptVerb] = [this](const ScriptCommand& c) -> std::string {
        if (!bot_ || (c.args[0] != "on" && c.args[0] != "off")) return "expected on or off";
        bot_->SetEnabled(c.args[0] == "on");
        return {};
    };
    host.verbs["stats"] = [this](const ScriptCommand&) -> std::string {
        frames_->PrintSoFar();
        return {};
    };
    // The step function is copied out of host at this point, so stepFrame must be set before
    // AddGameVerbs is called. The same holds for wait-until below.
    host.verbs[game::AutoplayAim::kScriptVerb] = [step = host.stepFrame](const ScriptCommand& c) -> std::string {
        int maxDrags = 0;
        // stoi throws both for text that does not start with a number and for one too large for an
        // int; either way the script gets an error and not an exception.
        try {
            maxDrags = std::stoi(c.args[0]);
        } catch (const std::exception&) {
            return "expected a number of drags, got \"" + c.args[0] + "\"";
        }
        if (maxDrags < 0 || maxDrags > 100) return "the number of drags is 0 ... 100";
        return game::AutoplayAim::AimByDrags(c.args[1], maxDrags, step);
    };
    // For moments whose timing depends on play (the bot winning a level): wait for them.
    host.verbs[kWaitUntilVerb] = [step = host.stepFrame](const ScriptCommand& c) -> std::string {
        double limit = 0;
        try {
            limit = std::stod(c.args[1]);
        } catch (const std::exception&) {
            return "expected a number of seconds, got \"" + c.args[1] + "\"";
        }
        Engine& engine = Engine::Current();
        // Real time: a level held still by a lost focus must not hold the script forever.
        const double end = engine.unscaledTime() + limit;
        // The object is looked for before the time is tested, so one that is already there
        // succeeds even with a limit of 0 and no frame is run. Each step moves the clock on: at
        // fixed frames of 1/60 s a limit of 2 allows about 120 of them.
        while (!GameObject::Find(c.args[0])) {
            if (engine.unscaledTime() >= end || engine.quitRequested())
                return "\"" + c.args[0] + "\" was not active within " + c.args[1] + " s";
            step();
        }
        return {};
    };
}

// A null result has two meanings: with exitCode unchanged there was no script, with kExitUsage its
// text did not parse. Callers must therefore test exitCode and not the pointer.
std::unique_ptr<AutomationRunner> GameRunner::LoadScript(std::function<void()> stepFrame, int& exitCode) {
    if (options_.script.empty()) return nullptr;
    auto parsed = AutomationScript::Parse(options_.scriptText);
    if (!parsed.ok()) {
        std::fprintf(stderr, "sniper: %s: %s\n", options_.script.string().c_str(), parsed.error.c_str());
        exitCode = kExitUsage;
        return nullptr;
    }
    AutomationHost host;
    host.stepFrame = std::move(stepFrame);
    AddGameVerbs(host);
    host.screenshot = [](const std::string& file, std::string& error) {
        // Looked up when the command runs, so a run without a renderer fails at the screenshot
        // line and not while the script loads.
        auto* renderer = Engine::Current().FindService<SceneRenderer>();
        std::optional<Image> shot = renderer ? renderer->Screenshot() : std::nullopt;
        if (!shot) {
            error = "no renderer in this run (use a window or SDL_VIDEODRIVER=offscreen)";
            return false;
        }
        if (!shot->SavePng(file)) {
            error = "cannot write " + file;
            return false;
        }
        Debug::Log("SCREENSHOT: " + file);
        return true;
    };
    return std::make_unique<AutomationRunner>(std::move(parsed.commands), std::move(host), capture_.get());
}

// Plays the script to its end, then the frames asked for. --frames and --seconds count from the
// end of the script; with neither, a scripted run stops there and an unscripted one goes on until
// something asks to quit.
int GameRunner::RunScriptAndFrames(AutomationRunner* runner, const std::function<void()>& stepFrame) {
    Engine& engine = *engine_;
    int exitCode = 0;
    if (runner) {
        while (runner->RunNext()) {
        }
        // RunNext returns false both at the end and on a failure; the error text tells the two
        // apart.
        if (!runner->error().empty()) {
            std::fprintf(stderr, "sniper: %s: %s\n", options_.script.string().c_str(), runner->error().c_str());
            return kExitScriptFailed;
        }
        if (!runner->notRun().empty())
            std::fprintf(stderr, "sniper: %s: %s\n", options_.script.string().c_str(), runner->notRun().c_str());
        // gameQuit ends the run outright, while quitRequested gives way to --frames or --seconds.
        if (runner->gameQuit()) return exitCode;
        if (runner->quitRequested() && !options_.frames && !options_.seconds) return exitCode;
    }
    if (options_.frames) {
        for (long long i = 0; i < *options_.frames && !engine.quitRequested(); ++i) stepFrame();
    } else if (options_.seconds) {
        // The small margin absorbs rounding: sixty steps of 1/60 s can add up to just under 1, and
        // without it --seconds 1 could run a 61st frame.
        double end = engine.unscaledTime() + *options_.seconds - 1e-6;
        while (engine.unscaledTime() < end && !engine.quitRequested()) stepFrame();
    } else if (!runner) {
        while (!engine.quitRequested()) stepFrame();
    }
    return exitCode;
}

int GameRunner::RunHeadless() {
    AudioSystem::SetDefaultKind(AudioDevice::Kind::Silent);
    // Fixed steps make the simulated time depend on the frame count alone. The portrait size is
    // set here, so --window has no effect on a headless run.
    StartEngine(true, 1080, 1920);
    Engine& engine = *engine_;
    auto started = std::chrono::steady_clock::now();
    auto step = [&engine, this] {
        frames_->BeginFrame();
        engine.Step();
        frames_->EndFrame(engine);
    };
    int exitCode = 0;
    auto runner = LoadScript(step, exitCode);
    if (exitCode != 0) return exitCode;
    exitCode = RunScriptAndFrames(runner.get(), step);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Logged before ShutDown, which destroys the engine that this reference points to.
    Debug::Log("RUN: " + std::to_string(engine.frameCount()) + " frames, " + std::to_string(engine.time()) +
               " s simulated, " + std::to_string(wall) + " s wall");
    // ShutDown stands first in the condition so that it runs whatever the exit code is. Lost saves
    // replace only kExitOk; a failed script keeps its own status.
    return ShutDown() && exitCode == kExitOk ? kExitSavesLost : exitCode;
}

namespace {
// How sharp the browser's canvas is drawn on a dense screen: the quality setting trades pixels
// for frame time.
double PixelRatioCap() {
    // Reads the stored setting, so the store must be installed by now. A value other than "low" or
    // "high" gets the middle cap.
    const std::string quality =
        PlayerPrefs::GetString(StoreKeys::Quality.name, StoreKeys::Quality.fallback);
    if (quality == "low") return 1.0;
    if (quality == "high") return 3.0;
    return 2.0;
}
}  // namespace

int GameRunner::RunWindowed() {
    BrowserPage::SetPixelRatioCap(PixelRatioCap());
    WindowOptions wo;
    wo.title = "狙击外星人 · Alien Sniper";
    wo.width = options_.windowWidth;
    wo.height = options_.windowHeight;
    wo.fullscreen = options_.fullscreen;
    // Antialiasing is the renderer's, by the quality setting: a multisampled window would make
    // every frame (the UI's too) pay for it.
    wo.msaaSamples = 0;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    wo.offscreen = driver && std::string(driver) == "offscreen";
    std::string error;
    auto window = Window::Create(wo, &error);
    if (!window) {
        std::fprintf(stderr, "sniper: no window (%s); running headless instead\n", error.c_str());
        // Set before the call because StartEngine reads it to decide whether the bot quits the
        // game when it is done.
        options_.headless = true;
        return RunHeadless();
    }
    auto device = RenderDevice::Create(&error);
    if (!device) {
        std::fprintf(stderr, "sniper: no renderer (%s); running headless instead\n", error.c_str());
        // Closed at once, or an empty window that nobody polls would stay open for the whole
        // headless run.
        window.reset();
        options_.headless = true;
        return RunHeadless();
    }
    // Measured here, before the first scene loads, but handed over only further down, because
    // frames_ does not exist until StartEngine has made it.
    const double windowOpened = SecondsSinceProcessStart();
    Debug::Log("WINDOW: " + window->Describe() + "; " + device->Describe());
    // An offscreen run is for screenshots and tests: keep its frames fixed and its sound silent.
    AudioSystem::SetDefaultKind(wo.offscreen ? AudioDevice::Kind::Silent : AudioDevice::Kind::OpenAL);
    // A scripted run in the browser is a test too: fixed frames, so that it matches the desktop's.
    const bool fixedFrames = wo.offscreen || (!MainLoopReturns() && !options_.script.empty());
    StartEngine(fixedFrames, window->drawableWidth(), window->drawableHeight());
    frames_->NoteWindowOpened(windowOpened);
    Engine& engine = *engine_;
    SceneRenderer& scene = engine.Service<SceneRenderer>();
    scene.Attach(device.get());
    if (auto* ads = game::AdManagerStandIn::Current()) game::InstallAdOverlay(*ads);

    // Everything a frame touches lives on the heap: in the browser the loop outlives this call.
    auto run = std::make_shared<WindowedRun>();
    // Moving the pointers does not move the objects, so the device attached to the renderer above
    // stays the same one.
    run->window = std::move(window);
    run->device = std::move(device);
    run->offscreen = wo.offscreen;
    // Screenshots taken with F12 go beside the saved game, or into the current folder when the
    // store has no file.
    run->dataDir = store_ && !store_->File().empty() ? store_->File().parent_path() : fs::path(".");
    // Taken after the engine has started, so that the first frame's delta does not contain the
    // loading time.
    run->last = std::chrono::steady_clock::now();
    WindowedRun* r = run.get();
    // Holds a plain pointer on purpose: run->script keeps a copy of this callback, and a shared
    // pointer in it would make the run own itself and never be freed.
    auto frame = [this, r] { WindowedFrame(*r); };
    run->script = LoadScript(frame, run->exitCode);
    if (run->exitCode != 0) return run->exitCode;
    InstallPageHooks(*r);
    run->started = std::chrono::steady_clock::now();
    // These callbacks hold the shared pointer that keeps the run, and with it the plain pointer in
    // frame, valid for as long as the loop lives. Where the loop ends before this call returns,
    // FinishWindowed has settled the exit code by then.
    RunMainLoop([this, run, frame] { return WindowedTick(*run, frame); },
                [this, run] { FinishWindowed(*run); });
    return run->exitCode;
}

// One frame in a fixed order: events, engine step, swap, measurement, then saving and pacing.
// Script commands call it too, so it does not end the run itself: it only leaves the closing flag
// and the quit request for WindowedTick and the script to find.
void GameRunner::WindowedFrame(WindowedRun& r) {
    Engine& engine = *engine_;
    SceneRenderer& scene = engine.Service<SceneRenderer>();
    Window& window = *r.window;
    frames_->BeginFrame();
    WindowEvent ev;
    while (window.PollEvent(ev)) {
        switch (ev.type) {
            case WindowEvent::Type::Quit: r.closing = true; engine.RequestQuit(); break;
            case WindowEvent::Type::FocusGained: engine.SendFocus(true); break;
            case WindowEvent::Type::FocusLost: engine.SendFocus(false); break;
            case WindowEvent::Type::Resized: Screen::SetResolution(ev.width, ev.height); break;
            case WindowEvent::Type::KeyDown:
                if (ev.key == Key::Escape && !ev.repeat) Input::InjectKeyDown(KeyCode::Escape);
                if (ev.key == Key::Space && !ev.repeat) Input::InjectKeyDown(KeyCode::Space);
                // Without the repeat test a held key would switch back and forth for as long as it
                // is down.
                if (ev.key == Key::F11 && !ev.repeat) window.ToggleFullscreen();
                if (ev.key == Key::F12 && !ev.repeat) {
                    if (auto shot = scene.Screenshot()) {
                        fs::path file = r.dataDir / ("screenshot-" + std::to_string(engine.frameCount()) + ".png");
                        if (shot->SavePng(file)) Debug::Log("SCREENSHOT: " + file.string());
                    }
                }
                break;
            case WindowEvent::Type::MouseDown:
            case WindowEvent::Type::MouseUp:
                // Mouse events made from a touch are dropped because the touch itself is injected
                // below; with both, one tap would count twice.
                if (!ev.fromTouch)
                    Input::InjectMouseButton(static_cast<int>(ev.button), ev.type == WindowEvent::Type::MouseDown,
                                             ev.position);
                break;
            case WindowEvent::Type::MouseMove:
                if (!ev.fromTouch) Input::InjectMouseMove(ev.position);
                break;
            case WindowEvent::Type::TouchDown: Input::InjectTouch(ev.fingerId, TouchPhase::Began, ev.position); break;
            case WindowEvent::Type::TouchMove: Input::InjectTouch(ev.fingerId, TouchPhase::Moved, ev.position); break;
            case WindowEvent::Type::TouchUp: Input::InjectTouch(ev.fingerId, TouchPhase::Ended, ev.position); break;
            case WindowEvent::Type::MouseWheel: Input::InjectMouseWheel(ev.delta.y); break;
            default: break;
        }
    }
    auto now = std::chrono::steady_clock::now();
    // Measured between the same point of two frames in a row, so it includes the previous frame's
    // swap and sleep. Fixed-step runs leave it unused.
    double dt = std::chrono::duration<double>(now - r.last).count();
    r.last = now;
    if (engine.options().fixedStep) engine.Step();
    else engine.StepDelta(dt);
    // Marks where the step ends and the swap begins, which EndFrame needs to split the time of a
    // slow frame.
    frames_->StepDone();
    window.Swap();
    frames_->EndFrame(engine);
    // Fixed-step offscreen runs are for tests and screenshots: their quality stays put. Only
    // frames with a 3D scene say anything about it: a fast menu is no room for a level.
    if (!r.offscreen && scene.drew3D()) RenderQuality::Current().ObserveFrame(frames_->lastFrameMs());
    auto spent = std::chrono::steady_clock::now() - now;
    // A committed save is copied to the browser's storage (nothing to do on the desktop).
    if (store_ && store_->CommitCount() != r.commitsSynced) {
        r.commitsSynced = store_->CommitCount();
        BrowserPage::SyncDataFolder();
    }
    // Told once, after the first swap, when there is a picture to show.
    if (!r.readyTold) {
        r.readyTold = true;
        BrowserPage::NotifyReady();
    }
    // Vsync paces most drivers; without it, keep to the target frame rate. The browser paces
    // its own animation frames.
    int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 60;
    // At 60 frames a second the budget is 16.7 ms: a frame that took 5 ms sleeps for the other
    // 11.7, and one that already waited for vsync in the swap sleeps little or not at all.
    // Offscreen runs go as fast as they can.
    if (!r.offscreen && MainLoopReturns()) {
        auto budget = std::chrono::duration<double>(1.0 / fps);
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
}

// One turn of the loop: the script's next command (which runs its own frames), then the frames
// the command line asks for, or free play until the window closes.
bool GameRunner::WindowedTick(WindowedRun& r, const std::function<void()>& frame) {
    // Returning true asks for another turn, false ends the loop. The exit code changes here only
    // when a script fails.
    Engine& engine = *engine_;
    if (r.script) {
        // A command may run many frames by itself. They do not touch framesRun, so --frames counts
        // only the frames after the script.
        if (r.script->RunNext()) return true;
        if (!r.script->error().empty()) {
            std::fprintf(stderr, "sniper: %s: %s\n", options_.script.string().c_str(), r.script->error().c_str());
            r.exitCode = kExitScriptFailed;
            return false;
        }
        if (!r.script->notRun().empty())
            std::fprintf(stderr, "sniper: %s: %s\n", options_.script.string().c_str(), r.script->notRun().c_str());
        if (r.script->gameQuit()) return false;
        if (r.script->quitRequested() && !options_.frames && !options_.seconds) return false;
        // With the script gone this same turn carries on below, and later turns skip the block.
        r.script.reset();
        r.scriptEnded = true;
    }
    if (options_.frames) {
        if (r.framesRun >= *options_.frames || engine.quitRequested()) return false;
        ++r.framesRun;
        frame();
        return true;
    }
    if (options_.seconds) {
        // Fixed on the first turn that gets here, so the time a script took is not charged to
        // --seconds.
        if (!r.secondsEnd) r.secondsEnd = engine.unscaledTime() + *options_.seconds - 1e-6;
        if (engine.unscaledTime() >= *r.secondsEnd || engine.quitRequested()) return false;
        frame();
        return true;
    }
    if (r.scriptEnded || r.closing || engine.quitRequested()) return false;
    frame();
    return true;
}

void GameRunner::FinishWindowed(WindowedRun& r) {
    Engine& engine = *engine_;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - r.started).count();
    Debug::Log("RUN: " + std::to_string(engine.frameCount()) + " frames, " + std::to_string(engine.time()) +
               " s simulated, " + std::to_string(wall) + " s wall");
    // The hooks go first, since they hold this object and a reference to r, and the page could
    // otherwise still call them during the shutdown.
    BrowserPage::ClearHooks();
    // Detached while the engine still exists; the device belongs to r and is released later, with
    // it.
    engine.Service<SceneRenderer>().Attach(nullptr);
    if (ShutDown() && r.exitCode == kExitOk) r.exitCode = kExitSavesLost;
    // Comes after ShutDown so that its last save is part of the copy.
    BrowserPage::SyncDataFolder();
}

// The page around the browser build: hiding the page is the player leaving the game, which may
// be the last chance to save; scripts and frame reports serve the page's tests.
void GameRunner::InstallPageHooks(WindowedRun& r) {
    BrowserPageHooks hooks;
    hooks.visibility = [this](bool visible) {
        // The page can report a change when the engine is already gone.
        if (!engine_) return;
        engine_->SendFocus(visible);
        if (visible) return;
        // The game gets its quit notice so that it can store its state, then the store is written,
        // then the files are copied; each step needs the one before. The engine is kept, so play
        // can go on if the page is shown again.
        engine_->SendQuit();
        if (store_) store_->Save();
        BrowserPage::SyncDataFolder();
    };
    // Runs the whole script, its frames included, within this one call. The answer is what the
    // commands printed, or a text that begins with "error: ".
    hooks.runScript = [this, &r](const std::string& text) -> std::string {
        auto parsed = AutomationScript::Parse(text);
        if (!parsed.ok()) return "error: " + parsed.error;
        std::string out;
        AutomationHost host;
        host.stepFrame = [this, &r] { WindowedFrame(r); };
        host.print = [&out](const std::string& s) { out += s; };
        AddGameVerbs(host);
        AutomationRunner runner(std::move(parsed.commands), std::move(host), capture_.get());
        while (runner.RunNext()) {
        }
        return runner.error().empty() ? out : "error: " + runner.error();
    };
    hooks.frameReport = [this] { return frames_->Json(); };
    hooks.locate = [](const std::string& path) -> std::string {
        std::string error;
        GameObject* go = AutomationRunner::ResolvePath(path, error);
        auto* rt = go ? go->GetComponent<ui::RectTransform>() : nullptr;
        // One test covers both failures: a path that does not resolve gives its own error, an
        // object without a RectTransform the fixed text.
        if (!rt) return nlohmann::json{{"error", go ? "not a UI object" : error}}.dump();
        // The screen size is sent along so that the page can scale the point to its own canvas.
        const Vector2 centre = rt->ScreenRect().center();
        return nlohmann::json{{"x", centre.x}, {"y", centre.y}, {"screenWidth", Screen::width()},
                              {"screenHeight", Screen::height()}}.dump();
    };
    BrowserPage::SetHooks(std::move(hooks));
}

// Returns true when changes of the saved game were lost. Each member is tested or simply reset, so
// the destructor's second call finds no engine, watch or store and returns false.
bool GameRunner::ShutDown() {
    if (frames_ && options_.stats) frames_->PrintSoFar();
    frames_.reset();
    if (engine_) {
        // Quit handlers may still write preferences, so they run while the store is installed and
        // before the watch makes its last save.
        engine_->SendQuit();
        engine_.reset();
    }
    bot_.reset();
    bool lost = false;
    if (saveWatch_) {
        lost = saveWatch_->SaveAtEnd();
        saveWatch_.reset();
    }
    if (store_) {
        store_->Save();
        // Taken out of PlayerPrefs before it is destroyed, so that no pointer to a dead store
        // stays behind.
        PlayerPrefs::Install(nullptr);
        store_.reset();
    }
    game::AdManagerStandIn::Unregister();
    if (lost) std::fprintf(stderr, "sniper: changes of the saved game could not be written and are lost\n");
    return lost;
}
