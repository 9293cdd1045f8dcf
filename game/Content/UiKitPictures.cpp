/*
 * Paints the interface icons and the skyline by laying filled shapes over one another from back to
 * front, so the order of the fills decides what stays visible. DrawIcon picks the painter for an
 * icon, and DrawSkyline builds two rows of towers from one pseudo-random sequence. IconImage and
 * SkylineImage ask ShippedPicture for a picture by name, hand it the matching painter and keep the
 * result for later calls. PaintedPictures lists the same names and painters, and RegisterPictures
 * ties resource paths to the kept images.
 */
#include "Content/UiKitPictures.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "Content/PicturePainter.h"
#include "Content/UiKit.h"
#include "engine/resources/Resources.h"

namespace game::UiKit {
namespace {

using P = PicturePainter;
using engine::Color;
using engine::Vector2;

constexpr int kIconSize = 128;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGoldLight = Rgb(0xFFF0A0);
constexpr Color kIconLight = Rgb(0xE6F2F5);

// [SECTION] Icons

void DrawCoin(P& p) {
    p.Fill(P::Disc(0, 0, 0.96f), Palette::GoldDark);
    p.Fill(P::Disc(0, 0, 0.84f), Palette::Gold);
    p.Fill(P::Ring(0, 0, 0.60f, 0.68f), Palette::GoldDark.WithAlpha(0.8f));
    p.Fill(P::Polygon(P::StarPoints(0, -0.02f, 0.44f, 0.19f)), kGoldLight);
    // A crescent of light on the upper left makes the disc read as metal.
    p.Fill(P::Minus(P::Disc(0, 0, 0.84f), P::Disc(0.14f, -0.14f, 0.84f)), kWhite.WithAlpha(0.3f));
}

// The outline goes down before the body, so whatever part of it falls inside the bolt is covered
// and the dark colour shows as a rim.
void DrawPower(P& p) {
    const std::vector<Vector2> bolt{{0.22f, 0.95f}, {-0.55f, -0.08f}, {-0.06f, -0.08f}, {-0.24f, -0.95f},
                                    {0.58f, 0.16f}, {0.08f, 0.16f},   {0.34f, 0.95f}};
    p.Fill(P::Outline(bolt, 0.09f), Palette::OrangeDark);
    p.Fill(P::Polygon(bolt), Palette::Gold);
    p.Fill(P::Polygon({{0.22f, 0.86f}, {-0.40f, -0.02f}, {-0.18f, -0.02f}, {0.25f, 0.86f}}), kGoldLight);
}

// The two looks use opposite orders. An earned star has its body painted over the outline, while
// an empty one gets the outline last, so that its full stroke stays visible on the dark body.
void DrawStar(P& p, bool earned) {
    const auto star = P::StarPoints(0, -0.06f, 0.92f, 0.42f);
    if (earned) {
        p.Fill(P::Outline(star, 0.07f), Palette::OrangeDark);
        p.Fill(P::Polygon(star), Palette::Gold);
        p.Fill(P::Polygon(P::StarPoints(-0.04f, 0.04f, 0.45f, 0.2f)), kGoldLight.WithAlpha(0.55f));
    } else {
        p.Fill(P::Polygon(star), Palette::NightLight);
        p.Fill(P::Outline(star, 0.06f), Palette::TextDim);
    }
}

void DrawClock(P& p) {
    p.Fill(P::Disc(0, 0, 0.95f), Palette::TealDark);
    p.Fill(P::Disc(0, 0, 0.80f), kIconLight);
    // Twelve marks, 30 degrees apart. Those at i = 0, 3, 6 and 9 start at radius 0.58 instead of
    // 0.66, which makes the quarter marks longer.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.0f * engine::kDeg2Rad;
        const float r0 = i % 3 == 0 ? 0.58f : 0.66f;
        p.Fill(P::Segment({r0 * std::cos(a), r0 * std::sin(a)}, {0.72f * std::cos(a), 0.72f * std::sin(a)}, 0.035f),
               Palette::Night);
    }
    p.Fill(P::Segment({0, 0}, {0, 0.52f}, 0.075f), Palette::Night);
    p.Fill(P::Segment({0, 0}, {0.36f, -0.14f}, 0.075f), Palette::Night);
    p.Fill(P::Disc(0, 0, 0.11f), Palette::Orange);
}

void DrawGear(P& p) {
    // Tests a point against eight teeth by turning it into the frame of one after another. A tooth
    // reaches 0.17 to either side up to ty = 0.6 and then narrows: at ty = 0.9 the limit is 0.17 -
    // 0.08 * 0.3 = 0.146.
    auto teeth = [](float x, float y) {
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 45.0f * engine::kDeg2Rad;
            // The point in the tooth's own frame, the tooth pointing along +y.
            const float tx = x * std::cos(a) + y * std::sin(a);
            const float ty = -x * std::sin(a) + y * std::cos(a);
            // Without ty > 0 the strip would also run out through the opposite side, where nothing
            // would end it at 0.95.
            if (std::fabs(tx) < 0.17f - 0.08f * std::max(0.0f, ty - 0.6f) && ty > 0 && ty < 0.95f) return true;
        }
        return false;
    };
    // The hole is cut after the disc and the teeth are joined, because the teeth begin at the
    // centre and would otherwise fill it.
    p.Fill(P::Minus(P::Union(P::Disc(0, 0, 0.68f), P::Shape(teeth, {-0.95f, -0.95f, 0.95f, 0.95f})), P::Disc(0, 0, 0.28f)),
           kIconLight);
    p.Fill(P::Ring(0, 0, 0.28f, 0.38f), Palette::TealLight.WithAlpha(0.7f));
}

void DrawRadar(P& p) {
    p.Fill(P::Disc(0, 0, 0.95f), Palette::TealDark);
    p.Fill(P::Wedge(0, 0, 0.88f, 35, 95), Palette::TealLight.WithAlpha(0.45f));
    p.Fill(P::Ring(0, 0, 0.86f, 0.95f), Palette::TealLight);
    p.Fill(P::Ring(0, 0, 0.57f, 0.62f), Palette::TealLight.WithAlpha(0.6f));
    p.Fill(P::Ring(0, 0, 0.27f, 0.32f), Palette::TealLight.WithAlpha(0.6f));
    p.Fill(P::Segment({-0.86f, 0}, {0.86f, 0}, 0.025f), Palette::TealLight.WithAlpha(0.5f));
    p.Fill(P::Segment({0, -0.86f}, {0, 0.86f}, 0.025f), Palette::TealLight.WithAlpha(0.5f));
    p.Fill(P::Segment({0, 0}, {0.07f, 0.86f}, 0.04f), Palette::TealLight);
    p.Fill(P::Disc(0.36f, 0.44f, 0.1f), Palette::Gold);
}

void DrawInfo(P& p) {
    p.Fill(P::Disc(0, 0, 0.95f), Palette::Teal);
    p.Fill(P::Disc(0, 0.46f, 0.13f), kWhite);
    p.Fill(P::RoundRect(0, -0.18f, 0.11f, 0.40f, 0.06f), kWhite);
}

void DrawVideo(P& p) {
    p.Fill(P::RoundRect(0, 0, 0.96f, 0.72f, 0.22f), Palette::RedDark);
    // The lighter panel sits 0.04 higher than the dark one, so more of the dark edge shows below
    // than above. The play sign is centred on the same height: (0.40 - 0.32) / 2 = 0.04.
    p.Fill(P::RoundRect(0, 0.04f, 0.90f, 0.64f, 0.18f), Palette::Red);
    p.Fill(P::Polygon({{-0.26f, 0.40f}, {-0.26f, -0.32f}, {0.40f, 0.04f}}), kWhite);
}

void DrawClose(P& p) {
    p.Fill(P::Segment({-0.52f, -0.52f}, {0.52f, 0.52f}, 0.13f), kWhite);
    p.Fill(P::Segment({-0.52f, 0.52f}, {0.52f, -0.52f}, 0.13f), kWhite);
}

void DrawBack(P& p) {
    p.Fill(P::Segment({0.05f, 0.55f}, {-0.45f, 0}, 0.13f), kWhite);
    p.Fill(P::Segment({-0.45f, 0}, {0.05f, -0.55f}, 0.13f), kWhite);
    p.Fill(P::Segment({-0.40f, 0}, {0.60f, 0}, 0.13f), kWhite);
}

void DrawCheck(P& p) {
    p.Fill(P::Segment({-0.60f, 0.02f}, {-0.16f, -0.44f}, 0.14f), kWhite);
    p.Fill(P::Segment({-0.16f, -0.44f}, {0.64f, 0.50f}, 0.14f), kWhite);
}

void DrawLock(P& p) {
    const P::Shape shackle = P::Ring(0, 0.22f, 0.30f, 0.46f);
    // Keeps the part of the ring from y = 0.1 up. The ring's own bounds still hold, since cutting
    // a shape cannot make it larger.
    p.Fill(P::Shape([shackle](float x, float y) { return y >= 0.1f && shackle(x, y); }, shackle.bounds()), kIconLight);
    // The legs stand at 0.38, the middle of the ring's band from 0.30 to 0.46, and carry it
    // straight down where the ring itself curves inwards below its centre at y = 0.22.
    p.Fill(P::Segment({-0.38f, 0.1f}, {-0.38f, 0.25f}, 0.08f), kIconLight);
    p.Fill(P::Segment({0.38f, 0.1f}, {0.38f, 0.25f}, 0.08f), kIconLight);
    p.Fill(P::RoundRect(0, -0.36f, 0.62f, 0.48f, 0.12f), Palette::Gold);
    p.Fill(P::Disc(0, -0.28f, 0.12f), Palette::Night);
    p.Fill(P::RoundRect(0, -0.48f, 0.05f, 0.16f, 0.04f), Palette::Night);
}

void DrawCrosshair(P& p) {
    p.Fill(P::Ring(0, 0, 0.70f, 0.80f), Palette::Red);
    p.Fill(P::Segment({0, 0.32f}, {0, 0.96f}, 0.05f), Palette::Red);
    p.Fill(P::Segment({0, -0.32f}, {0, -0.96f}, 0.05f), Palette::Red);
    p.Fill(P::Segment({0.32f, 0}, {0.96f, 0}, 0.05f), Palette::Red);
    p.Fill(P::Segment({-0.32f, 0}, {-0.96f, 0}, 0.05f), Palette::Red);
    p.Fill(P::Disc(0, 0, 0.08f), Palette::Red);
}

void DrawPlus(P& p) {
    p.Fill(P::Segment({-0.55f, 0}, {0.55f, 0}, 0.15f), kWhite);
    p.Fill(P::Segment({0, -0.55f}, {0, 0.55f}, 0.15f), kWhite);
}

// A value without a case gives a canvas with nothing painted on it. A new icon needs a case here
// and in NameOf, and an entry in kAllIcons to be listed and registered.
engine::Image DrawIcon(Icon icon) {
    P p(kIconSize, kIconSize);
    switch (icon) {
        case Icon::Coin: DrawCoin(p); break;
        case Icon::Power: DrawPower(p); break;
        case Icon::Star: DrawStar(p, true); break;
        case Icon::StarEmpty: DrawStar(p, false); break;
        case Icon::Clock: DrawClock(p); break;
        case Icon::Gear: DrawGear(p); break;
        case Icon::Radar: DrawRadar(p); break;
        case Icon::Info: DrawInfo(p); break;
        case Icon::Video: DrawVideo(p); break;
        case Icon::Close: DrawClose(p); break;
        case Icon::Back: DrawBack(p); break;
        case Icon::Check: DrawCheck(p); break;
        case Icon::Lock: DrawLock(p); break;
        case Icon::Crosshair: DrawCrosshair(p); break;
        case Icon::Plus: DrawPlus(p); break;
    }
    return p.Take();
}

// [SECTION] Skyline

// A fixed little generator: the skyline must look the same in every run and on every platform.
class Dice {
public:
    // Needs hi >= lo: with hi = lo - 1 the divisor would be zero. From the starting state,
    // Between(0, 40) gives 17, so the first tower of the skyline begins at x = -17.
    int Between(int lo, int hi) {  // lo ... hi inclusive
        // Unsigned arithmetic wraps in the same way on every platform. The low eight bits are
        // dropped below because they repeat after short periods in a generator of this kind.
        state_ = state_ * 1664525u + 1013904223u;
        return lo + static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
    }
    bool Chance(int percent) { return Between(0, 99) < percent; }

private:
    std::uint32_t state_ = 20240917u;
};

constexpr int kSkylineWidth = 1080;
constexpr int kSkylineHeight = 640;

// Paints one row of towers from left to right. Every draw from dice moves the sequence on, so an
// added, removed or reordered draw changes all that is painted after it. minWidth must be
// positive, or x might not advance.
void DrawTowers(P& p, Dice& dice, int minHeight, int maxHeight, int minWidth, int maxWidth, Color body,
                Color window, int litPercent, bool antennas) {
    for (int x = -dice.Between(0, 40); x < kSkylineWidth;) {
        // Width and height are drawn in separate statements to fix their order; as arguments of
        // one call they could be evaluated in either order.
        const int w = dice.Between(minWidth, maxWidth);
        const int h = dice.Between(minHeight, maxHeight);
        p.FillPixels(x, 0, x + w, h, body);
        // A stepped crown on some towers.
        if (dice.Chance(35)) p.FillPixels(x + w / 4, h, x + w - w / 4, h + dice.Between(12, 30), body);
        // The limits keep windows off the edges: a window ends at least 9 pixels below the roof
        // and 6 before the right wall. A tower 60 wide has columns at 8, 24 and 40.
        for (int wy = 24; wy < h - 18; wy += 22)
            for (int wx = x + 8; wx < x + w - 12; wx += 16)
                if (dice.Chance(litPercent)) {
                    const Color c = dice.Chance(70) ? window : Palette::Orange.WithAlpha(window.a);
                    p.FillPixels(wx, wy, wx + 7, wy + 10, c);
                }
        // Only the tallest towers qualify: with maxHeight 380, those above 290. The mast rises at
        // least 40 above the roof, so it clears a crown of at most 30.
        if (antennas && h > maxHeight - 90) {
            const int ax = x + w / 2;
            const int top = h + dice.Between(40, 80);
            p.FillPixels(ax - 2, h, ax + 2, top, body);
            const float fx = (static_cast<float>(ax) + 0.5f);
            const float fy = static_cast<float>(top) + 4;
            p.Fill(P::Disc(fx, fy, 6), Palette::Red);
        }
        x += w + dice.Between(0, 10);
    }
}

engine::Image DrawSkyline() {
    // The third argument sets the shape coordinates to pixels, so that the Disc of an antenna
    // light and FillPixels share one scale.
    P p(kSkylineWidth, kSkylineHeight, {0, 0, kSkylineWidth, kSkylineHeight});
    Dice dice;
    // The far row comes first, taller and with fainter windows, and the near row covers its lower
    // part. Both use the same dice, so a change to the far row also alters the near one.
    DrawTowers(p, dice, 260, 520, 60, 130, Rgb(0x132B47), Palette::Gold.WithAlpha(0.35f), 22, false);
    DrawTowers(p, dice, 140, 380, 80, 170, Rgb(0x07111F), Palette::Gold.WithAlpha(0.85f), 28, true);
    p.FillPixels(0, 0, kSkylineWidth, 26, Rgb(0x03080F));
    return p.Take();
}

}  // namespace

// These names go into resource paths and into the names given to ShippedPicture, so renaming one
// changes both.
std::string_view NameOf(Icon icon) {
    switch (icon) {
        case Icon::Coin: return "Coin";
        case Icon::Power: return "Power";
        case Icon::Star: return "Star";
        case Icon::StarEmpty: return "StarEmpty";
        case Icon::Clock: return "Clock";
        case Icon::Gear: return "Gear";
        case Icon::Radar: return "Radar";
        case Icon::Info: return "Info";
        case Icon::Video: return "Video";
        case Icon::Close: return "Close";
        case Icon::Back: return "Back";
        case Icon::Check: return "Check";
        case Icon::Lock: return "Lock";
        case Icon::Crosshair: return "Crosshair";
        case Icon::Plus: return "Plus";
    }
    return "Unknown";
}

std::string PicturePath(Icon icon) { return "Picture/UiKit/" + std::string(NameOf(icon)); }

std::shared_ptr<const engine::Image> IconImage(Icon icon) {
    static std::map<Icon, std::shared_ptr<const engine::Image>> drawn;
    // The first request for an icon creates an empty slot, which is filled once and then shared by
    // later calls.
    auto& slot = drawn[icon];
    if (!slot) slot = ShippedPicture("Icon" + std::string(NameOf(icon)), [icon] { return DrawIcon(icon); });
    return slot;
}

std::shared_ptr<const engine::Image> SkylineImage() {
    static const std::shared_ptr<const engine::Image> drawn = ShippedPicture("Skyline", DrawSkyline);
    return drawn;
}

std::vector<PaintedPicture> PaintedPictures() {
    std::vector<PaintedPicture> all;
    // The names must match those used in IconImage and SkylineImage, or a picture would be stored
    // under one name and asked for under another. The lambda copies icon, as the loop variable is
    // gone when it runs.
    for (Icon icon : kAllIcons) all.push_back({"Icon" + std::string(NameOf(icon)), [icon] { return DrawIcon(icon); }});
    all.push_back({"Skyline", DrawSkyline});
    return all;
}

// Read when first shown: start-up does not wait for pictures the first screens do not show.
void RegisterPictures() {
    // The lambda returns the image by value, so the loader gets a copy and the kept picture stays
    // unchanged.
    for (Icon icon : kAllIcons)
        engine::Resources::RegisterPicture(PicturePath(icon), [icon] { return *IconImage(icon); });
    engine::Resources::RegisterPicture(kSkylinePath, [] { return *SkylineImage(); });
}

}  // namespace game::UiKit
