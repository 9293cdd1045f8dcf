// Panel VictoryPanel: a tall frame under the profile bar. At the top the three stars before a
// slowly turning sunburst (`main`), under them the three result boxes (seconds used, hit rate,
// coins credited), then the reward wheel with its pointer, the amount on offer and the stop
// button with its video badge, and at the bottom the next-level button. The coins that fly from
// the stars to the bar's coin counter sit in a holder pinned, like the bar, to the top-left
// corner, so that their landing point (0, -648) is the counter on every screen shape.
//
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Content/VictoryPictures.h"
#include "Content/Templates/ResultTemplates.h"
#include "Content/UiKit.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/Props/WheelSpin.h"
#include "Scripts/UI/CampaignEnd.h"
#include "Scripts/UI/VictoryPanelUI.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

namespace ui = engine::ui;
using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using UI::VictoryPanelUI;

// [SECTION] Layout, in the frame's own units (0 at its centre) unless said otherwise

constexpr Vector2 kFrameSize{920, 1500};
constexpr float kFrameTop = -230;  // below the profile bar
// The frame's centre from the canvas's top-left corner, on the reference canvas.
constexpr Vector2 kFrameCentre{540, kFrameTop - kFrameSize.y * 0.5f};
// The bar's coin counter from the canvas's top-left corner; the coins land there.
constexpr Vector2 kBarCoin{80, -90};

constexpr Vector2 kStarSpots[VictoryPanelUI::kStarCount] = {{-210, 360}, {0, 390}, {210, 360}};
constexpr float kStarSizes[VictoryPanelUI::kStarCount] = {150, 190, 150};
constexpr Vector2 kBoxSize{800, 96};
constexpr float kBoxTops[] = {190, 75, -40};
constexpr Vector2 kWheelCentre{-190, -330};
constexpr float kWheelSize = 360;
constexpr float kLabelRadius = 0.62f;  // of the wheel's radius
constexpr float kOfferX = 220;

// [SECTION] Pictures (VictoryPictures.h)

ui::Image& MakePicture(GameObject& parent, std::string name, std::shared_ptr<const engine::Image> picture,
                       Vector2 position, float size) {
    ui::Image& image = MakeBox(parent, std::move(name), position, {size, size}, Color::white(), 0);
    image.SetPicture(std::move(picture));
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// [SECTION] Parts of the panel

// A gold disc with the video sign, at the corner of a button that plays a rewarded video.
void VideoBadge(GameObject& button, Vector2 at) {
    GameObject& badge = MakeGroup(button, "video", at, {70, 70});
    ui::Image& disc = MakeBox(badge, "disc", {0, 0}, {70, 70}, Palette::Gold, 35);
    disc.shape = ui::ImageShape::Circle;
    disc.raycastTarget = false;
    MakeIcon(badge, "icon", Icon::Video, {0, 0}, 50);
}

// One result box: an icon, its caption on the left, the value (and its unit) on the right.
struct ResultBox {
    ui::RectTransform& box;
    ui::Text& caption;
    ui::Text& value;
};

ResultBox MakeResultBox(GameObject& frame, int index, Icon icon, const char* caption, const char* valueName,
                        const char* unit) {
    ui::Image& box = MakeBox(frame, "boxes" + std::to_string(index), {0, kBoxTops[index]}, kBoxSize,
                             Palette::NightLight, 26);
    box.raycastTarget = false;
    GameObject& at = box.gameObject();
    MakeIcon(at, "icon", icon, {-kBoxSize.x * 0.5f + 56, 0}, 64);
    ui::Text& label = MakeLabel(at, "caption", caption, {-125, 0}, {330, 80},
                                LabelLook{42, Palette::TextDim, ui::TextAnchor::MiddleLeft, false});
    ui::Text& value = MakeLabel(at, valueName, "0", {190, 0}, {260, 80},
                                LabelLook{54, Palette::Gold, ui::TextAnchor::MiddleRight, true});
    MakeLabel(at, "unit", unit, {355, 0}, {70, 80}, LabelLook{38, Palette::TextDim, ui::TextAnchor::MiddleLeft, false});
    return {*box.rectTransform(), label, value};
}

void BuildStars(GameObject& frame, VictoryPanelUI& panel) {
    panel.main = &MakePicture(frame, "main", VictorySunburstImage(), {0, 375}, 470).gameObject();
    for (int i = 0; i < VictoryPanelUI::kStarCount; ++i) {
        MakeIcon(frame, "slot" + std::to_string(i), Icon::StarEmpty, kStarSpots[i], kStarSizes[i]);
        ui::Image& earned = MakeIcon(frame, "star" + std::to_string(i), Icon::Star, kStarSpots[i], kStarSizes[i]);
        earned.gameObject().SetActive(false);
        panel.star[i] = &earned.gameObject();
    }
}

// The coins start on their stars and land on the bar's coin counter.
void BuildCoins(GameObject& root, VictoryPanelUI& panel) {
    GameObject& holder = MakeGroup(root, "coins", {0, 0}, {0, 0});
    const Vector2 holderAt = kBarCoin - VictoryPanelUI::kCoinLanding;
    Pin(holder, Anchor::TopLeft, holderAt);
    for (int i = 0; i < VictoryPanelUI::kStarCount; ++i) {
        const Vector2 home = kFrameCentre + kStarSpots[i] - holderAt;
        GameObject& marker = MakeGroup(holder, "monetTrans" + std::to_string(i), home, {10, 10});
        panel.monetTrans[i] = &ui::RectTransform::Of(marker);
        ui::Image& coin = MakeIcon(holder, "minmoney" + std::to_string(i), Icon::Coin, home, 90);
        coin.gameObject().SetActive(false);
        panel.minmoney[i] = &coin.gameObject();
    }
}

void BuildWheel(GameObject& frame, VictoryPanelUI& panel) {
    ui::Image& disc = MakePicture(frame, "wheel", VictoryWheelImage(), kWheelCentre, kWheelSize);
    auto& wheel = disc.gameObject().AddComponent<WheelSpin>();
    wheel.vpui = &panel;
    // Each band's label turns with it, at the middle of the band.
    int n = 0;
    for (const Sector& sector : WheelSectors()) {
        const float a = (90 - (sector.firstTurned + sector.lastTurned) * 0.5f) * engine::kDeg2Rad;
        const float r = kWheelSize * 0.5f * kLabelRadius;
        const bool onGold = sector.multiplier == 4;
        MakeLabel(disc.gameObject(), "band" + std::to_string(n++), "×" + std::to_string(sector.multiplier),
                  {r * std::cos(a), r * std::sin(a)}, {110, 60},
                  LabelLook{44, onGold ? Palette::NightDeep : Palette::Text, ui::TextAnchor::MiddleCenter, !onGold});
    }
    MakePicture(frame, "pointer", VictoryPointerImage(), kWheelCentre + Vector2{0, kWheelSize * 0.5f}, 72);

    MakeLabel(frame, "offer", "victory.bonus", {kOfferX, -190}, {380, 56}, LabelLook{36, Palette::TextDim});
    MakeIcon(frame, "offerCoin", Icon::Coin, {kOfferX - 140, -270}, 76);
    wheel.moneyText = &MakeLabel(frame, "moneyText", "+0", {kOfferX + 30, -270}, {280, 96},
                                 LabelLook{70, Palette::Gold, ui::TextAnchor::MiddleCenter, true});
    ButtonLook gold;
    gold.style = ButtonStyle::Gold;
    gold.fontSize = 48;
    ui::Button& stop = MakeButton(frame, "stopButton", "victory.stop", {kOfferX, -420}, {360, 130}, gold);
    VideoBadge(stop.gameObject(), {165, 55});
    wheel.stopButton = &stop;
}

// "All levels cleared", over the whole panel: the run's totals and a button to go on.
void BuildCampaignEnd(GameObject& root, VictoryPanelUI& panel) {
    GameObject& moment = MakeGroup(root, "campaignEnd", {0, 0}, {0, 0});
    Fill(moment);
    ui::Image& dim = MakeBox(moment, "backdrop", {0, 0}, {0, 0}, Palette::Dim, 0);
    Fill(dim.gameObject());
    dim.raycastTarget = true;
    Frame frame = MakeFrame(moment, "main", {880, 900}, "campaign.title");
    auto& end = moment.AddComponent<UI::CampaignEnd>();
    MakeIcon(frame.content, "trophy", Icon::Star, {0, 250}, 170);
    const LabelLook line{52, Palette::Text};
    end.stars = &MakeLabel(frame.content, "stars", "", {0, 90}, {760, 80}, LabelLook{56, Palette::Gold});
    end.hitRate = &MakeLabel(frame.content, "hitRate", "", {0, -10}, {760, 80}, line);
    end.time = &MakeLabel(frame.content, "time", "", {0, -110}, {760, 80}, line);
    end.replay = &MakeButton(frame.content, "replay", "campaign.replay", {0, -270}, {520, 130});
    panel.campaignEnd = &end;
    moment.SetActive(false);
}

void BuildVictoryPanel(GameObject& root) {
    MakePanelRoot(root, kSortPanel, Backdrop::Dim);
    Frame frame = MakeFrame(root, "frame", kFrameSize, "victory.title");
    Pin(frame.body, Anchor::Top, {0, kFrameTop});
    GameObject& body = frame.body;
    auto& panel = root.AddComponent<VictoryPanelUI>();

    BuildStars(body, panel);
    ResultBox seconds = MakeResultBox(body, 0, Icon::Clock, "victory.time", "time", "victory.seconds");
    ResultBox rate = MakeResultBox(body, 1, Icon::Crosshair, "victory.hitRate", "hit", "");
    rate.caption.gameObject().SetName("headshots");
    ResultBox coins = MakeResultBox(body, 2, Icon::Coin, "victory.coins", "money", "");
    panel.boxes = {&seconds.box, &rate.box, &coins.box};
    panel.time = &seconds.value;
    panel.headshots = &rate.caption;
    panel.hit = &rate.value;
    panel.hit->SetText("0%");
    panel.money = &coins.value;

    BuildWheel(body, panel);
    panel.nextLevel = &MakeButton(body, "nextLevel", "victory.next", {0, -630}, {520, 120});
    BuildCoins(root, panel);
    BuildCampaignEnd(root, panel);
}

}  // namespace

Color WheelBandColor(int multiplier) {
    switch (multiplier) {
        case 2: return Palette::Orange;
        case 3: return Palette::Red;
        case 4: return Palette::Gold;
        default: return Palette::TealDark;
    }
}

void RegisterVictoryPanelTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::VictoryPanel), BuildVictoryPanel);
}

}  // namespace game
