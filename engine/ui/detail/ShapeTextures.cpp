/*
 * Draws white discs and rings into square images on first request and hands out the shared copy
 * afterwards. Radius and hole are rounded to fixed steps before the lookup, which limits the cache
 * to 4 sizes times 64 hole steps.
 */
#include "engine/ui/detail/ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace engine::ui::detail {

namespace {

constexpr int kSizes[] = {32, 64, 128, 256};
constexpr int kRingSteps = 64;  // hole sizes are rounded to 1/64 of the radius

int SizeFor(float pixelRadius) {
    // Radius 40 passes over 64, whose radius is 32, and gets 128; a radius above 128 falls through
    // to the largest size.
    for (int s : kSizes)
        if (s * 0.5f >= pixelRadius) return s;
    return kSizes[std::size(kSizes) - 1];
}

std::unique_ptr<engine::Image> MakeRing(int size, float innerFraction) {
    auto image = std::make_unique<engine::Image>(size, size, Color::clear());
    const float outer = size * 0.5f;
    const float inner = outer * innerFraction;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - outer, dy = y + 0.5f - outer;
            const float d = std::sqrt(dx * dx + dy * dy);
            // One pixel of soft edge on each border keeps the shape smooth at any size.
            float a = Mathf::Clamp01(outer - d);
            // Without the test a disc would get a faint centre, as the innermost pixels have d of
            // about 0.7.
            if (inner > 0) a *= Mathf::Clamp01(d - inner);
            std::uint8_t* px = image->Row(y) + x * 4;
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    return image;
}

std::mutex g_mutex;
std::map<std::pair<int, int>, std::unique_ptr<engine::Image>> g_textures;  // (size, hole step)

const engine::Image& Get(int size, int holeStep) {
    // Held while building too, so two threads cannot both fill the slot.
    std::lock_guard lock(g_mutex);
    auto& slot = g_textures[{size, holeStep}];
    if (!slot) slot = MakeRing(size, static_cast<float>(holeStep) / kRingSteps);
    return *slot;
}

}  // namespace

const engine::Image& DiscTexture(float pixelRadius) { return Get(SizeFor(pixelRadius), 0); }

const engine::Image& RingTexture(float pixelRadius, float innerFraction) {
    // 0.9 gives 57.6, so step 58; the cap of 63 keeps the hole smaller than the ring's outer
    // radius.
    const int step = std::clamp(static_cast<int>(std::lround(innerFraction * kRingSteps)), 0, kRingSteps - 1);
    return Get(SizeFor(pixelRadius), step);
}

}  // namespace engine::ui::detail
