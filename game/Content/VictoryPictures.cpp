/*
 * Paints the reward wheel, its pointer and the sunburst, and works out where the wheel's bands
 * begin and end. PaintWheel colours the bands by asking WheelSpin for the multiplier at each
 * point, then draws the dividing lines from WheelSectors, so both follow the same rule. The image
 * functions fetch a picture through ShippedPicture on first use and keep it;
 * VictoryPaintedPictures offers the same painters by name.
 */
#include "Content/VictoryPictures.h"

#include <cmath>

#include "Content/PicturePainter.h"
#include "Content/Templates/ResultTemplates.h"
#include "Content/UiKit.h"
#include "Scripts/Props/WheelSpin.h"

namespace game {
namespace {

using namespace UiKit;
using engine::Color;
using engine::Vector2;
using P = PicturePainter;

constexpr int kWheelPixels = 384;

// The turned angle at which the part of the wheel at `pictureDegrees` (counter-clockwise from
// the picture's +x axis) stands under the pointer at the top: the wheel turned by a shows at
// the top what lies at 90 - a in its own picture.
float TurnedAngleAt(float pictureDegrees) { return WheelSpin::TurnedAngle(90 - pictureDegrees); }

engine::Image PaintWheel() {
    P p(kWheelPixels, kWheelPixels);
    p.Fill(P::Disc(0, 0, 1), Palette::GoldDark);
    p.Fill(P::Disc(0, 0, 0.95f), Palette::NightDeep);
    // One pass per multiplier, so separate bands of equal pay share a colour. A multiplier outside
    // 1 to 4 would leave the dark disc showing.
    for (int multiplier : {1, 2, 3, 4}) {
        P::Shape band(
            [multiplier](float x, float y) {
                if (x * x + y * y > kBandRadius * kBandRadius) return false;
                const float degrees = std::atan2(y, x) * engine::kRad2Deg;
                return WheelSpin::MultiplierAt(TurnedAngleAt(degrees)) == multiplier;
            },
            {-kBandRadius, -kBandRadius, kBandRadius, kBandRadius});
        p.Fill(band, WheelBandColor(multiplier));
    }
    for (const Sector& sector : WheelSectors()) {
        // Turns a turned angle back into a picture angle, the reverse of TurnedAngleAt: 30 becomes
        // 60 degrees. One line per sector is enough, since a sector ends where the next begins.
        const float a = (90 - sector.firstTurned) * engine::kDeg2Rad;
        p.Fill(P::Segment({0.22f * std::cos(a), 0.22f * std::sin(a)}, {kBandRadius * std::cos(a), kBandRadius * std::sin(a)},
                          0.012f),
               Palette::Night);
    }
    // The studs sit in the dark gap between the bands at 0.90 and the rim at 0.95: they span 0.903
    // to 0.947.
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 15 * engine::kDeg2Rad;
        p.Fill(P::Disc(0.925f * std::cos(a), 0.925f * std::sin(a), 0.022f), Palette::Gold);
    }
    p.Fill(P::Disc(0, 0, 0.22f), Palette::GoldDark);
    p.Fill(P::Disc(0, 0, 0.18f), Palette::Night);
    p.Fill(P::Polygon(P::StarPoints(0, -0.01f, 0.13f, 0.055f)), Palette::Gold);
    return p.Take();
}

// A red arrow pointing down into the wheel.
engine::Image PaintPointer() {
    P p(128, 128);
    const std::vector<Vector2> arrow{{-0.62f, 0.78f}, {0.62f, 0.78f}, {0, -0.92f}};
    p.Fill(P::Outline(arrow, 0.08f), Palette::RedDark);
    p.Fill(P::Polygon(arrow), Palette::Red);
    p.Fill(P::Disc(0, 0.42f, 0.16f), Color::white());
    return p.Take();
}

// Gold rays from the centre, fading outwards, for behind the stars.
engine::Image PaintSunburst() {
    P p(256, 256);
    p.Fill(P::Disc(0, 0, 0.55f), Palette::Gold.WithAlpha(0.18f));
    constexpr int kRays = 16;
    // Rays and gaps are equally wide: ray 1 runs from 22.5 to 33.75 degrees. The fade comes from
    // stacking, with three layers up to radius 0.55, two up to 0.7 and one beyond.
    for (int i = 0; i < kRays; ++i) {
        const float from = static_cast<float>(i) * 360.0f / kRays;
        const float to = from + 180.0f / kRays;
        p.Fill(P::Wedge(0, 0, 1, from, to), Palette::Gold.WithAlpha(0.16f));
        p.Fill(P::Wedge(0, 0, 0.7f, from, to), Palette::Gold.WithAlpha(0.2f));
    }
    return p.Take();
}

}  // namespace

std::vector<Sector> WheelSectors() {
    constexpr int kDegrees = 360;
    std::vector<int> pays(kDegrees);
    // Samples the middle of each degree, which keeps the question clear of band edges that lie on
    // whole degrees from kFoldAbove.
    for (int k = 0; k < kDegrees; ++k)
        pays[k] = WheelSpin::MultiplierAt(WheelSpin::kFoldAbove - static_cast<float>(k) - 0.5f);
    // Looks for a degree that pays differently from the one before it, counting round the circle.
    // Starting there keeps a band that crosses the fold in one piece.
    int start = 0;
    while (start < kDegrees && pays[start] == pays[(start + kDegrees - 1) % kDegrees]) ++start;
    // With a single multiplier there is no edge to start from, so one sector spans the whole turn.
    if (start == kDegrees) return {{WheelSpin::kFoldAbove, WheelSpin::kFoldAbove - 360, pays[0]}};
    std::vector<Sector> sectors;
    for (int n = 0; n < kDegrees; ++n) {
        const int k = (start + n) % kDegrees;
        // Uses start + n without the wrap, so the angles fall steadily. With start = 10 the last
        // degree ends 370 below kFoldAbove, past the fold.
        const float upper = WheelSpin::kFoldAbove - static_cast<float>(start + n);
        if (sectors.empty() || sectors.back().multiplier != pays[k])
            sectors.push_back({upper, upper - 1, pays[k]});
        else
            sectors.back().lastTurned = upper - 1;
    }
    return sectors;
}

std::shared_ptr<const engine::Image> VictoryWheelImage() {
    static const std::shared_ptr<const engine::Image> drawn = ShippedPicture("VictoryWheel", PaintWheel);
    return drawn;
}

std::shared_ptr<const engine::Image> VictoryPointerImage() {
    static const std::shared_ptr<const engine::Image> drawn = ShippedPicture("VictoryPointer", PaintPointer);
    return drawn;
}

std::shared_ptr<const engine::Image> VictorySunburstImage() {
    static const std::shared_ptr<const engine::Image> drawn = ShippedPicture("VictorySunburst", PaintSunburst);
    return drawn;
}

// The names must match those in the three image functions, which look the pictures up by them.
std::vector<PaintedPicture> VictoryPaintedPictures() {
    return {{"VictoryWheel", PaintWheel}, {"VictoryPointer", PaintPointer}, {"VictorySunburst", PaintSunburst}};
}

}  // namespace game
