// Pictures of the victory panel: the reward wheel, its pointer and the sunburst behind the
// stars. The wheel's bands are painted from the wheel's own band table, so the picture under the
// pointer always shows the multiplier that a stop pays. Each is read once per process from the
// file made from this code (see ShippedPictures.h), or drawn when it is missing.
#pragma once
#include <memory>
#include <vector>

#include "Content/ShippedPictures.h"
#include "engine/render/Image.h"

namespace game {

inline constexpr float kBandRadius = 0.9f;  // of the wheel picture's half width

struct Sector {
    float firstTurned;  // the turned angles it spans, from the upper bound down
    float lastTurned;
    int multiplier;
};

// The bands as the wheel meets them, one degree at a time over the one turn the wheel's angle is
// read in; neighbouring degrees of one multiplier are one band (also across the fold).
std::vector<Sector> WheelSectors();

std::shared_ptr<const engine::Image> VictoryWheelImage();     // 384 x 384
std::shared_ptr<const engine::Image> VictoryPointerImage();   // a red arrow pointing down, 128 x 128
std::shared_ptr<const engine::Image> VictorySunburstImage();  // gold rays, 256 x 256

// Every picture above with the code that paints it, for the shipped files.
std::vector<PaintedPicture> VictoryPaintedPictures();

}  // namespace game
