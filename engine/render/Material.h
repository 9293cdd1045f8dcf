// How a surface looks: a colour, an optional picture, a glow, and whether light and transparency
// apply. Materials are shared (std::shared_ptr) between renderers and swapped at run time.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct Material {
    std::string name;
    Color color = Color::white();        // multiplies the texture and the vertex colours
    std::shared_ptr<const Image> texture;  // none: plain colour
    Color emission = Color::black();     // added after lighting, so it glows in the dark
    bool unlit = false;                  // colour as is, without the light (signs, sky props)
    bool transparent = false;            // alpha-blended, drawn after the opaque surfaces

    static std::shared_ptr<Material> Colored(Color color, std::string name = {}) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->name = std::move(name);
        return m;
    }
};

}  // namespace engine
