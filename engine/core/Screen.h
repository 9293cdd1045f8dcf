// The size of the drawable in pixels, per engine. Headless runs keep the portrait reference size
// 1080 x 1920; the window sets the real size at start and on every resize. Screen points (touches,
// the mouse, rays through the camera, UI hit tests) count pixels from the bottom-left corner,
// y upwards.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);  // sizes below 1 are read as 1

private:
    int width_ = 1080;
    int height_ = 1920;
};

}  // namespace engine
