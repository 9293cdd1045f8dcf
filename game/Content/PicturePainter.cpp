/*
 * Paints shapes into an image in memory, one over another in call order. Most static makers wrap
 * an inside test and a bounding box into a shape; Fill turns the box into a pixel range, samples
 * the test there and passes the covered pixels to Blend, which mixes them in. Minus and Union call
 * the tests of the shapes they are given, so shapes nest. Tests have y upwards while image rows
 * count from the top, so the row is flipped on the way to Blend.
 */
#include "Content/PicturePainter.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr int kSamples = 4;  // per axis
}

PicturePainter::PicturePainter(int width, int height, Extent extent)
    : image_(width, height, engine::Color::clear()), extent_(extent) {}

void PicturePainter::Fill(const Shape& shape, engine::Color color) {
    const Extent& bounds = shape.bounds();
    const float sx = (extent_.right - extent_.left) / static_cast<float>(image_.width);
    const float sy = (extent_.top - extent_.bottom) / static_cast<float>(image_.height);
    // The box is cut to the extent before the division, so the huge default box becomes the full
    // picture and not a number too large for int. Floor and ceil keep partly covered pixels: with
    // -1 ... 1 over 256 pixels, a box from -0.5 to 0.5 visits columns 64 to 191.
    const int x0 = std::max(0, static_cast<int>(std::floor((std::max(bounds.left, extent_.left) - extent_.left) / sx)));
    const int x1 = std::min(image_.width, static_cast<int>(std::ceil((std::min(bounds.right, extent_.right) - extent_.left) / sx)));
    const int y0 = std::max(0, static_cast<int>(std::floor((std::max(bounds.bottom, extent_.bottom) - extent_.bottom) / sy)));
    const int y1 = std::min(image_.height, static_cast<int>(std::ceil((std::min(bounds.top, extent_.top) - extent_.bottom) / sy)));
    auto at = [&](int px, int py, float fx, float fy) {
        return shape(extent_.left + (static_cast<float>(px) + fx) * sx, extent_.bottom + (static_cast<float>(py) + fy) * sy);
    };
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            // Shapes here are never thinner than a few pixels: where the corners and the centre
            // agree, the pixel is wholly inside or outside and needs no finer samples.
            const bool centre = at(px, py, 0.5f, 0.5f);
            if (at(px, py, 0, 0) == centre && at(px, py, 1, 0) == centre && at(px, py, 0, 1) == centre &&
                at(px, py, 1, 1) == centre) {
                if (centre) Blend(px, image_.height - 1 - py, color, 1);
                continue;
            }
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis; 6 hits give
            // a coverage of 6 / 16 = 0.375.
            int hits = 0;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i)
                    if (at(px, py, (i + 0.5f) / kSamples, (j + 0.5f) / kSamples)) ++hits;
            if (hits) Blend(px, image_.height - 1 - py, color, static_cast<float>(hits) / (kSamples * kSamples));
        }
    }
}

// The upper ends are exclusive and the range is cut to the image, so an empty or reversed range
// paints nothing. The extent plays no part here.
void PicturePainter::FillPixels(int x0, int y0, int x1, int y1, engine::Color color) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image_.width);
    y1 = std::min(y1, image_.height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) Blend(px, image_.height - 1 - py, color, 1);
}

// Straight-alpha "over": the new colour on top of what the pixel holds.
void PicturePainter::Blend(int px, int py, engine::Color color, float coverage) {
    const engine::Color dst = image_.GetPixel(px, py);
    const float a = color.a * coverage;
    // Half-transparent white over opaque black gives a = 0.5, outA = 1 and channels of 0.5. Over a
    // clear pixel outA equals a, and mix gives the new colour back unchanged.
    const float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    image_.SetPixel(px, py, {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA});
}

// [SECTION] Shapes

namespace {
PictureExtent Around(float cx, float cy, float r) { return {cx - r, cy - r, cx + r, cy + r}; }
PictureExtent BoundsOf(const std::vector<engine::Vector2>& points, float margin) {
    PictureExtent e{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vector2& p : points) {
        e.left = std::min(e.left, p.x - margin);
        e.bottom = std::min(e.bottom, p.y - margin);
        e.right = std::max(e.right, p.x + margin);
        e.top = std::max(e.top, p.y + margin);
    }
    return e;
}
}  // namespace

PicturePainter::Shape PicturePainter::Disc(float cx, float cy, float r) {
    return Shape([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, Around(cx, cy, r));
}

PicturePainter::Shape PicturePainter::Ring(float cx, float cy, float inner, float outer) {
    return Shape(
        [=](float x, float y) {
            const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            return d <= outer * outer && d >= inner * inner;
        },
        Around(cx, cy, outer));
}

PicturePainter::Shape PicturePainter::Polygon(std::vector<engine::Vector2> points) {
    // Must be taken before the points are moved into the test.
    const PictureExtent bounds = BoundsOf(points, 0);
    return Shape([pts = std::move(points)](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const engine::Vector2 a = pts[i], b = pts[j];
            // Counts the edges crossed by a ray going right from the point; an odd number means
            // inside. Using > for both ends counts a shared corner once and drops level edges, so
            // the division never meets b.y == a.y.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    }, bounds);
}

namespace {
// Projects p onto the line and clamps the foot to the segment: for a (0, 0), b (2, 0) and p (3,
// 1), t is 6 / 4, cut to 1, so the distance is to b. A segment of no length counts as the point a.
float DistanceToSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}
}  // namespace

PicturePainter::Shape PicturePainter::Outline(std::vector<engine::Vector2> points, float halfWidth) {
    const PictureExtent bounds = BoundsOf(points, halfWidth);
    return Shape(
        [pts = std::move(points), halfWidth](float x, float y) {
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
                if (DistanceToSegment({x, y}, pts[j], pts[i]) <= halfWidth) return true;
            return false;
        },
        bounds);
}

PicturePainter::Shape PicturePainter::Segment(engine::Vector2 a, engine::Vector2 b, float halfWidth) {
    return Shape([=](float x, float y) { return DistanceToSegment({x, y}, a, b) <= halfWidth; },
                 BoundsOf({a, b}, halfWidth));
}

PicturePainter::Shape PicturePainter::RoundRect(float cx, float cy, float halfWidth, float halfHeight, float radius) {
    // A larger radius would give the inner core a negative size; at half sizes 0.5 x 0.2, a radius
    // of 0.3 becomes 0.2 and the ends are half circles.
    radius = std::min({radius, halfWidth, halfHeight});
    return Shape(
        [=](float x, float y) {
            const float dx = std::max(std::fabs(x - cx) - (halfWidth - radius), 0.0f);
            const float dy = std::max(std::fabs(y - cy) - (halfHeight - radius), 0.0f);
            return dx * dx + dy * dy <= radius * radius;
        },
        {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight});
}

// Angles run counter-clockwise from the right. The range test does not wrap, so both ends have to
// lie within 0 ... 360, and a wedge that crosses 0 has to be split.
PicturePainter::Shape PicturePainter::Wedge(float cx, float cy, float r, float fromDegrees, float toDegrees) {
    return Shape(
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > r * r) return false;
            float a = std::atan2(dy, dx) * engine::kRad2Deg;
            if (a < 0) a += 360;
            return a >= fromDegrees && a <= toDegrees;
        },
        Around(cx, cy, r));
}

PicturePainter::Shape PicturePainter::Minus(Shape a, Shape b) {
    const PictureExtent bounds = a.bounds();
    return Shape([a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); }, bounds);
}

// The result is one shape, so a translucent colour is laid only once where a and b overlap.
PicturePainter::Shape PicturePainter::Union(Shape a, Shape b) {
    const PictureExtent bounds{std::min(a.bounds().left, b.bounds().left), std::min(a.bounds().bottom, b.bounds().bottom),
                               std::max(a.bounds().right, b.bounds().right), std::max(a.bounds().top, b.bounds().top)};
    return Shape([a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) || b(x, y); }, bounds);
}

std::vector<engine::Vector2> PicturePainter::StarPoints(float cx, float cy, float outer, float inner, int points) {
    std::vector<engine::Vector2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, 180 / points degrees apart, from the top: with five points,
        // a tip at 90 degrees, a notch at 126, the next tip at 162.
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * engine::kDeg2Rad;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return out;
}

}  // namespace game
