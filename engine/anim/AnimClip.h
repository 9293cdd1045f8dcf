// Short procedural motions that an Animator plays on a transform: a recoil, a pulse, a pop, or
// an idle bob or sway. A clip is a list of keyed offsets over time; the animator lays the
// sampled offset over whatever placement the object has, so clips stay small and reusable
// (the same recoil fits every weapon model).
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An offset from an object's own placement.
struct AnimPose {
    Vector3 position;                 // added to the local position (UI: to the anchored position)
    Vector3 eulerAngles;              // degrees, turned after the local rotation
    Vector3 scale = Vector3::one();   // multiplies the local scale

    static AnimPose Lerp(const AnimPose& a, const AnimPose& b, float t);  // t not clamped
    bool IsIdentity() const;
};

struct AnimKey {
    float time = 0;  // seconds from the clip's start
    AnimPose pose;
};

enum class AnimInterpolation { Linear, Smooth };  // Smooth: ease in and out between keys

class AnimClip {
public:
    AnimClip() = default;  // empty: lasts 0 s and leaves the object as it is
    // Keys are sorted by time; a clip whose first key is later than 0 holds that key's pose
    // until then. A looping clip wraps at its last key's time.
    AnimClip(std::vector<AnimKey> keys, bool loop = false,
             AnimInterpolation interpolation = AnimInterpolation::Smooth);

    // [Ready-made motions] One-shot clips end where they started.
    // Kicked back by `kick` (local units) and tilted up by `pitchDegrees`, then eased back.
    static AnimClip Recoil(Vector3 kick, float pitchDegrees, float duration);
    // Swells to `peakScale` and back.
    static AnimClip Pulse(float peakScale, float duration);
    // Appears from `fromScale` with an overshoot past full size, then settles.
    static AnimClip Pop(float fromScale, float overshoot, float duration);
    // Loops: rises by `height` and sinks back once per period.
    static AnimClip Bob(float height, float period);
    // Loops: leans `degrees` to each side about the local z axis once per period.
    static AnimClip Sway(float degrees, float period);

    float duration() const;
    bool loop() const { return loop_; }
    bool empty() const { return keys_.empty(); }
    const std::vector<AnimKey>& keys() const { return keys_; }

    // The offset at `seconds` from the start; a one-shot clip past its end gives its last key.
    AnimPose Sample(float seconds) const;

private:
    std::vector<AnimKey> keys_;
    bool loop_ = false;
    AnimInterpolation interpolation_ = AnimInterpolation::Smooth;
};

}  // namespace engine
