// Panel RewardPanel, the seven-day sign-in: a frame titled "signIn.title" with days 1 to 6 in two rows
// of three cards and the big seventh day across the width below them, each card showing the day,
// its prize picture and amount. A card's "no" child dims it (every day but the one to claim or
// claimed today); its "claimed" child stamps it with a green check. The claim button sits under
// the cards, the back button in the title bar.
#include <string>

#include "Content/Templates/RewardTemplates.h"
#include "Content/UiKit.h"
#include "Scripts/Managers/SignManager.h"
#include "Scripts/Managers/uifaceName.h"
#include "Scripts/UI/RewardPanelUI.h"
#include "Scripts/UI/LocalizedText.h"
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
constexpr Vector2 kCardSize{280, 330};
constexpr Vector2 kWideCardSize{880, 250};
constexpr float kCardColumns[] = {-300, 0, 300};
constexpr float kCardRows[] = {420, 55};
constexpr float kWideCardY = -265;

const char* NameOf(SignInReward::Kind kind) {
    switch (kind) {
        case SignInReward::Kind::Coins: return "prize.coins";
        case SignInReward::Kind::Power: return "prize.power";
        case SignInReward::Kind::Information: return "prize.information";
        case SignInReward::Kind::Radar: return "prize.radar";
    }
    return "";
}

ui::Image& Picture(GameObject& parent, const char* name, const char* path, Vector2 at, float size) {
    ui::Image& image = MakeBox(parent, name, at, {size, size}, engine::Color::white(), 0);
    if (auto picture = engine::Resources::LoadPicture(path))
        image.SetPicture(std::shared_ptr<const engine::Image>(picture, &picture->image));
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// The two marks over a card, drawn over everything else on it: "no" a dark veil, "claimed" a
// stamp that hides the prize, below the day's title band, under a check and its word.
void MakeMarks(GameObject& card, Vector2 size, float titleBand, Vector2 checkAt, Vector2 wordAt) {
    ui::Image& veil = MakeBox(card, "no", {0, 0}, size, Palette::NightDeep.WithAlpha(0.55f), 24);
    veil.raycastTarget = false;
    GameObject& claimed = MakeGroup(card, "claimed", {0, 0}, size);
    MakeBox(claimed, "cover", {0, -titleBand * 0.5f}, {size.x - 10, size.y - titleBand - 10}, Palette::NightLight, 22)
        .raycastTarget = false;
    ui::Image& disc = MakeBox(claimed, "disc", checkAt, {130, 130}, Palette::Green, 0);
    disc.shape = ui::ImageShape::Circle;
    disc.raycastTarget = false;
    MakeIcon(claimed, "check", Icon::Check, checkAt, 92);
    MakeLabel(claimed, "word", "signIn.claimed", wordAt, {240, 56}, LabelLook{42, Palette::Green});
    claimed.SetActive(false);
}

GameObject& MakeCard(GameObject& parent, int day, Vector2 at) {
    const SignInReward& reward = SignManager::RewardOfDay(day);
    ui::Image& box = MakeBox(parent, "day" + std::to_string(day), at, kCardSize, Palette::NightLight, 24);
    GameObject& card = box.gameObject();
    UI::LocalizedText::Show(MakeLabel(card, "title", "", {0, 128}, {260, 56}, LabelLook{40, Palette::TextDim}), "signIn.day",
                            {std::to_string(day)});
    Picture(card, "picture", reward.picture, {0, 15}, 150);
    MakeLabel(card, "amount", "+" + std::to_string(reward.amount), {0, -85}, {260, 56}, LabelLook{46, Palette::Gold});
    MakeLabel(card, "prize", NameOf(reward.kind), {0, -132}, {260, 40}, LabelLook{30, Palette::TextDim});
    MakeMarks(card, kCardSize, 70, {0, 15}, {0, -100});
    return card;
}

// The last day: wider, with a gold edge, the picture on the left and the words on the right.
GameObject& MakeWideCard(GameObject& parent, int day, Vector2 at) {
    const SignInReward& reward = SignManager::RewardOfDay(day);
    ui::Image& edge = MakeBox(parent, "day" + std::to_string(day), at, kWideCardSize, Palette::Gold, 28);
    GameObject& card = edge.gameObject();
    Fill(MakeBox(card, "inner", {0, 0}, {0, 0}, Palette::NightLight, 24).gameObject(), 5);
    Picture(card, "picture", reward.picture, {-270, 0}, 190);
    UI::LocalizedText::Show(MakeLabel(card, "title", "", {110, 60}, {560, 60}, LabelLook{44, Palette::Gold}),
                            "signIn.bigDay", {std::to_string(day)});
    UI::LocalizedText::Show(MakeLabel(card, "amount", "", {110, -20}, {560, 70}, LabelLook{54, Palette::Text}),
                            "signIn.bigAmount", {std::to_string(reward.amount), NameOf(reward.kind)});
    MakeLabel(card, "hint", "signIn.bigHint", {110, -80}, {560, 44}, LabelLook{30, Palette::TextDim});
    MakeMarks(card, kWideCardSize, 0, {-270, 0}, {110, -20});
    return card;
}

void BuildRewardPanel(GameObject& root) {
    MakePanelRoot(root, kSortPanel, Backdrop::Dim);
    auto& panel = root.AddComponent<RewardPanelUI>();

    Frame frame = MakeFrame(root, "main", kFrameSize, "signIn.title", {0, -40});
    panel.main = &frame.body;

    GameObject& cards = MakeGroup(frame.body, "days", {0, 0}, kFrameSize);
    for (int day = 1; day < SignInData::kCalendarDays; ++day) {
        const Vector2 at{kCardColumns[(day - 1) % 3], kCardRows[(day - 1) / 3]};
        panel.days[day - 1] = &MakeCard(cards, day, at);
    }
    panel.days[SignInData::kCalendarDays - 1] = &MakeWideCard(cards, SignInData::kCalendarDays, {0, kWideCardY});

    ButtonLook claim;
    claim.fontSize = 60;
    claim.icon = Icon::Check;
    panel.claim = &MakeButton(frame.body, "claim", "signIn.claim", {0, -520}, {560, 150}, claim);
    MakeLabel(frame.body, "rule", "signIn.rule", {0, -650}, {900, 50},
              LabelLook{32, Palette::TextDim});

    panel.back = &MakeIconButton(frame.body, "back", Icon::Close, {kFrameSize.x * 0.5f - 75, kFrameSize.y * 0.5f - 66},
                                 96, ButtonStyle::Secondary);
}

}  // namespace

void RegisterRewardPanelTemplate() {
    engine::Resources::RegisterTemplate(Manager::TemplatePathOf(Manager::uifaceName::RewardPanel), BuildRewardPanel);
}

}  // namespace game
