// A named picture: what UI images and sprites show. Loaded from a PNG resource or drawn in code
// and registered under a resource path.
#pragma once
#include <string>

#include "engine/render/Image.h"

namespace engine {

struct Picture {
    std::string name;  // the last element of its path, without an extension
    Image image;       // RGBA
    int width() const { return image.width; }
    int height() const { return image.height; }
};

}  // namespace engine
