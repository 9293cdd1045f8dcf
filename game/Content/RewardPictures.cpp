/*
 * Paints the reward pictures and hands them out as shared images. The Draw functions build each
 * one from painter shapes, back layer first; a medal then gets interface icons stamped on the
 * finished image. The getters keep their images in function-local statics, so they are obtained on
 * the first call and shared afterwards. The prize kind ties the medals together: colour, name,
 * path and picture are all looked up by it.
 */
#include "Content/RewardPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Content/PicturePainter.h"
#include "Content/UiKit.h"
#include "Scripts/ItemObject/ItemMessage.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using P = PicturePainter;
using namespace UiKit;

// PrizeImage uses the value as an array index, so its list has to keep this order, and a new kind
// needs an entry there, in kAllPrizes and in each switch below.
enum class PrizeKind { Coins, Power, Information, Radar };

constexpr int kPrizeSize = 256;
constexpr PrizeKind kAllPrizes[] = {PrizeKind::Coins, PrizeKind::Power, PrizeKind::Information, PrizeKind::Radar};

// Bilinear sample of `src` at pixel coordinates (x right, y down), straight alpha.
Color Sample(const engine::Image& src, float x, float y) {
    // Pixel centres sit at half coordinates, so 0.5 is taken off to make them whole; clamping
    // repeats the border pixels beyond the edge. x = 3.25 becomes 2.75: three quarters of column 3
    // and one quarter of column 2.
    x = std::clamp(x - 0.5f, 0.0f, static_cast<float>(src.width - 1));
    y = std::clamp(y - 0.5f, 0.0f, static_cast<float>(src.height - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Colours are weighted by alpha before mixing, or the hidden colour of clear pixels would
    // stain the icon's edges. Halfway between opaque white and clear black this gives 0.5 with
    // alpha 0.5, and the division at the end makes it white again.
    auto premultiplied = [&](int px, int py) {
        const Color c = src.GetPixel(px, py);
        return Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    };
    auto lerp = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    const Color c = lerp(lerp(premultiplied(x0, y0), premultiplied(x1, y0), fx),
                         lerp(premultiplied(x0, y1), premultiplied(x1, y1), fx), fy);
    if (c.a <= 0) return Color::clear();
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

// Lays `icon` over `dst`, its centre at (cx, cy) in the picture's -1 ... 1 coordinates (y up),
// `size` wide in the same units.
void Stamp(engine::Image& dst, const engine::Image& icon, float cx, float cy, float size) {
    const float half = size * 0.5f;
    // The width sets the scale on both axes, so the target has to be square, as the 256 x 256
    // medals are.
    const float scale = static_cast<float>(dst.width) * 0.5f;
    // For a 256 pixel wide picture, cx = -0.27 and size = 0.62 give 0.42 x 128 = 53.76 and 1.04 x
    // 128 = 133.12, so columns 53 to 133 are visited.
    const int left = std::max(0, static_cast<int>(std::floor((cx - half + 1) * scale)));
    const int right = std::min(dst.width, static_cast<int>(std::ceil((cx + half + 1) * scale)));
    const int top = std::max(0, static_cast<int>(std::floor((1 - (cy + half)) * scale)));
    const int bottom = std::min(dst.height, static_cast<int>(std::ceil((1 - (cy - half)) * scale)));
    const float iconPerPixel = static_cast<float>(icon.width) / (size * scale);
    for (int py = top; py < bottom; ++py)
        for (int px = left; px < right; ++px) {
            const float u = (static_cast<float>(px) + 0.5f - (cx - half + 1) * scale) * iconPerPixel;
            const float v = (static_cast<float>(py) + 0.5f - (1 - (cy + half)) * scale) * iconPerPixel;
            // Rounding outwards brings in pixels whose centre misses the icon, such as column 53
            // above, whose centre 53.5 lies before 53.76.
            if (u < 0 || v < 0 || u > static_cast<float>(icon.width) || v > static_cast<float>(icon.height)) continue;
            const Color s = Sample(icon, u, v);
            if (s.a <= 0) continue;
            const Color d = dst.GetPixel(px, py);
            const float outA = s.a + d.a * (1 - s.a);
            auto mix = [&](float sc, float dc) { return (sc * s.a + dc * d.a * (1 - s.a)) / outA; };
            dst.SetPixel(px, py, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), outA});
        }
}

Color AccentOf(PrizeKind kind) {
    switch (kind) {
        case PrizeKind::Coins: return Palette::Gold;
        case PrizeKind::Power: return Palette::Orange;
        case PrizeKind::Information: return Palette::TealLight;
        case PrizeKind::Radar: return Palette::Green;
    }
    // Reached only by a value outside the enum; the name and path lookups below fall back to coins
    // too.
    return Palette::Gold;
}

// A round medal in the prize's colour with the prize's icon on it: a pile of three coins for
// coins, the interface's own icon for the others.
engine::Image DrawPrize(PrizeKind kind) {
    const Color accent = AccentOf(kind);
    P painter(kPrizeSize, kPrizeSize);
    painter.Fill(P::Disc(0, 0, 0.99f), accent.WithAlpha(0.22f));
    painter.Fill(P::Disc(0, 0, 0.88f), accent);
    painter.Fill(P::Disc(0, 0, 0.80f), Palette::NightLight);
    // The dark disc minus itself shifted right and down leaves a faint crescent of light at the
    // upper left.
    painter.Fill(P::Minus(P::Disc(0, 0, 0.80f), P::Disc(0.1f, -0.12f, 0.80f)), Color::white().WithAlpha(0.10f));
    engine::Image picture = painter.Take();
    switch (kind) {
        case PrizeKind::Coins:
            Stamp(picture, *IconImage(Icon::Coin), -0.27f, -0.20f, 0.62f);
            Stamp(picture, *IconImage(Icon::Coin), 0.27f, -0.20f, 0.62f);
            Stamp(picture, *IconImage(Icon::Coin), 0, 0.22f, 0.68f);
            break;
        case PrizeKind::Power: Stamp(picture, *IconImage(Icon::Power), 0, 0, 1.1f); break;
        case PrizeKind::Information: Stamp(picture, *IconImage(Icon::Info), 0, 0, 1.05f); break;
        case PrizeKind::Radar: Stamp(picture, *IconImage(Icon::Radar), 0, 0, 1.05f); break;
    }
    return picture;
}

engine::Image DrawWheelFace() {
    constexpr int kSectors = 6;
    constexpr float kSectorDegrees = 360.0f / kSectors;
    const Color kCoinSector = Rgb(0xF7B538);
    const Color kOtherSector = Rgb(0x17807F);
    P painter(512, 512);
    painter.Fill(P::Disc(0, 0, 1.0f), Palette::OrangeDark);
    painter.Fill(P::Disc(0, 0, 0.95f), Palette::Gold);
    painter.Fill(P::Disc(0, 0, 0.89f), Palette::NightDeep);
    for (int i = 0; i < kSectors; ++i) {
        // Sector i is centred i x 60 degrees counter-clockwise from the top (90 degrees).
        const float from = std::fmod(90 - kSectorDegrees * 0.5f + kSectorDegrees * static_cast<float>(i), 360.0f);
        const Color color = i % 2 == 0 ? kCoinSector : kOtherSector;
        // The wrap in `from` matters for sector 5, which would run from 360 to 420 degrees; Wedge
        // does not wrap its range, so it is given 0 to 60 instead.
        painter.Fill(P::Wedge(0, 0, 0.87f, from, from + kSectorDegrees), color);
        // A lighter inner band gives each sector some depth.
        painter.Fill(P::Minus(P::Wedge(0, 0, 0.87f, from, from + kSectorDegrees), P::Disc(0, 0, 0.62f)),
                     Color::white().WithAlpha(0.10f));
        // Only the starting edge is drawn, as the end edge is the next sector's start; drawn
        // twice, the translucent line would come out darker.
        const float edge = (from) * engine::kDeg2Rad;
        painter.Fill(P::Segment({0, 0}, {0.87f * std::cos(edge), 0.87f * std::sin(edge)}, 0.012f),
                     Palette::NightDeep.WithAlpha(0.8f));
    }
    // Lights around the rim, one at each sector's edge and one at its middle.
    for (int i = 0; i < kSectors * 2; ++i) {
        // Twelve lights 30 degrees apart, the first at 60 degrees: even ones land on sector edges
        // in red, odd ones on middles in white.
        const float a = (90 - kSectorDegrees * 0.5f + kSectorDegrees * 0.5f * static_cast<float>(i)) * engine::kDeg2Rad;
        painter.Fill(P::Disc(0.92f * std::cos(a), 0.92f * std::sin(a), 0.03f), i % 2 ? Color::white() : Palette::Red);
    }
    painter.Fill(P::Disc(0, 0, 0.17f), Palette::GoldDark);
    painter.Fill(P::Disc(0, 0, 0.14f), Palette::Gold);
    painter.Fill(P::Polygon(P::StarPoints(0, -0.005f, 0.09f, 0.04f)), Rgb(0xFFF0A0));
    return painter.Take();
}

engine::Image DrawPointer() {
    // The extent is 2 x 2.5 units on 128 x 160 pixels, 64 pixels a unit on both axes, so discs
    // stay round.
    P painter(128, 160, {-1, -1.25f, 1, 1.25f});
    const std::vector<Vector2> shape{{-0.62f, 0.55f}, {0.62f, 0.55f}, {0, -1.18f}};
    // A triangle and a disc joined make a drop with its tip down; the smaller gold one laid over
    // it leaves a dark rim.
    painter.Fill(P::Union(P::Polygon(shape), P::Disc(0, 0.62f, 0.58f)), Palette::OrangeDark);
    painter.Fill(P::Union(P::Polygon({{-0.5f, 0.55f}, {0.5f, 0.55f}, {0, -1.02f}}), P::Disc(0, 0.62f, 0.48f)),
                 Palette::Gold);
    painter.Fill(P::Disc(0, 0.62f, 0.2f), Palette::Red);
    return painter.Take();
}

engine::Image DrawBurst() {
    constexpr int kRays = 16;
    P painter(256, 256);
    painter.Fill(P::Disc(0, 0, 0.98f), Palette::Gold.WithAlpha(0.08f));
    // Takes every second slot of 22.5 degrees, giving eight rays; the last ends at 337.5, within
    // Wedge's range.
    for (int i = 0; i < kRays; i += 2) {
        const float from = 360.0f / kRays * static_cast<float>(i);
        painter.Fill(P::Wedge(0, 0, 0.98f, from, from + 360.0f / kRays), Palette::Gold.WithAlpha(0.28f));
    }
    painter.Fill(P::Disc(0, 0, 0.55f), Palette::Gold.WithAlpha(0.22f));
    return painter.Take();
}

// The same name goes to ShippedPicture and to the list in RewardPaintedPictures, so a change here
// reaches both; the wheel's names are written out in both places and must be changed together.
const char* PrizeName(PrizeKind kind) {
    switch (kind) {
        case PrizeKind::Coins: return "PrizeCoins";
        case PrizeKind::Power: return "PrizePower";
        case PrizeKind::Information: return "PrizeInformation";
        case PrizeKind::Radar: return "PrizeRadar";
    }
    return "PrizeCoins";
}

std::shared_ptr<const engine::Image> PrizeImage(PrizeKind kind) {
    static const std::shared_ptr<const engine::Image> drawn[] = {
        ShippedPicture(PrizeName(PrizeKind::Coins), [] { return DrawPrize(PrizeKind::Coins); }),
        ShippedPicture(PrizeName(PrizeKind::Power), [] { return DrawPrize(PrizeKind::Power); }),
        ShippedPicture(PrizeName(PrizeKind::Information), [] { return DrawPrize(PrizeKind::Information); }),
        ShippedPicture(PrizeName(PrizeKind::Radar), [] { return DrawPrize(PrizeKind::Radar); })};
    return drawn[static_cast<int>(kind)];
}

const char* PrizePicturePath(PrizeKind kind) {
    switch (kind) {
        case PrizeKind::Coins: return PrizePicture::Coins;
        case PrizeKind::Power: return PrizePicture::Power;
        case PrizeKind::Information: return PrizePicture::Information;
        case PrizeKind::Radar: return PrizePicture::Radar;
    }
    return PrizePicture::Coins;
}

}  // namespace

std::shared_ptr<const engine::Image> WheelFaceImage() {
    static const std::shared_ptr<const engine::Image> drawn = ShippedPicture("WheelFace", DrawWheelFace);
    return drawn;
}

std::shared_ptr<const engine::Image> WheelPointerImage() {
    static const std::shared_ptr<const engine::Image> drawn = ShippedPicture("WheelPointer", DrawPointer);
    return drawn;
}

std::shared_ptr<const engine::Image> PrizeBurstImage() {
    static const std::shared_ptr<const engine::Image> drawn = ShippedPicture("PrizeBurst", DrawBurst);
    return drawn;
}

std::vector<PaintedPicture> RewardPaintedPictures() {
    std::vector<PaintedPicture> all;
    // Calls the painting code and not PrizeImage, so the list yields fresh drawings rather than
    // pictures read from files. kind is captured by value, as the functions outlive the loop.
    for (PrizeKind kind : kAllPrizes) all.push_back({PrizeName(kind), [kind] { return DrawPrize(kind); }});
    all.push_back({"WheelFace", DrawWheelFace});
    all.push_back({"WheelPointer", DrawPointer});
    all.push_back({"PrizeBurst", DrawBurst});
    return all;
}

// Each function given to the loader returns a copy, which leaves the shared image untouched.
void RegisterPrizePictures() {
    for (PrizeKind kind : kAllPrizes)
        engine::Resources::RegisterPicture(PrizePicturePath(kind), [kind] { return *PrizeImage(kind); });
}

}  // namespace game
