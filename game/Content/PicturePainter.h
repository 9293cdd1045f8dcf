// A small software painter for the pictures the game draws in code: shapes given as "is this
// point inside" tests, filled with 4 x 4 samples a pixel on their edges for smooth edges and laid
// over what is already there. A pixel whose corners and centre all agree is taken as wholly in or
// out, so details narrower than a pixel may come out thinner than drawn. Coordinates are the picture's own: x to the right, y upwards, the picture
// spanning `extent` (for icons -1 ... 1 on both axes).
#pragma once
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace game {

// The part of the plane a picture spans, or the box a shape lies in.
struct PictureExtent {
    float left = -1, bottom = -1, right = 1, top = 1;
};
inline constexpr PictureExtent kAnywhere{-1e9f, -1e9f, 1e9f, 1e9f};

// A shape: whether a point is inside, and a box outside which it never is (so that filling it
// only visits the pixels it can cover).
class PictureShape {
public:
    template <class F>
        requires std::is_invocable_r_v<bool, const F&, float, float>
    PictureShape(F inside, PictureExtent bounds = kAnywhere) : inside_(std::move(inside)), bounds_(bounds) {}

    bool operator()(float x, float y) const { return inside_(x, y); }
    const PictureExtent& bounds() const { return bounds_; }

private:
    std::function<bool(float, float)> inside_;
    PictureExtent bounds_;
};

class PicturePainter {
public:
    using Shape = PictureShape;
    using Extent = PictureExtent;

    PicturePainter(int width, int height, Extent extent = {});

    void Fill(const Shape& shape, engine::Color color);
    // Fills whole pixels, x and y counted from the bottom-left pixel: for large flat areas.
    void FillPixels(int x0, int y0, int x1, int y1, engine::Color color);

    engine::Image Take() { return std::move(image_); }

    // [Shapes]
    static Shape Disc(float cx, float cy, float r);
    static Shape Ring(float cx, float cy, float inner, float outer);
    static Shape Polygon(std::vector<engine::Vector2> points);           // even-odd rule
    static Shape Outline(std::vector<engine::Vector2> points, float halfWidth);  // closed edges
    static Shape Segment(engine::Vector2 a, engine::Vector2 b, float halfWidth);  // round ends
    static Shape RoundRect(float cx, float cy, float halfWidth, float halfHeight, float radius);
    static Shape Wedge(float cx, float cy, float r, float fromDegrees, float toDegrees);
    static Shape Minus(Shape a, Shape b);
    static Shape Union(Shape a, Shape b);
    static std::vector<engine::Vector2> StarPoints(float cx, float cy, float outer, float inner, int points = 5);

private:
    void Blend(int px, int py, engine::Color color, float coverage);  // py from the top

    engine::Image image_;
    Extent extent_;
};

}  // namespace game
