#include "SessionScript.h"

#include <cstdio>

namespace hardening {

namespace {

// The prize message's collect button, in canvas units. It is pressed by position rather than by
// name because a claim that the game refuses opens no message, and a press by name of a missing
// object would end the script; without the message the point lies on an inert card of the panel.
constexpr const char* kCollectPrizeAt = "540 610";

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.3f", s);
    return text;
}

}  // namespace

const char* ToString(Action action) {
    switch (action) {
        case Action::StoredAtStart: return "stored at start";
        case Action::Started: return "started";
        case Action::SignIn: return "sign-in";
        case Action::ShopEntered: return "shop entered";
        case Action::FreeCoins: return "free coins";
        case Action::ShopLeft: return "shop left";
        case Action::LevelEntered: return "level entered";
        case Action::ClockMoved: return "clock moved";
        case Action::WheelPrize: return "lucky wheel prize";
        case Action::WheelLeft: return "lucky wheel left";
        case Action::LevelWon: return "level won";
        case Action::WonWheelVideo: return "victory wheel video";
        case Action::WonWheelPaid: return "victory wheel paid";
    }
    return "?";
}

SessionScript::SessionScript(engine::DateTime start) : start_(start), clock_(start) {}

void SessionScript::Line(const std::string& line, double seconds) {
    text_ += line + "\n";
    elapsed_ += seconds;
    clock_ = clock_.AddSeconds(seconds);
}

void SessionScript::Dump(Action action) {
    Line("dump-prefs");
    marks_.push_back({action, clock_});
}

SessionScript& SessionScript::Start() {
    Dump(Action::StoredAtStart);
    // The boot bar takes two seconds; the profile bar catches up when the start scene starts.
    Line("wait 3.5", 3.5);
    Line("expect StartmainPanel(Clone)/startBut active");
    Dump(Action::Started);
    return *this;
}

SessionScript& SessionScript::SignIn() {
    Press("AD_money");
    Line("wait 0.8", 0.8);
    Press("claim");
    Line("wait 0.8", 0.8);
    Line(std::string("pointer down ") + kCollectPrizeAt, 1.0 / 60);
    Line(std::string("pointer up ") + kCollectPrizeAt, 1.0 / 60);
    Line("wait 0.5", 0.5);
    Line("expect ItemMessage(Clone) inactive");
    Press("RewardPanel(Clone)/main/back");
    Line("wait 0.8", 0.8);
    Dump(Action::SignIn);
    return *this;
}

SessionScript& SessionScript::EnterShop() {
    Press("wratonBut");
    Line("wait 2.5", 2.5);
    Line("expect WeaponShop/money active");
    Dump(Action::ShopEntered);
    return *this;
}

SessionScript& SessionScript::FreeCoins(int presses) {
    for (int i = 0; i < presses; ++i) {
        Press("WeaponShop/money");
        Line("wait 1", 1.0);
        Dump(Action::FreeCoins);
    }
    return *this;
}

SessionScript& SessionScript::LeaveShop() {
    Press("WeaponShop/back");
    Line("wait 2.5", 2.5);
    Line("expect StartmainPanel(Clone)/startBut active");
    Dump(Action::ShopLeft);
    return *this;
}

SessionScript& SessionScript::EnterLevel() {
    Press("StartmainPanel(Clone)/startBut");
    Line("wait 5", 5.0);
    Dump(Action::LevelEntered);
    return *this;
}

SessionScript& SessionScript::MoveClock(double seconds) {
    Line("clock " + Seconds(seconds));
    clock_ = clock_.AddSeconds(seconds);
    Dump(Action::ClockMoved);
    return *this;
}

SessionScript& SessionScript::LuckyWheel() {
    Press("AD_turn");
    Line("wait 1", 1.0);
    Press("TurntablePanel(Clone)/main/spin");
    // The video (5 s), the spin (3.5 s), then the prize message stays up a while: kills land
    // while it shows.
    Line("wait 9.5", 9.5);
    Line("expect ItemMessage(Clone) active");
    Dump(Action::WheelPrize);
    Line("wait 2", 2.0);
    Press("ItemMessage(Clone)/mains/back");
    Line("wait 2.5", 2.5);
    Press("TurntablePanel(Clone)/main/back");
    Line("wait 1", 1.0);
    Line("expect StartmainPanel(Clone)/startBut active");
    Dump(Action::WheelLeft);
    return *this;
}

SessionScript& SessionScript::WinLevel(double wonAfter) {
    Line("autoplay on");
    // The bot lets the results play for five seconds before it presses on; it is taken off in
    // between, once the wheel has begun to turn (a second after the panel).
    const double until = wonAfter + 1.5;
    Line("wait " + Seconds(until).substr(1), until);
    Line("autoplay off");
    Line("expect VictoryPanel(Clone) active");
    Line("wait 1.5", 1.5);  // the panel's coins land
    Dump(Action::LevelWon);
    return *this;
}

SessionScript& SessionScript::StopVictoryWheel() {
    Press("stopButton");
    Line("wait 2.5", 2.5);
    Dump(Action::WonWheelVideo);
    Line("wait 3", 3.0);  // the video ends; the payout comes with the focus
    Dump(Action::WonWheelPaid);
    Line("wait 3", 3.0);  // the wheel moves on to the next level
    return *this;
}

SessionScript& SessionScript::WatchLevel(double seconds) {
    Line("autoplay on");
    for (double t = 0; t < seconds; t += 0.25) {
        Line("wait 0.25", 0.25);
        Line("dump-prefs");
    }
    return *this;
}

std::optional<double> SessionScript::LevelWonAt(const std::vector<StoreSnapshot>& dumps, size_t watchFrom) {
    if (watchFrom == 0 || watchFrom > dumps.size()) return std::nullopt;
    const int before = dumps[watchFrom - 1].savepro;
    for (size_t i = watchFrom; i < dumps.size(); ++i)
        if (dumps[i].savepro > before) return 0.25 * static_cast<double>(i - watchFrom + 1);
    return std::nullopt;
}

SessionScript& SessionScript::Wait(double seconds) {
    Line("wait " + Seconds(seconds).substr(1), seconds);
    return *this;
}

SessionScript& SessionScript::Quit() {
    Line("quit");
    return *this;
}

}  // namespace hardening
