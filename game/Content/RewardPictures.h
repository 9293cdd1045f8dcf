// Pictures of the reward screens, drawn in code in the look of the interface icons: the four
// prize pictures (a pile of coins, power, an information hint, a radar hint) that the sign-in
// days, the wheel's sectors and the prize message show, and the wheel's own parts. Each is read
// once per process from the file made from this code (see ShippedPictures.h), or drawn when it
// is missing.
#pragma once
#include <memory>

#include "Content/ShippedPictures.h"
#include "engine/render/Image.h"

namespace game {

// The wheel's face: six sectors, sector 0 at the top and sector i turned i x 60 degrees
// counter-clockwise from it, so that the wheel turned to -i x 60 degrees shows sector i under a
// pointer at the top. Sectors with an even index (the coin prizes) are gold, the others teal.
std::shared_ptr<const engine::Image> WheelFaceImage();  // 512 x 512
std::shared_ptr<const engine::Image> WheelPointerImage();  // a gold pointer aiming down, 128 x 160
std::shared_ptr<const engine::Image> PrizeBurstImage();    // rays of light behind a prize, 256 x 256

// Every picture above with the code that paints it, for the shipped files.
std::vector<PaintedPicture> RewardPaintedPictures();

// Registers the four prize pictures (256 x 256) with the resource loader under their paths,
// "Picture/Item/Group 3", "Group 4", "Group 88" and "Group 244".
void RegisterPrizePictures();

}  // namespace game
