// Pictures the game draws in code instead of drawn art: the icons of the interface and the
// night city skyline of the title and menu screens. Each is read once per process from the file
// made from this code (see ShippedPictures.h), or drawn when it is missing, and kept. Glyph icons (close, back, check, plus) are white so that they sit
// on any button; the others carry their own colours.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "Content/ShippedPictures.h"
#include "engine/render/Image.h"

namespace game::UiKit {

enum class Icon {
    Coin,       // gold disc with a rim and a star
    Power,      // lightning bolt
    Star,
    StarEmpty,  // the outline of a star not earned
    Clock,
    Gear,       // settings
    Radar,
    Info,
    Video,      // rewarded-video badge: a play sign on a screen
    Close,
    Back,
    Check,
    Lock,
    Crosshair,
    Plus,
};

inline constexpr Icon kAllIcons[] = {Icon::Coin,  Icon::Power, Icon::Star,  Icon::StarEmpty, Icon::Clock,
                                     Icon::Gear,  Icon::Radar, Icon::Info,  Icon::Video,     Icon::Close,
                                     Icon::Back,  Icon::Check, Icon::Lock,  Icon::Crosshair, Icon::Plus};

std::string_view NameOf(Icon icon);                    // "Coin", "Power", ...
std::string PicturePath(Icon icon);                    // "Picture/UiKit/Coin", ...
std::shared_ptr<const engine::Image> IconImage(Icon icon);  // 128 x 128

// The city at night seen from a rooftop: dark towers with lit windows and antenna lights, on a
// transparent sky. 1080 x 640; the same picture every time.
std::shared_ptr<const engine::Image> SkylineImage();
inline constexpr const char* kSkylinePath = "Picture/UiKit/Skyline";

// Every picture above with the code that paints it, for the shipped files.
std::vector<PaintedPicture> PaintedPictures();

// Registers every picture above with the resource loader under its path.
void RegisterPictures();

}  // namespace game::UiKit
