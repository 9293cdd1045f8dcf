// Runs a parsed automation script against the current engine. Commands that need more than the
// engine (a frame of the run loop, a screenshot, the game's own verbs) come from the host.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/automation/AutomationScript.h"

namespace engine {

class LogCapture;
class GameObject;

struct AutomationHost {
    std::function<void()> stepFrame;                       // one frame of the run loop
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // Extra verbs (registered with AutomationScript::AddVerb too); return an error text or "".
    std::map<std::string, std::function<std::string(const ScriptCommand&)>> verbs;
    std::function<void(const std::string&)> print;         // tree, audio and dump-prefs output
};

class AutomationRunner {
public:
    AutomationRunner(std::vector<ScriptCommand> commands, AutomationHost host, LogCapture* log);

    // Runs the next command; false when the script has ended (finished, quit or failed).
    bool RunNext();
    bool finished() const { return next_ >= commands_.size() || quit_ || !error_.empty(); }
    bool quitRequested() const { return quit_; }    // a "quit" line, or the game quit by itself
    bool gameQuit() const { return gameQuit_; }      // the game quit by itself
    const std::string& notRun() const { return notRun_; }  // "line N and after not run: ..." or ""
    const std::string& error() const { return error_; }  // "line N: ..." once a command failed

    // The UI object a path names: a scene path, or a name unique among the active objects.
    static GameObject* ResolvePath(const std::string& path, std::string& error);
    // Canvas units (1080 x 1920 reference, origin bottom left) to screen pixels.
    static Vector2 CanvasToScreen(Vector2 canvasPoint);
    static std::string Tree();
    // One line per sound channel (an active AudioSource): its path, clip, playing or stopped,
    // muted or unmuted.
    static std::string Audio();

private:
    std::string Run(const ScriptCommand& c);
    void Frames(long long n);
    void Seconds(double s);

    std::vector<ScriptCommand> commands_;
    AutomationHost host_;
    LogCapture* log_;
    size_t next_ = 0;
    bool quit_ = false;
    bool gameQuit_ = false;
    std::string error_;
    std::string notRun_;
};

}  // namespace engine
