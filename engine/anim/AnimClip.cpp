/*
 * Turns a list of timed poses into the offset at a given moment, and builds the stock motions from
 * such lists. The constructor sorts the keys once, and Sample relies on that order to find the two
 * keys around a time and blend them. The stock motions begin and end on the default pose, except
 * Pop, which begins small.
 */
#include "engine/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Angles mix per component, not by the shortest turn: halfway from 350 to 10 degrees is 180.
AnimPose AnimPose::Lerp(const AnimPose& a, const AnimPose& b, float t) {
    auto mix = [t](Vector3 x, Vector3 y) { return x + (y - x) * t; };
    return {mix(a.position, b.position), mix(a.eulerAngles, b.eulerAngles), mix(a.scale, b.scale)};
}

bool AnimPose::IsIdentity() const {
    return position == Vector3::zero() && eulerAngles == Vector3::zero() && scale == Vector3::one();
}

AnimClip::AnimClip(std::vector<AnimKey> keys, bool loop, AnimInterpolation interpolation)
    : keys_(std::move(keys)), loop_(loop), interpolation_(interpolation) {
    // Stable, so keys with equal times keep their given order and can form an instant jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
}

float AnimClip::duration() const { return keys_.empty() ? 0.0f : std::max(0.0f, keys_.back().time); }

AnimPose AnimClip::Sample(float seconds) const {
    if (keys_.empty()) return {};
    const float length = duration();
    float t = seconds;
    // With a last key at 2 s, 5 s wraps to 1 s. A zero length is left out because there is nothing
    // to wrap by.
    if (loop_ && length > 0) t = Mathf::Repeat(t, length);
    if (t <= keys_.front().time) return keys_.front().pose;
    if (t >= keys_.back().time) return keys_.back().pose;
    // The two returns above leave t strictly between the first and last key times, so next is
    // never begin or end and next - 1 is valid.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float value, const AnimKey& k) { return value < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    float f = span > 0 ? (t - prev->time) / span : 1.0f;
    // Flat at both ends: a quarter of the way in time is about 0.16 of the way in pose.
    if (interpolation_ == AnimInterpolation::Smooth) f = f * f * (3 - 2 * f);
    return AnimPose::Lerp(prev->pose, next->pose, f);
}

AnimClip AnimClip::Recoil(Vector3 kick, float pitchDegrees, float duration) {
    AnimPose back;
    back.position = kick;
    back.eulerAngles = {-pitchDegrees, 0, 0};  // negative pitch lifts the muzzle
    // The kick is nearly instant; the return takes the rest of the time.
    return AnimClip({{0, {}}, {duration * 0.15f, back}, {duration, {}}});
}

AnimClip AnimClip::Pulse(float peakScale, float duration) {
    AnimPose peak;
    peak.scale = Vector3::one() * peakScale;
    return AnimClip({{0, {}}, {duration * 0.5f, peak}, {duration, {}}});
}

AnimClip AnimClip::Pop(float fromScale, float overshoot, float duration) {
    AnimPose small, big;
    small.scale = Vector3::one() * fromScale;
    big.scale = Vector3::one() * overshoot;
    return AnimClip({{0, small}, {duration * 0.6f, big}, {duration, {}}});
}

AnimClip AnimClip::Bob(float height, float period) {
    AnimPose up;
    up.position = {0, height, 0};
    return AnimClip({{0, {}}, {period * 0.5f, up}, {period, {}}}, true);
}

AnimClip AnimClip::Sway(float degrees, float period) {
    AnimPose left, right;
    left.eulerAngles = {0, 0, degrees};
    right.eulerAngles = {0, 0, -degrees};
    // The upright pose at half the period needs no key, being the midpoint between left and right.
    return AnimClip({{0, {}}, {period * 0.25f, left}, {period * 0.75f, right}, {period, {}}}, true);
}

}  // namespace engine
