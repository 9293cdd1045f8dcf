// How the autoplay bot plays one level: pick the nearest target still standing, drag the view
// onto it, open the scope, fine-aim until the ray through the crosshair meets the target, fire,
// and go on with the next. The hints are pressed once when asked.
//
// Everything it does goes through the hand (injected mouse input); everything it knows it reads
// from the scene. Hits are not reported to it: a target it shot is left alone until it is hidden
// (the game hides a hit target 3 s after the hit); one still standing 3.5 s after the shot was
// missed and becomes a target again. In the scope, close to its target, it holds the breath
// (the scope's "breath" button) whenever the breath is back, so the sway does not carry the shot
// off; and after a drag it waits for the view to come to rest, as the rifle eases a turn in.
// With two targets left it takes one it has seen walking first: the last target is taken by a
// slow bullet, and a walker would have moved off by the time it arrives.
#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "Desktop/AutoplayEyes.h"
#include "Desktop/AutoplayHand.h"
#include "engine/core/Handle.h"

namespace game {

class AutoplayLevel {
public:
    static constexpr double kPressGuard = 0.45;    // the level's buttons ignore presses for 0.4 s
    static constexpr double kMissedAfter = 3.5;    // a hit target is hidden 3 s after the hit
    static constexpr float kBulletSpeed = 20;      // the final shot's bullet, units a second
    static constexpr float kFlightTimeScale = 0.25f;  // ... shown in slow motion
    static constexpr float kOpenScopeWithin = 2.5f;  // degrees off the target
    static constexpr float kFineAim = 0.02f;         // degrees; closer than this the aim is done
    static constexpr float kTurnDegreesPerFrame = 1.5f;
    static constexpr float kViewAtRest = 0.03f;       // degrees a frame; the sway stays below it
    static constexpr float kHoldBreathWithin = 1.0f;  // degrees off the target
    static constexpr double kBreathCycle = 6.6;       // held 4 s, back after 2.5 s more
    static constexpr double kBreathSteadies = 0.4;    // seconds for the sway to fade
    static constexpr float kWalkedMetres = 0.3f;      // moved this far since last noted: it walks
    static constexpr double kWalkerMemory = 12;       // seconds a walker counts as one after it moved
    static constexpr float kLeadSeconds = 1.2f;       // a walking last target is awaited where it will be then
    static constexpr float kAmbushHold = 0.5f;        // degrees off that point within which the bot waits
    static constexpr double kPaceWindow = 0.5;        // seconds over which a walker's pace is taken
    static constexpr float kWalkingPace = 0.4f;       // metres a second; slower is standing still

    explicit AutoplayLevel(AutoplayHand& hand) : hand_(hand) {}

    // A fresh level is on screen. The hints asked for are used before the first shot.
    void Begin(double now, bool useRadar, bool useInformation);
    // One decision, on a frame where the level is in play and the hand is free.
    void Act(double now);
    // Nothing until then: what an ad paid for (the radar's turn, say) happens after it closes.
    void Hold(double until);

    int shots() const { return shots_; }
    int misses() const { return misses_; }
    double startedAt() const { return startedAt_; }
    bool usedRadar() const { return radarUsed_; }
    bool usedInformation() const { return informationUsed_; }

private:
    struct Shot {
        engine::Handle<engine::GameObject> target;
        double judgedAt;  // still standing then: missed
    };

    void ReviewShots(double now);
    bool WasShot(const engine::GameObject& target) const;
    void WatchWalkers(double now);
    bool Walks(const engine::GameObject& target, double now) const;
    engine::Vector3 PaceOf(const engine::GameObject& target) const;  // zero when standing
    bool Avoided(const engine::GameObject& target, double now) const;
    int FreshTargets() const;  // standing and not shot at
    engine::GameObject* ChooseTarget(const ViewAngles& view, engine::Vector3 eye, double now);
    bool UseHints(engine::GameObject& overlay, double now);
    void Turn(float dYaw, float dPitch, float fieldOfView, engine::GameObject* scopeBack);
    void LearnFromLastTurn(const ViewAngles& view);
    bool PressIfFree(engine::GameObject* button, double now, double guard);
    engine::Vector3 AimPoint(engine::GameObject& target) const;

    AutoplayHand& hand_;
    double startedAt_ = 0;
    double busyUntil_ = 0;
    float lastFieldOfView_ = -1;
    std::optional<ViewAngles> lastView_;
    struct Seen {
        engine::Handle<engine::GameObject> target;
        engine::Vector3 at;  // where it stood when last noted moving (or first seen)
        double walkedAt;     // when it was last seen to have moved
        engine::Vector3 lastAt;  // at the start of the pace window
        double lastSeenAt;
        engine::Vector3 velocity;  // over the ground, metres a second; zero when standing
    };
    std::vector<Seen> seen_;
    double breathHeldAt_ = -1e9;
    int shots_ = 0;
    int misses_ = 0;
    std::vector<Shot> pending_;
    engine::Handle<engine::GameObject> target_;
    std::optional<double> blockedSince_;
    int aimOffset_ = 0;  // which point of the target to aim at while the centre is covered
    std::vector<std::pair<engine::Handle<engine::GameObject>, double>> avoidUntil_;  // covered targets
    // The turn per pixel the player's settings give, over the tuned default: learnt from how far
    // each drag turned the view, as a player gets used to a setting.
    float gain_ = 1;
    struct TurnMade {
        ViewAngles from;
        float yaw, pitch;  // what the drag was meant to turn
    };
    std::optional<TurnMade> lastTurn_;
    bool radarWanted_ = false, informationWanted_ = false;
    bool radarUsed_ = false, informationUsed_ = false;
    std::optional<double> hintWaitSince_;  // the hint button to press has been covered since
};

}  // namespace game
