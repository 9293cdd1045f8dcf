/*
 * Plays a parsed script against the current engine, one command per call of RunNext. Run picks the
 * branch for the verb; branches that act as a player inject mouse or key input and then step
 * frames through host_.stepFrame, so the game reacts before the next command starts. Run returns
 * an empty string for success; other text ends the script and is kept as its error, with the line
 * number in front. A game that quits during a command ends the script too, and the loops that step
 * frames stop early.
 */
#include "engine/automation/AutomationRunner.h"

#include <cmath>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Text.h"

namespace engine {

AutomationRunner::AutomationRunner(std::vector<ScriptCommand> commands, AutomationHost host, LogCapture* log)
    : commands_(std::move(commands)), host_(std::move(host)), log_(log) {
    // A host may leave these two empty: frames then come straight from the engine and text goes to
    // stdout, flushed at once. The screenshot callback gets no default, and Run reports an error
    // when it is missing.
    if (!host_.stepFrame) host_.stepFrame = [] { Engine::Current().Step(); };
    if (!host_.print) host_.print = [](const std::string& s) { std::fputs(s.c_str(), stdout); std::fflush(stdout); };
}

bool AutomationRunner::RunNext() {
    if (finished()) return false;
    // The index moves on before the command runs, so further down it already points at the first
    // command that is left out when the game quits.
    const ScriptCommand& c = commands_[next_++];
    std::string err = Run(c);
    // An error wins over a quit: if the game also quit during a failed command, only the error is
    // recorded.
    if (!err.empty()) {
        error_ = "line " + std::to_string(c.line) + ": " + c.verb + ": " + err;
    } else if (c.verb != "quit" && Engine::Current().quitRequested()) {
        // The game quit by itself (its exit button, the bot): the run ends there, as the
        // player's would, and what follows is not run against a frame that will not come.
        quit_ = true;
        gameQuit_ = true;
        if (next_ < commands_.size())
            notRun_ = "line " + std::to_string(commands_[next_].line) + " and after not run: the game quit during line " +
                      std::to_string(c.line);
    }
    return !finished();
}

void AutomationRunner::Frames(long long n) {
    for (long long i = 0; i < n && !Engine::Current().quitRequested(); ++i) host_.stepFrame();
}

// Runs whole frames, so the wait may overshoot by part of one. The microsecond taken off the end
// absorbs rounding: from 0, ten frames of 0.1 s add up to slightly less than 1 in binary, and a
// wait of 1 would otherwise run an eleventh. A wait of 0 runs no frame.
void AutomationRunner::Seconds(double s) {
    Engine& e = Engine::Current();
    // Real time: a level paused by a lost focus stands still, the script's wait does not.
    double end = e.unscaledTime() + s - 1e-6;
    while (e.unscaledTime() < end && !e.quitRequested()) host_.stepFrame();
}

namespace {

// An inactive object cuts off its whole subtree. Matches are added parent first, then the children
// in order.
void CollectByName(GameObject& go, const std::string& name, std::vector<GameObject*>& out) {
    if (!go.activeInHierarchy()) return;
    if (go.name() == name) out.push_back(&go);
    for (int i = 0; i < go.childCount(); ++i) CollectByName(*go.GetChild(i), name, out);
}

// A path as written before the check word: trimmed, and without the quotes of "a b".
std::string Unquoted(std::string path) {
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    return path;
}

// Infinity and NaN are refused here because range checks do not catch NaN: it is neither below 0
// nor above 1e6, so the check in wait would let it through.
bool ParseNumber(const std::string& s, double& out) {
    return ParseDouble(s, out) && std::isfinite(out);
}

}  // namespace

// A slash makes the text a scene path for GameObject::Find; without one it is a name searched for
// under each root. On a null result, error holds the reason. A name shared by several active
// objects is refused, so a script does not act on whichever comes first.
GameObject* AutomationRunner::ResolvePath(const std::string& path, std::string& error) {
    if (path.find('/') != std::string::npos) {
        GameObject* go = GameObject::Find(path);
        if (!go) error = "no active object at \"" + path + "\"";
        return go;
    }
    std::vector<GameObject*> found;
    Engine::Current().ForEachRoot([&](GameObject& root) { CollectByName(root, path, found); });
    if (found.empty()) {
        error = "no active object named \"" + path + "\"";
        return nullptr;
    }
    if (found.size() > 1) {
        error = "\"" + path + "\" names " + std::to_string(found.size()) + " active objects; give a path (" +
                found[0]->Path() + ", " + found[1]->Path() + ", ...)";
        return nullptr;
    }
    return found.front();
}

Vector2 AutomationRunner::CanvasToScreen(Vector2 p) {
    // The game's canvases are letterboxed: canvas units map into the centred reference box.
    return ui::Canvas::LetterboxToScreen(p, {float(Screen::width()), float(Screen::height())});
}

// Walks depth first and indents two spaces per level, leaving out inactive objects with everything
// below them. The lambda is held in a std::function because it has to call itself.
std::string AutomationRunner::Tree() {
    std::string out;
    std::function<void(GameObject&, int)> walk = [&](GameObject& go, int depth) {
        if (!go.activeInHierarchy()) return;
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + go.Path();
        if (auto* t = go.GetComponent<ui::Text>()) out += "  text=\"" + t->text() + "\"";
        out += "\n";
        for (int i = 0; i < go.childCount(); ++i) walk(*go.GetChild(i), depth + 1);
    };
    Engine::Current().ForEachRoot([&](GameObject& root) { walk(root, 0); });
    return out;
}

std::string AutomationRunner::Audio() {
    std::string out;
    std::function<void(GameObject&)> walk = [&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        if (auto* source = go.GetComponent<AudioSource>()) {
            out += "AUDIO " + go.Path() + "  clip=" + (source->clip() ? "\"" + source->clip()->name() + "\"" : "none") +
                   (source->isPlaying() ? " playing" : " stopped") + (source->mute() ? " muted" : " unmuted") + "\n";
        }
        for (int i = 0; i < go.childCount(); ++i) walk(*go.GetChild(i));
    };
    Engine::Current().ForEachRoot([&](GameObject& root) { walk(root); });
    return out;
}

// Indexes the arguments without checking their count, so commands must have passed
// AutomationScript::Parse, which enforces the minimum for each verb.
std::string AutomationRunner::Run(const ScriptCommand& c) {
    Engine& engine = Engine::Current();
    const auto& a = c.args;
    if (c.verb == "wait") {
        double s;
        if (!ParseNumber(a[0], s) || s < 0 || s > 1e6) return "expected a number of seconds, got \"" + a[0] + "\"";
        Seconds(s);
    } else if (c.verb == "frames") {
        int n;
        if (!ParseInt(a[0], n) || n < 0) return "expected a number of frames, got \"" + a[0] + "\"";
        Frames(n);
    } else if (c.verb == "press") {
        std::string err;
        GameObject* go = ResolvePath(c.rest, err);
        if (!go) return err;
        auto* rt = go->GetComponent<ui::RectTransform>();
        if (!rt) return "\"" + c.rest + "\" is not a UI object";
        Vector2 centre = rt->ScreenRect().center();
        // The centre is measured once, so the release lands where the press did even if the object
        // moves in between. Press and release are followed by a frame each, so one frame runs with
        // the button down.
        Input::InjectMouseMove(centre);
        Input::InjectMouseButton(0, true, centre);
        Frames(1);
        Input::InjectMouseButton(0, false, centre);
        Frames(1);
    } else if (c.verb == "tree") {
        host_.print(Tree());
    } else if (c.verb == "pointer") {
        double x, y;
        if (!ParseNumber(a[1], x) || !ParseNumber(a[2], y)) return "expected X Y in canvas units";
        Vector2 p = CanvasToScreen({float(x), float(y)});
        if (a[0] == "down") {
            Input::InjectMouseMove(p);
            Input::InjectMouseButton(0, true, p);
        } else if (a[0] == "move") {
            Input::InjectMouseMove(p);
        } else if (a[0] == "up") {
            Input::InjectMouseMove(p);
            Input::InjectMouseButton(0, false, p);
        } else {
            return "expected down, move or up, got \"" + a[0] + "\"";
        }
        // After a pointer down nothing here releases the button, so a script can put other
        // commands before the matching pointer up.
        Frames(1);
    } else if (c.verb == "drag") {
        double v[5];
        for (int i = 0; i < 5; ++i)
            if (!ParseNumber(a[i], v[i])) return "expected X1 Y1 X2 Y2 SECONDS";
        if (v[4] < 0 || v[4] > 3600) return "the drag lasts 0 ... 3600 seconds";
        Vector2 from = CanvasToScreen({float(v[0]), float(v[1])});
        Vector2 to = CanvasToScreen({float(v[2]), float(v[3])});
        Input::InjectMouseMove(from);
        Input::InjectMouseButton(0, true, from);
        Frames(1);
        // One step per fixed delta, rounded: 0.5 s at a delta of 0.02 gives 25 frames. The minimum
        // of one step lets a drag of 0 seconds still reach its end point and keeps the division
        // below from being by zero; on the last step t is exactly 1.
        long long steps = std::max(1LL, std::llround(v[4] / engine.options().fixedDelta));
        for (long long i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            Input::InjectMouseMove(from + (to - from) * t);
            Frames(1);
        }
        Input::InjectMouseButton(0, false, to);
        Frames(1);
    } else if (c.verb == "wheel") {
        double notches;
        if (!ParseNumber(a[0], notches) || std::fabs(notches) > 1000) return "expected a number of notches, got \"" + a[0] + "\"";
        Input::InjectMouseWheel(static_cast<float>(notches));
        Frames(1);
    } else if (c.verb == "key") {
        if (a[0] != "escape" && a[0] != "space") return "expected escape or space, got \"" + a[0] + "\"";
        Input::InjectKeyDown(a[0] == "space" ? KeyCode::Space : KeyCode::Escape);
        Frames(1);
    } else if (c.verb == "clock") {
        // A leading sign means a relative move, so +3600 is one hour ahead; other text is read as
        // a date. No frame runs in this branch.
        if (!a[0].empty() && (a[0][0] == '+' || a[0][0] == '-')) {
            double s;
            if (!ParseNumber(a[0], s)) return "expected +SECONDS or an ISO date-time";
            WallClock::Advance(s);
        } else {
            auto t = DateTime::ParseIso(a[0]);
            if (!t) return "not an ISO 8601 date-time: \"" + a[0] + "\"";
            WallClock::Set(*t);
        }
    } else if (c.verb == "focus") {
        if (a[0] == "lost") engine.SendFocus(false);
        else if (a[0] == "gained") engine.SendFocus(true);
        else return "expected lost or gained";
    } else if (c.verb == "expect-log") {
        if (!log_ || !log_->Contains(c.rest)) return "no log line contains \"" + c.rest + "\"";
    } else if (c.verb == "expect") {
        const std::string& what = a.back();
        // The path is the rest of the line without its last argument: for "expect a b active",
        // cutting 6 characters leaves "a b" and a blank, which Unquoted trims. A path with blanks
        // therefore works with or without quotes.
        std::string path = Unquoted(c.rest.substr(0, c.rest.size() - what.size()));
        std::string err;
        if (what.rfind("text=", 0) == 0 || what.rfind("\"text=", 0) == 0) {
            const std::string want = ExpectedText(what);
            GameObject* go = ResolvePath(path, err);
            if (!go) return err;
            auto* t = go->GetComponent<ui::Text>();
            if (!t) return "\"" + path + "\" has no text";
            if (t->text() != want) return "\"" + path + "\" shows \"" + t->text() + "\", expected \"" + want + "\"";
        } else if (what == "active") {
            if (!ResolvePath(path, err)) return err;
        } else if (what == "inactive") {
            if (ResolvePath(path, err)) return "\"" + path + "\" is active";
        } else {
            return "expected active, inactive or text=TEXT";
        }
    } else if (c.verb == "audio") {
        host_.print(Audio());
    } else if (c.verb == "dump-prefs") {
        host_.print(PlayerPrefs::Current().ExportJson() + "\n");
    } else if (c.verb == "screenshot") {
        if (!host_.screenshot) return "no renderer in this run (use a window or the offscreen driver)";
        std::string err;
        if (!host_.screenshot(c.rest, err)) return err;
    } else if (c.verb == "quit") {
        // Ends only the script. The flag for the game's own exit stays false, which tells the two
        // cases apart.
        quit_ = true;
    } else if (auto it = host_.verbs.find(c.verb); it != host_.verbs.end()) {
        // Reached only when no built-in verb matched, so a host verb cannot replace one of them.
        return it->second(c);
    } else {
        return "unknown command";
    }
    return {};
}

}  // namespace engine
