#include "Content/NightCity.h"

#include "Content/UiKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

namespace ui = engine::ui;
using UiKit::Palette::NightDeep;

// Where the stars stand, in canvas units from the top-left, with their size: fixed, so the sky
// is the same at every visit.
constexpr struct {
    float x, y, size;
} kStars[] = {{80, 160, 6},   {210, 90, 4},   {330, 260, 5},  {470, 120, 7},  {610, 210, 4},  {720, 70, 5},
              {170, 380, 4},  {520, 340, 5},  {960, 300, 6},  {1010, 140, 4}, {400, 480, 3},  {660, 450, 4},
              {60, 560, 5},   {880, 520, 3},  {290, 640, 4},  {760, 620, 5},  {120, 760, 3},  {560, 720, 4},
              {990, 700, 4},  {420, 860, 3},  {240, 930, 4},  {840, 880, 3}};

ui::Image& Layer(engine::GameObject& parent, const char* name, engine::Color color) {
    ui::RectTransform& rect = ui::RectTransform::Create(name, parent);
    rect.Stretch();
    ui::Image& image = rect.gameObject().AddComponent<ui::Image>();
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

// The city's glow on the low sky: 24 thin teal layers stacked from the ground up (and warm haze
// in the lower half of them), denser low down, seen as a stepped gradient. Each step is drawn as
// one opaque band of the colour the layers blend to there, so the sky costs one screen of fill
// instead of a dozen, which a software rasteriser feels in every menu frame.
constexpr int kGlowLayers = 24;
constexpr float kGlowTop = 0.62f;  // of the screen's height, where the highest layer ends
constexpr float kGlowAlpha = 0.042f, kHazeAlpha = 0.011f;

engine::Color Blend(engine::Color under, engine::Color over, float alpha) {
    return {under.r + (over.r - under.r) * alpha, under.g + (over.g - under.g) * alpha,
            under.b + (over.b - under.b) * alpha, 1};
}

// The colour of band `band` (1: the lowest), which layers band ... kGlowLayers cover, painted in
// the order they were stacked: each glow layer, then its haze for the lower half.
engine::Color BandColor(int band) {
    engine::Color c = NightDeep;
    for (int layer = band; layer <= kGlowLayers; ++layer) {
        c = Blend(c, UiKit::Palette::TealDark, kGlowAlpha);
        if (layer <= kGlowLayers / 2) c = Blend(c, UiKit::Palette::Orange, kHazeAlpha);
    }
    return c;
}

}  // namespace

void MakeNightCity(engine::GameObject& parent) {
    Layer(parent, "sky", NightDeep);
    for (int band = 1; band <= kGlowLayers; ++band) {
        ui::Image& glow = Layer(parent, "glow", BandColor(band));
        glow.rectTransform()->SetAnchors({0, kGlowTop * (band - 1) / kGlowLayers}, {1, kGlowTop * band / kGlowLayers});
        glow.rectTransform()->SetOffsets({0, 0}, {0, 0});
    }

    engine::GameObject& stars = UiKit::MakeGroup(parent, "stars", {0, 0}, {0, 0});
    UiKit::Fill(stars);
    for (const auto& s : kStars) {
        ui::Image& star = UiKit::MakeBox(stars, "star", {0, 0}, {s.size, s.size}, engine::Color::white().WithAlpha(0.75f));
        star.shape = ui::ImageShape::Circle;
        star.raycastTarget = false;
        UiKit::Pin(star.gameObject(), UiKit::Anchor::TopLeft, {s.x, -s.y});
    }

    for (float haloSize : {380.0f, 300.0f, 230.0f}) {
        ui::Image& halo = UiKit::MakeBox(parent, "moonHalo", {0, 0}, {haloSize, haloSize}, UiKit::Rgb(0xFFF3D6, 0.05f));
        halo.shape = ui::ImageShape::Circle;
        halo.raycastTarget = false;
        UiKit::Pin(halo.gameObject(), UiKit::Anchor::TopRight, {-210 + haloSize * 0.5f, -300 + haloSize * 0.5f});
    }
    ui::Image& moon = UiKit::MakeBox(parent, "moon", {0, 0}, {150, 150}, UiKit::Rgb(0xFFF3D6, 0.92f));
    moon.shape = ui::ImageShape::Circle;
    moon.raycastTarget = false;
    UiKit::Pin(moon.gameObject(), UiKit::Anchor::TopRight, {-135, -225});

    ui::Image& skyline = UiKit::MakeBox(parent, "skyline", {0, 0}, {1080, 640}, engine::Color::white(), 0);
    skyline.SetPicture(UiKit::SkylineImage());
    skyline.raycastTarget = false;
    ui::RectTransform& rect = *skyline.rectTransform();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 640});
}

}  // namespace game
