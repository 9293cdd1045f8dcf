// An automation script for one run of the game, built from player actions, that prints the
// settings store after each action. Each printed store is tied to a mark: what had just happened
// and what the wall clock read then, so that a checker can tell what every change of the store
// is owed to. Between two prints there is never more than one action, also when the run is cut
// short by a kill.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "StoreSnapshot.h"
#include "engine/core/DateTime.h"

namespace hardening {

enum class Action {
    StoredAtStart,  // the store as the run found it, before the start scene ran
    Started,        // the start scene is up: the power caught up with the time away
    SignIn,         // the sign-in panel opened, the claim pressed, the panel closed
    ShopEntered,    // the weapon shop loaded: the free-coin tally opened its day
    FreeCoins,      // the shop's free-coins button pressed and its video delivered
    ShopLeft,       // back to the main menu
    LevelEntered,   // the start button: a star flies, a unit is spent, the level loads
    ClockMoved,     // the wall clock moved while the game ran
    WheelPrize,     // the lucky wheel's video watched, the wheel stopped: its prize message shows
    WheelLeft,      // the prize message collected, its icons flown, the wheel closed
    LevelWon,       // the player bot won the level: the victory panel shows, its coins landed
    WonWheelVideo,  // the victory wheel's stop pressed: its video plays
    WonWheelPaid,   // the video watched to its end and the wheel's offer paid
};

const char* ToString(Action action);

struct ScriptMark {
    Action action;
    engine::DateTime clock;  // the wall clock when the store was printed, to a frame
    bool cut = false;        // a kill came during the action: it may have run in full, in part or not at all
};

class SessionScript {
public:
    explicit SessionScript(engine::DateTime start);

    SessionScript& Start();  // must come first: the store before and after the start scene
    SessionScript& SignIn();
    SessionScript& EnterShop();
    SessionScript& FreeCoins(int presses = 1);
    SessionScript& LeaveShop();
    SessionScript& EnterLevel();
    SessionScript& MoveClock(double seconds);  // `clock +S` / `clock -S`
    SessionScript& LuckyWheel();               // one spin, from the menu and back (videos of 5 s)
    // The bot plays the level entered; `wonAfter` is when its victory panel shows, as a run of
    // the same store, clock and seed found it (see LevelWonAt).
    SessionScript& WinLevel(double wonAfter);
    SessionScript& StopVictoryWheel();         // on the victory panel: stop, watch, paid
    // Bot play with a print every quarter second, for finding when the victory panel shows.
    SessionScript& WatchLevel(double seconds);
    SessionScript& Wait(double seconds);
    SessionScript& Quit();

    engine::DateTime startClock() const { return start_; }
    const std::string& text() const { return text_; }
    const std::vector<ScriptMark>& marks() const { return marks_; }
    double simulatedSeconds() const { return elapsed_; }
    // Seconds from the bot's start to the first print of WatchLevel that holds a higher
    // "SavePro" than the first print: when the victory panel showed, to a quarter second.
    static std::optional<double> LevelWonAt(const std::vector<StoreSnapshot>& dumps, size_t watchFrom);

private:
    void Line(const std::string& line, double seconds = 0);
    void Press(const std::string& path) { Line("press " + path, 2.0 / 60); }
    void Dump(Action action);

    engine::DateTime start_;
    engine::DateTime clock_;
    double elapsed_ = 0;
    std::string text_;
    std::vector<ScriptMark> marks_;
};

}  // namespace hardening
