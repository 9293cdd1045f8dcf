#include "Desktop/AutoplayLevel.h"

#include "Desktop/AutoplayAim.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/core/Screen.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kOverlay = "GameMainUI";
// The radar turns the view for up to a second after its press animation, then opens the scope.
constexpr double kRadarTurn = 1.8;
constexpr double kHintsGiveUpAfter = 6;  // seconds a hint button may stay covered
// While the centre of a target is covered, try higher and lower on its body (fractions of the
// collider's height from its centre), a second each, before turning to another target.
constexpr float kAimOffsets[] = {0, 0.3f, -0.3f};
constexpr int kAimOffsetCount = static_cast<int>(std::size(kAimOffsets));
constexpr double kAvoidCovered = 8;
constexpr float kTargetHeight = 1.8f;  // a standing alien, before its scale

bool IsTarget(const GameObject& go) {
    return go.CompareTag(AutoplayEyes::kTargetTag) && go.parent() && go.parent()->name() == AutoplayEyes::kTargetTag;
}

float AngleOff(float dYaw, float dPitch) { return std::sqrt(dYaw * dYaw + dPitch * dPitch); }

}  // namespace

void AutoplayLevel::Begin(double now, bool useRadar, bool useInformation) {
    startedAt_ = now;
    busyUntil_ = now;
    lastFieldOfView_ = -1;
    lastView_.reset();
    breathHeldAt_ = -1e9;
    shots_ = misses_ = 0;
    pending_.clear();
    target_.Reset();
    blockedSince_.reset();
    aimOffset_ = 0;
    avoidUntil_.clear();
    seen_.clear();
    radarWanted_ = useRadar;
    informationWanted_ = useInformation;
    radarUsed_ = informationUsed_ = false;
    hintWaitSince_.reset();
}

void AutoplayLevel::Hold(double until) { busyUntil_ = std::max(busyUntil_, until); }

void AutoplayLevel::Act(double now) {
    ReviewShots(now);
    WatchWalkers(now);
    GameObject* overlay = AutoplayEyes::Find(kOverlay);
    engine::Camera* eye = AutoplayEyes::Eye();
    if (!overlay || !eye) return;
    // A zoom changes the field of view every frame; aim only with the view at rest.
    const float fieldOfView = eye->fieldOfView;
    const bool settled = fieldOfView == lastFieldOfView_;
    lastFieldOfView_ = fieldOfView;
    // The rifle's handling eases a drag's turn in: wait for the view to come to rest (the
    // scope's slow sway moves it far less than this).
    const ViewAngles view = AutoplayEyes::ViewOf(*eye);
    const bool still = lastView_ && std::fabs(engine::Mathf::SignedAngle(view.yaw - lastView_->yaw)) +
                                            std::fabs(view.pitch - lastView_->pitch) <
                                        kViewAtRest;
    lastView_ = view;
    if (now < busyUntil_ || !settled || !still) return;

    GameObject* scope = AutoplayEyes::FindIn(overlay, "Gamesight");  // found only while open
    GameObject* sightButton = AutoplayEyes::FindIn(overlay, "sightBu");
    const bool nakedEye = !scope && sightButton;
    if (!scope && !nakedEye) return;  // between the modes, or the final bullet is in flight
    if (nakedEye && UseHints(*overlay, now)) return;

    const Vector3 eyeAt = eye->gameObject().transform().position();
    LearnFromLastTurn(view);
    GameObject* target = ChooseTarget(view, eyeAt, now);
    if (!target) return;  // none standing yet (a saucer still on its way), or all shot
    const ViewAngles want = AutoplayEyes::Towards(eyeAt, AimPoint(*target));
    const float dYaw = engine::Mathf::SignedAngle(want.yaw - view.yaw);
    const float dPitch = want.pitch - view.pitch;
    const float off = AngleOff(dYaw, dPitch);

    if (nakedEye) {
        if (off > kOpenScopeWithin) Turn(dYaw, dPitch, fieldOfView, nullptr);
        else PressIfFree(sightButton, now, kPressGuard);
        return;
    }

    GameObject* crosshair = AutoplayEyes::FindIn(scope, "sing");
    GameObject* fire = AutoplayEyes::FindIn(scope, "launch");
    if (!crosshair || !fire) return;
    // Close to the target, hold the breath for the fine aim and the shot.
    if (off < kHoldBreathWithin && now - breathHeldAt_ > kBreathCycle)
        if (GameObject* breath = AutoplayEyes::FindIn(scope, "breath"); breath && PressIfFree(breath, now, kBreathSteadies)) {
            breathHeldAt_ = now;
            return;
        }
    GameObject* under = AutoplayEyes::UnderCrosshair(*crosshair);
    // The last target, a walker: shot only while it walks (see AimPoint); at rest at the end of a
    // leg it is about to walk off the bullet's line.
    const bool ambush = FreshTargets() == 1 && Walks(*target, now);
    const bool walking = PaceOf(*target).SqrMagnitude() > 0;
    if (under && IsTarget(*under) && !WasShot(*under) && (!ambush || walking || under != target)) {
        // The last target is taken by a bullet that flies to it first.
        const bool last = FreshTargets() == 1;
        // The bullet flies in slow motion: its flight takes longer in the bot's real time.
        const float flight =
            last ? engine::Vector3::Distance(eyeAt, under->transform().position()) / kBulletSpeed / kFlightTimeScale : 0;
        if (PressIfFree(fire, now, kPressGuard)) {
            pending_.push_back({under, now + kMissedAfter + flight});
            ++shots_;
            blockedSince_.reset();
            aimOffset_ = 0;
        }
        return;
    }
    // Aimed ahead of a walking last target: hold still and let it walk into the crosshair, so
    // that the view is at rest when the shot leaves.
    if (ambush && walking && off < kAmbushHold) return;
    if (off > kFineAim) {
        Turn(dYaw, dPitch, fieldOfView, AutoplayEyes::FindIn(scope, "back"));
        return;
    }
    // On the aim point, yet something else is in the way: a passing car, a saucer, a roof edge.
    if (!blockedSince_) blockedSince_ = now;
    if (now - *blockedSince_ < 1.0 * (aimOffset_ + 1)) return;
    if (++aimOffset_ < kAimOffsetCount) return;
    engine::Debug::Log("AUTOPLAY: " + target->name() + " is covered; trying another target");
    avoidUntil_.push_back({target, now + kAvoidCovered});
    target_.Reset();
    blockedSince_.reset();
    aimOffset_ = 0;
}

void AutoplayLevel::ReviewShots(double now) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        const GameObject* target = it->target.Get();
        if (!target || !target->activeInHierarchy()) {  // hidden after its hit
            it = pending_.erase(it);
        } else if (now > it->judgedAt) {
            ++misses_;
            engine::Debug::Log("AUTOPLAY: the shot at " + target->name() + " missed; aiming again");
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(avoidUntil_, [now](const auto& a) { return !a.first || a.second <= now; });
}

bool AutoplayLevel::WasShot(const GameObject& target) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Shot& s) { return s.target == &target; });
}

int AutoplayLevel::FreshTargets() const {
    int fresh = 0;
    for (GameObject* target : AutoplayEyes::LiveTargets()) fresh += WasShot(*target) ? 0 : 1;
    return fresh;
}

bool AutoplayLevel::Avoided(const GameObject& target, double now) const {
    return std::any_of(avoidUntil_.begin(), avoidUntil_.end(),
                       [&](const auto& a) { return a.first == &target && a.second > now; });
}

void AutoplayLevel::WatchWalkers(double now) {
    std::erase_if(seen_, [](const Seen& s) { return !s.target; });
    for (GameObject* target : AutoplayEyes::LiveTargets()) {
        const Vector3 at = target->transform().position();
        auto it = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.target == target; });
        if (it == seen_.end()) {
            seen_.push_back({target, at, -1e9, at, now, {}});
            continue;
        }
        if (Vector3::Distance(at, it->at) > kWalkedMetres) {
            it->at = at;
            it->walkedAt = now;
        }
        // Its walking pace, over the ground and over a short window, so that an idle bob or
        // sway in place reads as standing still.
        const double dt = now - it->lastSeenAt;
        if (dt >= kPaceWindow) {
            Vector3 pace = (at - it->lastAt) * static_cast<float>(1 / dt);
            pace.y = 0;
            it->velocity = pace.Magnitude() > kWalkingPace ? pace : Vector3{};
            it->lastAt = at;
            it->lastSeenAt = now;
        }
    }
}

Vector3 AutoplayLevel::PaceOf(const GameObject& target) const {
    for (const Seen& s : seen_)
        if (s.target == &target) return s.velocity;
    return {};
}

bool AutoplayLevel::Walks(const GameObject& target, double now) const {
    return std::any_of(seen_.begin(), seen_.end(),
                       [&](const Seen& s) { return s.target == &target && now - s.walkedAt < kWalkerMemory; });
}

GameObject* AutoplayLevel::ChooseTarget(const ViewAngles& view, Vector3 eye, double now) {
    // The last target is taken by a slow bullet that a walker leaves behind: with two left, a
    // walker goes first, so that the last one stands still.
    const int fresh = FreshTargets();
    auto walkerToTakeFirst = [&](const GameObject& candidate) { return fresh == 2 && Walks(candidate, now); };
    if (GameObject* current = target_.Get(); current && current->activeInHierarchy() && !WasShot(*current) &&
                                              !Avoided(*current, now)) {
        bool otherWalks = false;
        for (GameObject* other : AutoplayEyes::LiveTargets())
            otherWalks = otherWalks || (other != current && !WasShot(*other) && walkerToTakeFirst(*other));
        if (!otherWalks || walkerToTakeFirst(*current)) return current;
    }
    // The nearest to where the view points, so that the turns stay short; a covered target only
    // when nothing else is left.
    GameObject* best = nullptr;
    bool bestAvoided = true;
    float bestOff = std::numeric_limits<float>::max();
    for (GameObject* candidate : AutoplayEyes::LiveTargets()) {
        if (WasShot(*candidate)) continue;
        const bool avoided = Avoided(*candidate, now);
        const ViewAngles to = AutoplayEyes::Towards(eye, AutoplayEyes::AimPointOf(*candidate));
        // A walker to take first counts as nearer than anything else.
        const float off = AngleOff(engine::Mathf::SignedAngle(to.yaw - view.yaw), to.pitch - view.pitch) -
                          (walkerToTakeFirst(*candidate) ? 1000.0f : 0.0f);
        if ((bestAvoided && !avoided) || (avoided == bestAvoided && off < bestOff)) {
            best = candidate;
            bestOff = off;
            bestAvoided = avoided;
        }
    }
    target_ = best;
    blockedSince_.reset();
    aimOffset_ = 0;
    return best;
}

Vector3 AutoplayLevel::AimPoint(GameObject& target) const {
    const float height = kTargetHeight * target.transform().lossyScale().y;
    // The last target is taken by a slow bullet that flies to where the target stood when the
    // shot left: a walker there must be shot while it walks, at some moment of its round that
    // brings it back across the bullet's line, not while it pauses at the end of a leg (it then
    // walks off for the whole flight). So the bot aims a little ahead of it and lets it walk in.
    const Vector3 lead = FreshTargets() == 1 ? PaceOf(target) * kLeadSeconds : Vector3{};
    return AutoplayEyes::AimPointOf(target) + lead + Vector3::up() * (kAimOffsets[aimOffset_] * height);
}

bool AutoplayLevel::UseHints(GameObject& overlay, double now) {
    auto use = [&](bool& wanted, bool& used, const char* name, double guard) {
        if (!wanted || used) return false;
        GameObject* button = AutoplayEyes::FindIn(&overlay, name);
        if (button && PressIfFree(button, now, guard)) {
            used = true;
            hintWaitSince_.reset();
            engine::Debug::Log(std::string("AUTOPLAY: ") + name + " hint used");
            return true;
        }
        if (!hintWaitSince_) hintWaitSince_ = now;
        if (!button || now - *hintWaitSince_ > kHintsGiveUpAfter) {
            engine::Debug::Log(std::string("AUTOPLAY: the ") + name + " hint cannot be pressed; playing without it");
            wanted = false;
            hintWaitSince_.reset();
            return false;
        }
        return true;  // covered for now (a panel sliding away, say): wait
    };
    // The picture first: the radar opens the scope, and the hint buttons lie outside it.
    return use(informationWanted_, informationUsed_, "information", kPressGuard) ||
           use(radarWanted_, radarUsed_, "radar", kRadarTurn);
}

void AutoplayLevel::LearnFromLastTurn(const ViewAngles& view) {
    if (!lastTurn_) return;
    const TurnMade made = *lastTurn_;
    lastTurn_.reset();
    const float meant = AngleOff(made.yaw, made.pitch);
    const float turned = AngleOff(engine::Mathf::SignedAngle(view.yaw - made.from.yaw), view.pitch - made.from.pitch);
    // Small turns say little, and one stopped by the view's limits says nothing.
    if (meant < 0.5f || turned < 0.05f) return;
    const float ratio = turned / meant;
    if ((ratio < 0.9f || ratio > 1.1f) && ratio > 0.25f && ratio < 4) gain_ = std::clamp(gain_ * ratio, 0.1f, 10.0f);
}

void AutoplayLevel::Turn(float dYaw, float dPitch, float fieldOfView, GameObject* scopeBack) {
    if (engine::Camera* eye = AutoplayEyes::Eye()) lastTurn_ = TurnMade{AutoplayEyes::ViewOf(*eye), dYaw, dPitch};
    Vector2 pixels = AutoplayAim::DragFor(dYaw, dPitch, fieldOfView, gain_);
    // One drag stays in the middle of the screen, clear of the buttons along the edges; a longer
    // turn takes several drags.
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const Vector2 reach{width * 0.6f, height * 0.4f};
    float scale = 1;
    if (std::fabs(pixels.x) > reach.x) scale = std::min(scale, reach.x / std::fabs(pixels.x));
    if (std::fabs(pixels.y) > reach.y) scale = std::min(scale, reach.y / std::fabs(pixels.y));
    pixels = pixels * scale;
    if (lastTurn_) {
        lastTurn_->yaw *= scale;
        lastTurn_->pitch *= scale;
    }

    // With the scope open the whole screen is its back area: a drag starts there and, lasting
    // longer than a tap, does not close the scope. With the naked eye it starts on no button.
    const Vector2 middle{width * 0.5f, height * 0.55f};
    Vector2 from = middle - pixels * 0.5f;
    for (float lift : {0.0f, 0.08f, -0.08f, 0.16f, -0.16f}) {
        const Vector2 start = middle + Vector2{0, lift * height} - pixels * 0.5f;
        if (AutoplayEyes::ButtonAt(start) == scopeBack) {
            from = start;
            break;
        }
    }
    const float degrees = AngleOff(dYaw, dPitch) * scale;
    const int frames = std::max(AutoplayHand::kMinDragFrames, static_cast<int>(std::ceil(degrees / kTurnDegreesPerFrame)));
    hand_.Drag(from, from + pixels, frames);
}

bool AutoplayLevel::PressIfFree(GameObject* button, double now, double guard) {
    if (!button || !AutoplayEyes::Pressable(*button)) return false;
    hand_.Press(*AutoplayEyes::CentreOf(*button));
    busyUntil_ = now + guard;
    return true;
}

}  // namespace game
