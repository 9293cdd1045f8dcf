// Internal: a tween of one value read and written through a getter and a setter.
#pragma once
#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::detail {

// Unclamped: the back curves run past both ends.
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline int Interpolate(int a, int b, float t) {
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color Interpolate(Color a, Color b, float t) {
    return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t), Interpolate(a.a, b.a, t)};
}

template <class T>
class ValueTween final : public TweenCore {
public:
    std::function<T()> getter;  // may be empty when the start is given with From
    std::function<void(T)> setter;
    T from{};
    T to{};
    bool hasFrom = false;

protected:
    void Begin() override {
        if (!hasFrom) from = getter ? getter() : to;
    }
    void Render(int loop, double local) override {
        float t = duration > 0 ? static_cast<float>(local / duration) : 1.0f;
        if (Backwards(loop)) t = 1 - t;
        setter(Interpolate(from, to, Evaluate(ease, t)));
    }
    void RenderEnd(int loop) override { setter(Backwards(loop) ? from : to); }

private:
    bool Backwards(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }
};

}  // namespace engine::detail
