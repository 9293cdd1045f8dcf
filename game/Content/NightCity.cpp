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

}  // namespace

void MakeNightCity(engine::GameObject& parent) {
    Layer(parent, "sky", NightDeep);
    // The city's glow on the low sky: thin layers stacked from the ground up, denser low down,
    // make a smooth gradient without a gradient picture.
    constexpr int kGlowLayers = 24;
    for (int i = 1; i <= kGlowLayers; ++i) {
        const float top = 0.62f * static_cast<float>(i) / kGlowLayers;
        ui::Image& glow = Layer(parent, "glow", UiKit::Palette::TealDark.WithAlpha(0.042f));
        glow.rectTransform()->SetAnchors({0, 0}, {1, top});
        glow.rectTransform()->SetOffsets({0, 0}, {0, 0});
        if (i <= kGlowLayers / 2) {
            ui::Image& warm = Layer(parent, "haze", UiKit::Palette::Orange.WithAlpha(0.011f));
            warm.rectTransform()->SetAnchors({0, 0}, {1, top});
            warm.rectTransform()->SetOffsets({0, 0}, {0, 0});
        }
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
