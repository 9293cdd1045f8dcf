// The slow, smooth path the scope's aim wanders along while the player holds it: two sines per
// axis at unrelated frequencies, so it never repeats in a way the eye picks up. The same seed
// gives the same path, so a level sways the same way in every run.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

class SwayPath {
public:
    explicit SwayPath(std::uint32_t seed = 0);

    // The offset at `seconds` along the path, each axis within -1 ... 1 (x: yaw, y: pitch).
    engine::Vector2 At(float seconds) const;

private:
    float phase_[4] = {};
};
