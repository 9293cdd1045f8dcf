// Panel TurntablePanel, the lucky wheel: a frame titled "wheel.title" around the wheel, whose six
// sectors carry the prize picture and amount of their code, a gold pointer at the top, the spin
// button with its video badge and the back button in the title bar.
//
// The prize icons fly from a holder whose children's anchored space puts the fixed flight
// targets, (494, 1202) for coins and (-228, 1202) for power, on the profile bar's coin and power
// icons. The bar shows power to the right of the coins while the targets lie the other way
// round, so the holder is mirrored left to right; the coin and the star look the same mirrored.
#include <cmath>
#include <string>

#include "Content/RewardPictures.h"
#include "Content/Templates/RewardTemplates.h"
#include "Content/UiKit.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/UI/TurntableUI.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

namespace ui = engine::ui;
using namespace UiKit;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kFrameSize{1000, 1500};
constexpr Vector2 kFrameAt{0, -40};
constexpr Vector2 kWheelAt{0, 120};  // in the frame
constexpr float kWheelSize = 800;
constexpr float kSectorContentRadius = 255;

// The profile bar's icon centres, from the screen's top-left corner (see the Start panel).
constexpr Vector2 kBarCoinIcon{80, -90};
constexpr Vector2 kBarPowerIcon{443, -90};

// Scale and place of the icon holder that map the two flight targets onto the bar's icons.
constexpr float kHolderScaleX =
    (kBarCoinIcon.x - kBarPowerIcon.x) / (TurntableUI::kCoinTarget.x - TurntableUI::kPowerTarget.x);
constexpr float kHolderScale = kHolderScaleX < 0 ? -kHolderScaleX : kHolderScaleX;
constexpr Vector2 kHolderAt{kBarCoinIcon.x - kHolderScaleX * TurntableUI::kCoinTarget.x,
                            kBarCoinIcon.y - kHolderScale * TurntableUI::kCoinTarget.y};

ui::Image& Picture(GameObject& parent, const char* name, std::shared_ptr<const engine::Image> image, Vector2 at,
                   Vector2 size) {
    ui::Image& picture = MakeBox(parent, name, at, size, engine::Color::white(), 0);
    picture.SetPicture(std::move(image));
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    return picture;
}

// Sector i's picture and amount, upright when the sector is under the pointer.
void MakeSectorContent(GameObject& wheel, int sector, int code) {
    const float degrees = 360.0f / 6 * static_cast<float>(sector);
    const float radians = (90 + degrees) * engine::kDeg2Rad;
    GameObject& content = MakeGroup(wheel, "sector" + std::to_string(sector),
                                    {kSectorContentRadius * std::cos(radians), kSectorContentRadius * std::sin(radians)},
                                    {220, 260});
    content.transform().SetLocalEulerAngles({0, 0, degrees});
    if (const char* path = TurntableUI::PictureOf(code)) {
        if (auto picture = engine::Resources::LoadPicture(path))
            Picture(content, "picture", std::shared_ptr<const engine::Image>(picture, &picture->image), {0, 30},
                    {150, 150});
    }
    ui::Text& amount = MakeLabel(content, "amount", "+" + std::to_string(code), {0, -75}, {220, 64},
                                 LabelLook{52, Palette::Text});
    amount.effect = ui::TextEffect::Outline;
    amount.effectColor = Palette::NightDeep.WithAlpha(0.8f);
}

void MakeWheel(GameObject& frame, TurntableUI& table) {
    GameObject& stand = MakeGroup(frame, "wheel", kWheelAt, {kWheelSize, kWheelSize});
    ui::Image& glow = MakeBox(stand, "glow", {0, 0}, {kWheelSize + 60, kWheelSize + 60}, Palette::Gold.WithAlpha(0.15f));
    glow.shape = ui::ImageShape::Circle;
    glow.raycastTarget = false;

    ui::Image& face = Picture(stand, "wheelTransform", WheelFaceImage(), {0, 0}, {kWheelSize, kWheelSize});
    for (int sector = 0; sector < static_cast<int>(table.Id.size()); ++sector)
        MakeSectorContent(face.gameObject(), sector, table.Id[sector]);
    table.wheelTransform = &face.gameObject().transform();

    Picture(stand, "pointer", WheelPointerImage(), {0, kWheelSize * 0.5f - 10}, {110, 138});
}

void BuildTurntablePanel(GameObject& root) {
    MakePanelRoot(root, kSortPanel, Backdrop::Dim);
    auto& table = root.AddComponent<TurntableUI>();

    Frame frame = MakeFrame(root, "main", kFrameSize, "wheel.title", kFrameAt);
    table.main = &frame.body;
    MakeWheel(frame.body, table);

    MakeLabel(frame.body, "rule", "wheel.rule", {0, -345}, {900, 50}, LabelLook{34, Palette::TextDim});
    ButtonLook spin;
    spin.fontSize = 64;
    spin.icon = Icon::Video;
    table.spin = &MakeButton(frame.body, "spin", "wheel.spin", {0, -500}, {560, 160}, spin);
    table.back = &MakeIconButton(frame.body, "back", Icon::Close, {kFrameSize.x * 0.5f - 75, kFrameSize.y * 0.5f - 66},
                                 96, ButtonStyle::Secondary);

    // Over the frame, unscaled by its opening animation.
    GameObject& holder = MakeGroup(root, "singTra", {0, 0}, {0, 0});
    Pin(holder, Anchor::TopLeft, kHolderAt);
    holder.transform().SetLocalScale({kHolderScaleX, kHolderScale, 1});
    table.singTra = &holder.transform();
}

}  // namespace

void RegisterTurntablePanelTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::TurntablePanel),
                                        BuildTurntablePanel);
}

}  // namespace game
