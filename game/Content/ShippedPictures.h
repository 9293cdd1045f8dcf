// The pictures the game paints in code ship as PNG files made from that same code
// (tools/pictures/make_pictures.sh): reading a file costs a few milliseconds where painting the
// big ones (the skyline, the wheels) costs tens, which neither the start-up nor a panel's first
// showing can spare. A file that is missing is logged and the picture painted instead; with no
// resource root (tests, tools) it is painted quietly.
//
//   static const auto face = ShippedPicture("WheelFace", DrawWheelFace);
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace game {

using PaintPicture = std::function<engine::Image()>;

inline constexpr const char* kShippedPictureFolder = "Picture/Painted";

// The picture `name` from its shipped file, else painted.
std::shared_ptr<const engine::Image> ShippedPicture(std::string_view name, const PaintPicture& paint);

struct PaintedPicture {
    std::string name;  // its file is kShippedPictureFolder/<name>.png
    PaintPicture paint;
};
// Every picture that ships this way, for the tool that writes the files and the test that
// keeps them current.
std::vector<PaintedPicture> AllPaintedPictures();

}  // namespace game
