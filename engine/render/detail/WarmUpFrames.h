// Frames that draw a few small boxes with each kind of surface the 3D passes know (plain, a
// tiled and mipmapped picture as 3D pictures are, see-through; each also mirrored) at each
// quality level in turn. A software driver compiles a program for each combination of program, target and
// state the first time it meets it, tens of milliseconds apiece; drawn while a loading screen
// hides the scene, these frames pay that before a level or a change of quality would.
// Pure data, no GL.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"

namespace engine::detail {

class WarmUpFrames {
public:
    WarmUpFrames();
    bool Pending() const { return next_ < Count(); }
    int Count() const;
    // The next frame, at the size of the drawable; moves on to the one after it.
    const RenderFrame& Next(int width, int height);

private:
    Mesh box_;
    std::shared_ptr<Image> picture_;
    std::vector<std::shared_ptr<Material>> materials_;
    RenderFrame frame_;
    int next_ = 0;
};

}  // namespace engine::detail
