/*
 * Builds a simulated full-screen ad from UI objects and runs it until it ends. Both public calls
 * go through Present, which closes an ad still showing, creates the overlay root, adds an
 * AdOverlayScreen to it and has MakeAdCard fill in the card. From then on the component's Update
 * animates the ad and, for a rewarded one, counts down. The countdown, the close button and
 * removal from outside all end in Report, which passes on one result at most. Times come from the
 * unscaled clock, so the time scale does not affect them.
 */
#include "Desktop/AdOverlayPresenter.h"

#include <cmath>
#include <string>

#include "Content/UiKit.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

namespace ui = engine::ui;
using namespace UiKit;
using engine::GameObject;
using engine::Vector2;

constexpr float kCardWidth = 900;
constexpr float kShineTravel = kCardWidth - 160;  // the sweep stays inside the card

// The ad on screen: it animates, counts down and reports its end once, then removes itself.
class AdOverlayScreen : public engine::Component {
public:
    double seconds = 0;  // 0: an interstitial, no countdown
    double startTime = 0;
    std::function<void(bool)> closed;
    engine::Handle<ui::Text> countdown;
    engine::Handle<ui::Slider> progress;
    engine::Handle<ui::Image> card;
    engine::Handle<GameObject> product;
    engine::Handle<ui::RectTransform> shine;

    void Update() override {
        const double elapsed = engine::Time::unscaledTime() - startTime;
        Animate(static_cast<float>(elapsed));
        if (seconds <= 0) return;
        const double left = seconds - elapsed;
        // The small tolerance ends the ad when rounding leaves a sliver of time, which ceil would
        // show as one more second.
        if (left <= 1e-6) {
            Finish(true);
            return;
        }
        // Rounds up, so 4.2 s left reads 5 and the last second reads 1, never 0.
        if (countdown) countdown->SetText(std::to_string(static_cast<int>(std::ceil(left))) + " 秒后获得奖励");
        if (progress) progress->SetValueWithoutNotify(static_cast<float>(elapsed / seconds));
    }

    // Removed by anything but its own end (its run ending, say): the ad was not watched.
    void OnDestroy() override { Report(false); }

    void Close() {
        // Uses the same tolerance as Update, so a press at the very end counts as watched. With
        // seconds 0 this is false, a value the interstitial's wrapper drops.
        const bool countdownOver = seconds > 0 && engine::Time::unscaledTime() - startTime >= seconds - 1e-6;
        Finish(countdownOver);
    }

private:
    void Animate(float t) {
        if (product) {
            const float bob = std::sin(t * 3.2f) * 22;
            const float pulse = 1 + 0.06f * std::sin(t * 6.4f);
            // The 200 is the height MakeAdCard gives the product; if the two differ, it jumps when
            // the animation starts.
            ui::RectTransform::Of(*product).SetAnchoredPosition({0, 200 + bob});
            product->transform().SetLocalScale({pulse, pulse, 1});
            product->transform().SetLocalEulerAngles({0, 0, std::sin(t * 1.6f) * 8});
        }
        if (card) {
            const float mix = 0.5f + 0.5f * std::sin(t * 1.3f);
            card->SetColor(engine::Color::Lerp(Palette::TealDark, Palette::OrangeDark, mix));
        }
        if (shine) {
            // Runs from -370 to just under 370 and starts over: at t = 2 s, 1400 mod 740 is 660,
            // so x is 290.
            const float x = std::fmod(t * 700, kShineTravel) - kShineTravel * 0.5f;
            shine->SetAnchoredPosition({x, 0});
        }
    }

    // Reports before destroying: OnDestroy then finds the callback gone, and its false cannot
    // replace a true result.
    void Finish(bool watched) {
        Report(watched);
        engine::GameObject::Destroy(&gameObject());
    }

    void Report(bool watched) {
        if (!closed) return;
        // Empties the field before the call, so a callback that leads back here is not run twice.
        // The explicit nullptr is needed because a moved-from std::function may still hold
        // something.
        auto report = std::move(closed);
        closed = nullptr;
        report(watched);
    }
};

// The simulated ad itself: a product over a card whose colour drifts, with a light sweeping
// across it, a call to action that does nothing, and the "ad" mark.
void MakeAdCard(GameObject& root, AdOverlayScreen& screen) {
    ui::Image& card = MakeBox(root, "card", {0, 40}, {kCardWidth, 1180}, Palette::TealDark, 48);
    screen.card = &card;
    ui::RectTransform& shine = ui::RectTransform::Create("shine", card.gameObject());
    // Anchored along the card's full height, so the -96 below makes the strip 1180 - 96 = 1084
    // tall.
    shine.SetAnchors({0.5f, 0}, {0.5f, 1});
    shine.SetSizeDelta({120, -96});
    ui::Image& light = shine.gameObject().AddComponent<ui::Image>();
    light.SetColor(engine::Color::white().WithAlpha(0.08f));
    light.raycastTarget = false;
    screen.shine = &shine;

    GameObject& product = MakeGroup(card.gameObject(), "product", {0, 200}, {420, 420});
    ui::Image& glow = MakeBox(product, "glow", {0, 0}, {420, 420}, Palette::Gold.WithAlpha(0.18f), 0);
    glow.shape = ui::ImageShape::Circle;
    MakeIcon(product, "scope", Icon::Crosshair, {0, 0}, 320);
    screen.product = &product;

    MakeLabel(card.gameObject(), "brand", "超能狙击镜 X9", {0, -120}, {860, 110}, LabelLook{80, Palette::Gold});
    MakeLabel(card.gameObject(), "tagline", "一枪一个外星人！限时免费体验", {0, -220}, {860, 70},
              LabelLook{42, Palette::Text});
    ui::Image& action = MakeBox(card.gameObject(), "action", {0, -400}, {520, 130}, Palette::Orange, 40);
    action.raycastTarget = false;
    MakeLabel(action.gameObject(), "label", "立即体验", {0, 0}, {520, 130}, LabelLook{52, Palette::Text});
    // The ad mark in the card's corner, as real ads carry.
    ui::Image& mark = MakeBox(card.gameObject(), "adMark", {0, 0}, {110, 56}, Palette::Shadow, 14);
    Pin(mark.gameObject(), Anchor::TopLeft, {24, -24});
    MakeLabel(mark.gameObject(), "label", "广告", {0, 0}, {110, 56}, LabelLook{32, Palette::TextDim});
}

}  // namespace

void AdOverlayPresenter::PresentRewarded(double seconds, std::function<void(bool)> closed) {
    // Present takes 0 for an interstitial, so a zero or negative length becomes 0.01 s and still
    // ends by itself as watched.
    Present(seconds > 0 ? seconds : 0.01, std::move(closed));
}

void AdOverlayPresenter::PresentInterstitial(std::function<void()> closed) {
    Present(0, [closed = std::move(closed)](bool) {
        if (closed) closed();
    });
}

void AdOverlayPresenter::Present(double seconds, std::function<void(bool)> closed) {
    if (!engine::Engine::CurrentOrNull()) {
        engine::Debug::Log("ADS: no running engine to show the ad on; it counts as closed at once");
        if (closed) closed(false);
        return;
    }
    // Closing through the component runs the old ad's callback now, before the new overlay is
    // built.
    if (GameObject* old = overlay_.Get()) {
        if (auto* screen = old->GetComponent<AdOverlayScreen>())
            screen->Close();
        else
            GameObject::Destroy(old);
    }

    GameObject& root = GameObject::Create(kOverlayName);
    // A scene load would otherwise remove the overlay, and OnDestroy would report the ad
    // unwatched.
    GameObject::DontDestroyOnLoad(root);
    MakePanelRoot(root, kSortOrder, Backdrop::Clear);
    ui::Image& screenBack = MakeBox(root, "screen", {0, 0}, {0, 0}, Palette::NightDeep, 0);
    Fill(screenBack.gameObject());
    screenBack.raycastTarget = false;

    auto& screen = root.AddComponent<AdOverlayScreen>();
    screen.seconds = seconds;
    screen.startTime = engine::Time::unscaledTime();
    screen.closed = std::move(closed);
    MakeAdCard(root, screen);

    GameObject& top = MakeGroup(root, "top", {0, 0}, {1080, 140});
    Pin(top, Anchor::Top, {0, -30});
    ui::Text& countdown = MakeLabel(top, "countdown", seconds > 0 ? "" : "广告", {0, 0}, {640, 100},
                                    LabelLook{44, Palette::Text});
    if (seconds > 0) countdown.SetText(std::to_string(static_cast<int>(std::ceil(seconds))) + " 秒后获得奖励");
    screen.countdown = &countdown;
    ui::Button& close = MakeIconButton(root, "close", Icon::Close, {0, 0}, 110, ButtonStyle::Dark);
    Pin(close.gameObject(), Anchor::TopRight, {-36, -40});
    // A handle rather than a plain pointer lets a late press find the screen gone and do nothing.
    engine::Handle<AdOverlayScreen> owner(&screen);
    close.onClick.AddListener([owner] {
        if (owner) owner->Close();
    });

    // AutoplayBot tells a rewarded ad from an interstitial by the "progress" child, so keep that
    // name and create it only here.
    if (seconds > 0) {
        ui::Slider& bar = MakeProgressBar(root, "progress", {0, 0}, {900, 30}, Palette::Gold, 1);
        Pin(bar.gameObject(), Anchor::Bottom, {0, 110});
        screen.progress = &bar;
        MakeLabel(root, "note", "看完视频即可领取奖励，提前关闭将无法获得", {0, -880}, {1000, 60},
                  LabelLook{34, Palette::TextDim});
    }
    overlay_ = &root;
}

}  // namespace game
