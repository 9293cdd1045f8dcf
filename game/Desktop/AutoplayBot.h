// The autoplay bot (`sniper --autoplay`): a player that plays the game from the main menu through
// every level, using only what a player has. Once a frame (an engine hook at LateUpdate) it looks
// at the screen through the engine and answers it with presses and drags injected as mouse input,
// which the game receives at the next frame like any other input:
//   menu            press start
//   level           turn, open the scope, aim, fire (AutoplayLevel); the two hints once per run
//   victory         let the results play out, then press next level
//   failure         take the extra time (a rewarded video), else restart
//   out of power    watch the video that gives power
//   ad overlay      wait out a rewarded video's countdown (or close it early, skipping), close
//                   an interstitial
//   other panels    close them
// With more than one round wanted, the menu after the last level is answered with the level tool
// (its selector pressed round to 1) and the play-through starts again.
// It never calls the game's code. One line a level goes to the debug log:
//   AUTOPLAY: level 3 won in 41.2 s, 5 shots, coins 700, power 4
// and one when a play-through is over (the last level won leads back to the menu).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "Desktop/AutoplayHand.h"
#include "Desktop/AutoplayLevel.h"
#include "engine/core/Handle.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

struct AutoplaySettings {
    bool watchAds = true;       // false: close rewarded videos before their countdown ends
    bool useHints = true;       // the radar and the information hint, once each per run
    bool quitWhenDone = false;  // end the run once the play-through is over (headless)
    double giveUpAfter = 900;   // game seconds without a won level before the bot stops
    int rounds = 1;             // play-throughs of the ten levels before the bot is done
};

class AutoplayBot {
public:
    static constexpr const char* kScriptVerb = "autoplay";  // "autoplay on|off" in scripts

    // A bot that decides once a frame in the engine's LateUpdate phase; it lives as long as the
    // engine (and the returned pointer).
    static std::shared_ptr<AutoplayBot> Install(engine::Engine& engine, AutoplaySettings settings, bool enabled);

    explicit AutoplayBot(AutoplaySettings settings);

    // Off, the bot lets go of the mouse and only watches; on again, it picks up wherever the
    // game is.
    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }
    bool done() const { return done_; }
    int levelsWon() const { return levelsWon_; }
    int roundsPlayed() const { return roundsPlayed_; }

    void Tick();  // the hook

private:
    static constexpr double kPressGuard = AutoplayLevel::kPressGuard;

    void Decide(double now);
    bool AnswerAd(double now);
    bool ClosePopups(double now);
    bool OutOfPower(double now);
    bool Failed(double now);
    bool Won(double now);
    bool Loading();
    bool InLevel(double now);
    bool AtMenu(double now);
    void EndRound(double now);
    bool BackToFirstLevel(double now);  // false once the selector reads 1

    void See(std::string_view screen, double now);  // the screen on show; new ones count from 0
    bool Press(engine::GameObject* button, double now, double guard = kPressGuard);
    void Stop(const std::string& why);
    std::string ProfileText(std::string_view label) const;  // the bar's coins or power

    AutoplaySettings settings_;
    AutoplayHand hand_;
    AutoplayLevel level_{hand_};
    bool enabled_ = true;
    bool done_ = false;

    std::string screen_;
    double screenSince_ = 0;
    int presses_ = 0;  // on the current screen
    double guardUntil_ = 0;

    engine::Handle<engine::GameObject> levelOverlay_;
    engine::Handle<engine::GameObject> countedWin_;  // the level whose win was counted last
    int levelNumber_ = 0;
    bool radarUsed_ = false, informationUsed_ = false;
    bool afterVictory_ = false;  // next level pressed; the menu now means the last level is won
    bool rewinding_ = false;     // at the menu between rounds, turning the level selector to 1
    int selectorPresses_ = 0;
    int roundsPlayed_ = 0;
    int levelsWon_ = 0;
    int totalShots_ = 0;
    double startedAt_ = -1;
    double lastProgress_ = 0;
};

}  // namespace game
