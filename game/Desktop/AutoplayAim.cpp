#include "Desktop/AutoplayAim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Desktop/AutoplayEyes.h"
#include "Desktop/AutoplayHand.h"
#include "Scripts/Aim/AimSettings.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Screen.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

float CanvasScale() {
    const Vector2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    return engine::ui::Canvas::ScaleFor(screen, engine::ui::Canvas::kReferenceResolution,
                                        engine::ui::ScreenMatch::MatchWidthOrHeight, 0.5f);
}

GameObject* TargetNamed(std::string_view name) {
    for (GameObject* target : AutoplayEyes::LiveTargets())
        if (target->name() == name) return target;
    return nullptr;
}

// Canvas units between the crosshair (the middle of the screen in both modes) and the point.
float OffCrosshair(const engine::Camera& eye, Vector3 point) {
    const Vector3 at = eye.WorldToScreenPoint(point);
    if (at.z <= 0) return 1e9f;
    const Vector2 middle{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    return (Vector2{at.x, at.y} - middle).Length() / CanvasScale();
}

// The view's direction now, to tell when a drag's turn has played out.
std::optional<ViewAngles> View() {
    engine::Camera* eye = AutoplayEyes::Eye();
    if (!eye) return std::nullopt;
    return AutoplayEyes::ViewOf(*eye);
}

// Runs frames until the view stops turning (the rifle's handling eases a drag's turn in), at most
// a second's worth.
void UntilTheViewSettles(const std::function<void()>& stepFrame) {
    std::optional<ViewAngles> before = View();
    for (int frame = 0; frame < 60 && before; ++frame) {
        stepFrame();
        const std::optional<ViewAngles> now = View();
        if (!now) return;
        const float moved = std::fabs(engine::Mathf::SignedAngle(now->yaw - before->yaw)) + std::fabs(now->pitch - before->pitch);
        before = now;
        if (moved < AutoplayAim::kSettledDegrees) return;
    }
}

// In the scope, a player holds the breath before a fine aim: the sway would carry the crosshair
// off again. The gauge under the breath button says how much breath is left: while it drains the
// breath is held; otherwise the verb waits for it to fill (a breath comes back in 2.5 s) and
// presses. With a second or less of breath left it waits for the next one.
void HoldBreath(const std::function<void()>& stepFrame) {
    auto gauge = [] {
        GameObject* scope = AutoplayEyes::Find("GameMainUI/Gamesight");
        return AutoplayEyes::BarShare(scope ? AutoplayEyes::FindIn(scope, "breathGauge") : nullptr);
    };
    for (int frame = 0; frame < AutoplayAim::kBreathWaitFrames; ++frame) {
        const std::optional<float> before = gauge();
        stepFrame();
        const std::optional<float> now = gauge();
        if (!before || !now) return;                     // no scope, or a scope without a breath
        if (*now < *before && *now > 0.25f) return;     // held, for a second or more yet
        if (*now < 1) continue;                          // coming back
        GameObject* scope = AutoplayEyes::Find("GameMainUI/Gamesight");
        GameObject* breath = scope ? AutoplayEyes::FindIn(scope, AutoplayAim::kBreathButton) : nullptr;
        if (!breath || !AutoplayEyes::Pressable(*breath)) return;
        const std::optional<Vector2> at = AutoplayEyes::CentreOf(*breath);
        if (!at) return;
        engine::Input::InjectMouseMove(*at);
        engine::Input::InjectMouseButton(0, true, *at);
        stepFrame();
        engine::Input::InjectMouseButton(0, false, *at);
        stepFrame();
        for (int steady = 0; steady < AutoplayAim::kSteadyFrames; ++steady) stepFrame();
        return;
    }
}

}  // namespace

Vector2 AutoplayAim::DragFor(float dYaw, float dPitch, float fieldOfView, float gain) {
    const float perPixel =
        AimSettings::DegreesPerPixelAt(fieldOfView, static_cast<float>(engine::Screen::height()), 1) * std::max(gain, 0.05f);
    if (perPixel <= 0) return {};
    return {dYaw / perPixel, -dPitch / perPixel};  // up raises the view, which lowers the pitch
}

std::string AutoplayAim::AimByDrags(std::string_view targetName, int maxDrags, const std::function<void()>& stepFrame) {
    const std::string name(targetName);
    HoldBreath(stepFrame);
    for (int drags = 0;; ++drags) {
        engine::Camera* eye = AutoplayEyes::Eye();
        GameObject* target = TargetNamed(targetName);
        if (!eye) return "no camera to aim with";
        if (!target) return "no target \"" + name + "\" standing";
        const Vector3 point = AutoplayEyes::AimPointOf(*target);
        const float off = OffCrosshair(*eye, point);
        char line[160];
        if (off <= kOnTarget) {
            std::snprintf(line, sizeof line, "AIM: %s within %.1f units after %d drags", name.c_str(), off, drags);
            engine::Debug::Log(line);
            return {};
        }
        if (drags >= maxDrags) {
            std::snprintf(line, sizeof line, "\"%s\" is still %.1f canvas units off the crosshair after %d drags", name.c_str(),
                          std::min(off, 99999.0f), drags);
            return line;
        }
        const ViewAngles view = AutoplayEyes::ViewOf(*eye);
        const ViewAngles want = AutoplayEyes::Towards(eye->gameObject().transform().position(), point);
        Vector2 pixels = DragFor(engine::Mathf::SignedAngle(want.yaw - view.yaw), want.pitch - view.pitch, eye->fieldOfView);
        // A drag as long as a hand on the screen can make: a turn further away takes more of them.
        const float reach = engine::Screen::height() * 0.45f;
        if (pixels.Length() > reach) pixels = pixels * (reach / pixels.Length());
        const Vector2 from = Vector2{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.55f} - pixels * 0.5f;
        engine::Input::InjectMouseMove(from);
        engine::Input::InjectMouseButton(0, true, from);
        stepFrame();
        const int frames = AutoplayHand::kMinDragFrames;
        for (int i = 1; i <= frames; ++i) {
            engine::Input::InjectMouseMove(from + pixels * (static_cast<float>(i) / frames));
            stepFrame();
        }
        engine::Input::InjectMouseButton(0, false, from + pixels);
        stepFrame();
        UntilTheViewSettles(stepFrame);
    }
}

}  // namespace game
