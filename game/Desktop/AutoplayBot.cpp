#include "Desktop/AutoplayBot.h"

#include <cstdio>

#include "Desktop/AutoplayEyes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

using engine::GameObject;

namespace {

// A rewarded video counts down five seconds; a watching player closes it just after.
constexpr double kWatchVideo = 5.6;
constexpr double kSkipVideo = 1.2;
constexpr double kCloseInterstitial = 1.2;
// After an ad, what it paid for (the radar's turn, extra time) takes a moment to show.
constexpr double kAfterAd = 2.0;
// The victory panel's stars and coins land within about 2.5 s and the coin counter counts for
// 2 s more; pressing on earlier would cut the show short.
constexpr double kLetResultsPlay = 5.0;
// The start button's star flies for a second before the level loads.
constexpr double kAfterStart = 1.5;
constexpr double kAfterVideoRequest = 1.5;
constexpr int kVideoTries = 3;

struct Popup {
    const char* panel;
    const char* button;
};
// Panels a player closes to get back to playing: sign-in, prize message, lucky wheel, weapon
// choice, settings (in a level "continue", elsewhere its close button).
constexpr Popup kPopups[] = {
    {"ItemMessage(Clone)", "back"},      {"RewardPanel(Clone)", "back"},  {"TurntablePanel(Clone)", "back"},
    {"WeaponSelectPanel(Clone)", "back"}, {"MessagePanel(Clone)", "goon"}, {"MessagePanel(Clone)", "back"},
};

}  // namespace

std::shared_ptr<AutoplayBot> AutoplayBot::Install(engine::Engine& engine, AutoplaySettings settings, bool enabled) {
    auto bot = std::make_shared<AutoplayBot>(settings);
    bot->enabled_ = enabled;
    engine.AddHook(engine::FramePhase::LateUpdate, [bot] { bot->Tick(); });
    return bot;
}

AutoplayBot::AutoplayBot(AutoplaySettings settings) : settings_(settings) {}

void AutoplayBot::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    hand_.LetGo();
    screen_.clear();
    if (engine::Engine* engine = engine::Engine::CurrentOrNull()) lastProgress_ = engine->unscaledTime();
    engine::Debug::Log(on ? "AUTOPLAY: on" : "AUTOPLAY: off");
}

void AutoplayBot::Tick() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!enabled_ || done_ || !engine) return;
    const double now = engine->unscaledTime();
    if (startedAt_ < 0) startedAt_ = lastProgress_ = now;
    // One gesture at a time: its events go out a step a frame until it is over.
    if (hand_.Busy()) {
        hand_.Step();
        return;
    }
    if (now >= guardUntil_) Decide(now);
    hand_.Step();
    if (now - lastProgress_ > settings_.giveUpAfter) {
        char line[120];
        std::snprintf(line, sizeof line, "no level won for %.0f s", settings_.giveUpAfter);
        Stop(line);
    }
}

void AutoplayBot::Decide(double now) {
    const bool afterAd = screen_ == "ad";
    if (AnswerAd(now)) return;
    if (afterAd) level_.Hold(now + kAfterAd);
    if (ClosePopups(now) || OutOfPower(now) || Failed(now) || Won(now) || Loading() || InLevel(now) || AtMenu(now))
        return;
    See("elsewhere", now);  // booting, or between two scenes
}

// [SECTION] Screens

bool AutoplayBot::AnswerAd(double now) {
    GameObject* overlay = AutoplayEyes::Find("AdOverlay");
    const engine::Engine& engine = engine::Engine::Current();
    if (!overlay) {
        // Without an overlay (headless) an ad still takes the focus while it runs.
        if (engine.focused()) return false;
        See("ad", now);
        return true;
    }
    See("ad", now);
    const bool rewarded = AutoplayEyes::FindIn(overlay, "progress") != nullptr;
    const double patience = rewarded ? (settings_.watchAds ? kWatchVideo : kSkipVideo) : kCloseInterstitial;
    if (now - screenSince_ >= patience) Press(AutoplayEyes::FindIn(overlay, "close"), now);
    return true;
}

bool AutoplayBot::ClosePopups(double now) {
    for (const Popup& popup : kPopups) {
        GameObject* panel = AutoplayEyes::Find(popup.panel);
        GameObject* button = AutoplayEyes::FindIn(panel, popup.button);
        if (!button) continue;
        See(popup.panel, now);
        Press(button, now);
        return true;
    }
    return false;
}

bool AutoplayBot::OutOfPower(double now) {
    GameObject* message = AutoplayEyes::Find("Message(Clone)");
    if (!message) return false;
    See("out of power", now);
    if (presses_ < kVideoTries) {
        if (presses_ == 0) engine::Debug::Log("AUTOPLAY: out of power; watching the video for more");
        Press(AutoplayEyes::FindIn(message, "ADphy"), now, kAfterVideoRequest);
    } else {
        Stop("out of power and no video to watch");
    }
    return true;
}

bool AutoplayBot::Failed(double now) {
    GameObject* panel = AutoplayEyes::Find("FailPanel(Clone)");
    if (!panel) return false;
    See("failed", now);
    if (presses_ == 0) engine::Debug::Log("AUTOPLAY: level " + std::to_string(levelNumber_) + " lost; taking the extra time");
    if (presses_ < kVideoTries) Press(AutoplayEyes::FindIn(panel, "addTime"), now, kAfterVideoRequest);
    else if (presses_ < kVideoTries + 2) Press(AutoplayEyes::FindIn(panel, "reStart"), now, kAfterStart);
    else Stop("the lost level can be neither continued nor restarted");
    return true;
}

bool AutoplayBot::Won(double now) {
    GameObject* panel = AutoplayEyes::Find("VictoryPanel(Clone)");
    if (!panel) return false;
    See("won", now);
    if (now - screenSince_ < kLetResultsPlay) return true;
    GameObject* next = AutoplayEyes::FindIn(panel, "nextLevel");
    if (countedWin_ != levelOverlay_.Get() && next && AutoplayEyes::Pressable(*next)) {
        countedWin_ = levelOverlay_;
        ++levelsWon_;
        totalShots_ += level_.shots();
        lastProgress_ = now;
        char line[200];
        std::snprintf(line, sizeof line, "AUTOPLAY: level %d won in %.1f s, %d shots, coins %s, power %s", levelNumber_,
                      screenSince_ - level_.startedAt(), level_.shots(), ProfileText("money").c_str(),
                      ProfileText("physical").c_str());
        engine::Debug::Log(line);
    }
    if (Press(next, now, kAfterStart)) afterVictory_ = true;
    return true;
}

bool AutoplayBot::Loading() { return AutoplayEyes::Find("LoadPanel(Clone)") != nullptr; }

bool AutoplayBot::InLevel(double now) {
    GameObject* overlay = AutoplayEyes::Find("GameMainUI");
    if (!overlay) return false;
    See("level", now);
    if (levelOverlay_ != overlay) {
        levelOverlay_ = overlay;
        levelNumber_ = AutoplayEyes::NumberIn(AutoplayEyes::TextOf(AutoplayEyes::FindIn(overlay, "scenceName"))).value_or(0);
        afterVictory_ = false;
        lastProgress_ = now;
        const bool hints = settings_.useHints;
        level_.Begin(now, hints && !radarUsed_, hints && !informationUsed_);
        engine::Debug::Log("AUTOPLAY: level " + std::to_string(levelNumber_) + " begins");
    }
    level_.Act(now);
    radarUsed_ = radarUsed_ || level_.usedRadar();
    informationUsed_ = informationUsed_ || level_.usedInformation();
    return true;
}

bool AutoplayBot::AtMenu(double now) {
    GameObject* menu = AutoplayEyes::Find("StartmainPanel(Clone)");
    GameObject* start = AutoplayEyes::FindIn(menu, "startBut");
    if (!start) return false;
    See("menu", now);
    if (afterVictory_) {
        // The next-level button of the last level leads back here: every level is won.
        EndRound(now);
        return true;
    }
    if (rewinding_ && BackToFirstLevel(now)) return true;
    Press(start, now, kAfterStart);
    return true;
}

void AutoplayBot::EndRound(double now) {
    afterVictory_ = false;
    ++roundsPlayed_;
    char line[200];
    std::snprintf(line, sizeof line, "AUTOPLAY: play-through over: %d levels won, %d shots, %.1f s, coins %s (round %d)",
                  levelsWon_, totalShots_, now - startedAt_, ProfileText("money").c_str(), roundsPlayed_);
    engine::Debug::Log(line);
    if (roundsPlayed_ >= settings_.rounds) {
        done_ = true;
        if (settings_.quitWhenDone) engine::Engine::Current().RequestQuit();
        return;
    }
    levelsWon_ = totalShots_ = 0;
    radarUsed_ = informationUsed_ = false;
    startedAt_ = lastProgress_ = now;
    rewinding_ = true;
    selectorPresses_ = 0;
}

bool AutoplayBot::BackToFirstLevel(double now) {
    GameObject* menu = AutoplayEyes::Find("StartmainPanel(Clone)");
    GameObject* selector = AutoplayEyes::FindIn(menu, "selectlevel");
    if (!selector) {
        Stop("no level selector on the menu to start the next round");
        return true;
    }
    // The selector stores the level it shows, so it must be pressed at least once.
    const auto shown = AutoplayEyes::NumberIn(AutoplayEyes::TextOf(AutoplayEyes::FindIn(menu, "count")));
    if (selectorPresses_ > 0 && shown == 1) {
        rewinding_ = false;
        engine::Debug::Log("AUTOPLAY: round " + std::to_string(roundsPlayed_ + 1) + " begins at level 1");
        return false;
    }
    if (Press(selector, now)) ++selectorPresses_;
    return true;
}

// [SECTION] Helpers

void AutoplayBot::See(std::string_view screen, double now) {
    if (screen == screen_) return;
    screen_ = std::string(screen);
    screenSince_ = now;
    presses_ = 0;
}

bool AutoplayBot::Press(GameObject* button, double now, double guard) {
    // A button under a panel that is still opening, or under another panel, waits its turn.
    if (!button || !AutoplayEyes::Pressable(*button)) return false;
    hand_.Press(*AutoplayEyes::CentreOf(*button));
    guardUntil_ = now + guard;
    ++presses_;
    return true;
}

void AutoplayBot::Stop(const std::string& why) {
    engine::Debug::Log("AUTOPLAY: stopped: " + why);
    hand_.LetGo();
    done_ = true;
    if (settings_.quitWhenDone) engine::Engine::Current().RequestQuit();
}

std::string AutoplayBot::ProfileText(std::string_view label) const {
    const std::string text = AutoplayEyes::TextOf(AutoplayEyes::FindIn(AutoplayEyes::Find("Start(Clone)"), label));
    return text.empty() ? "?" : text;
}

}  // namespace game
