// Easing curves: how a tween's progress (0 ... 1 of its duration) maps to progress of its value.
// Every curve gives exactly 0 at the start and exactly 1 at the end; the back curves leave 0 ... 1
// on the way (in-back dips below 0 first, out-back passes 1 and settles back).
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,    // the default of every tween
    InOutQuad,
    InBack,
    OutBack,
    OutBounce,
};

constexpr float kBackOvershoot = 1.70158f;  // the usual back amount: about 10 % past the end

// The eased progress for t in 0 ... 1 (t outside is clamped).
float Evaluate(Ease ease, float t);

}  // namespace engine
