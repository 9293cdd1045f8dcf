#include "Desktop/AutoplayAim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

}  // namespace

Vector2 AutoplayAim::DragFor(float dYaw, float dPitch, float fieldOfView, float gain) {
    const float perPixel =
        AimSettings::DegreesPerPixelAt(fieldOfView, static_cast<float>(engine::Screen::height()), 1) * std::max(gain, 0.05f);
    if (perPixel <= 0) return {};
    return {dYaw / perPixel, -dPitch / perPixel};  // up raises the view, which lowers the pitch
}

std::string AutoplayAim::AimByDrags(std::string_view targetName, int maxDrags, const std::function<void()>& stepFrame) {
    const std::string name(targetName);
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
        stepFrame();
    }
}

}  // namespace game
