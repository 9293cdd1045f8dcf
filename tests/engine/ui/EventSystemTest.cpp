/*
 * Sends mouse and touch input through the event system and checks which button, if any, is
 * clicked, selected or tinted. Tests either use the MouseDown, MouseUp and Click helpers or, where
 * the frame boundary matters, inject raw input and step the engine themselves. Two buttons lie
 * side by side on one canvas and count into separate counters, so a click that lands on the wrong
 * one shows up. Further canvases and siblings are stacked over them to check who takes a press.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

// The counters are handed to the buttons by address, so they live in the fixture. Positions are
// button centres: a covers x 200 to 400 and b 600 to 800, both y 450 to 550, and nowhere hits
// neither.
class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        canvas = &MakeCanvas("menu");
        a = &MakeButton(*canvas, "a", {300, 500}, {200, 100}, &clicksA);
        b = &MakeButton(*canvas, "b", {700, 500}, {200, 100}, &clicksB);
    }
    GameObject* canvas = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    int clicksA = 0, clicksB = 0;
    const Vector2 onA{300, 500}, onB{700, 500}, nowhere{100, 1800};
};

TEST_F(EventSystemTest, ClickHappensOnReleaseOverThePressedButton) {
    MouseDown(onA);
    EXPECT_EQ(clicksA, 0);
    MouseUp(onA);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(EventSystemTest, ReleaseOverAnotherButtonOrNothingClicksNothing) {
    MouseDown(onA);
    MouseUp(onB);
    MouseDown(onA);
    MouseUp(nowhere);
    // The reverse case: a press that began on nothing must not turn into a click because it ends
    // over a button.
    MouseDown(nowhere);
    MouseUp(onA);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(EventSystemTest, DraggingOffAndBackBeforeReleasingStillClicks) {
    MouseDown(onA);
    Input::InjectMouseMove(onB);
    engine.Step();
    // Leaving the button drops its pressed look but not the press itself, which is why coming back
    // and releasing still clicks.
    EXPECT_FALSE(a->isPressed());
    Input::InjectMouseMove(onA);
    engine.Step();
    EXPECT_TRUE(a->isPressed());
    MouseUp(onA);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, TapWithinOneFrameClicksOnce) {
    // Press and release are both queued before any frame runs, so reading just the final button
    // state would miss the tap. The extra frames show that the click is not repeated.
    Input::InjectMouseButton(0, true, onA);
    Input::InjectMouseButton(0, false, onA);
    engine.RunFrames(3);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, TouchTapClicksAndTouchReleasedElsewhereDoesNot) {
    Input::InjectTouch(1, TouchPhase::Began, onB);
    Input::InjectTouch(1, TouchPhase::Ended, onB);
    engine.RunFrames(2);
    EXPECT_EQ(clicksB, 1);
    Input::InjectTouch(2, TouchPhase::Began, onB);
    // The step puts the start of the touch in a frame of its own, so the move and the end reach a
    // press already in progress on b.
    engine.Step();
    Input::InjectTouch(2, TouchPhase::Moved, onA);
    Input::InjectTouch(2, TouchPhase::Ended, onA);
    engine.RunFrames(2);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(EventSystemTest, MouseReleasedWhileTouchesAreReadLeavesNoButtonStuckPressed) {
    MouseDown(onA);
    Input::InjectTouch(1, TouchPhase::Began, nowhere);
    Input::InjectMouseButton(0, false, onA);
    engine.Step();  // touches win this frame: the mouse release is not seen
    Input::InjectTouch(1, TouchPhase::Ended, nowhere);
    // With the touch gone the mouse is read again and is already up. The press left on a must then
    // be dropped as cancelled, not completed as a click.
    engine.RunFrames(2);
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(clicksA, 0);
}

TEST_F(EventSystemTest, CanceledTouchClicksNothing) {
    Input::InjectTouch(1, TouchPhase::Began, onA);
    engine.Step();
    // Cancelled over the very button it began on, where Ended would have clicked.
    Input::InjectTouch(1, TouchPhase::Canceled, onA);
    engine.RunFrames(2);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(EventSystemTest, NotInteractableButtonNeitherClicksNorPassesThePressOn) {
    // A parent button behind the disabled one must not receive its press either.
    int parentClicks = 0;
    Button& parent = MakeButton(*canvas, "parent", {540, 1200}, {600, 400}, &parentClicks);
    // The child's centre lies inside the parent, so the parent would be the next candidate if the
    // press were passed on. The child reuses clicksA, since button a is not pressed here.
    Button& child = MakeButton(parent.gameObject(), "child", {300, 200}, {100, 100}, &clicksA);
    child.SetInteractable(false);
    const Vector2 onChild = child.GetComponent<RectTransform>()->ScreenRect().center();
    Click(onChild);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(parentClicks, 0);
    // A refused press selects neither the child nor its parent.
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
    child.SetInteractable(true);
    Click(onChild);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, TurningInteractableOffDuringAPressCancelsTheClick) {
    MouseDown(onA);
    a->SetInteractable(false);
    // The release is over the button the press began on, so the lost interactable state is the one
    // thing that can stop this click.
    MouseUp(onA);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(EventSystemTest, PressedTintShowsWhilePressedAndDisabledTintWhileNotInteractable) {
    Image& look = *a->GetComponent<Image>();
    EXPECT_EQ(look.drawColor(), Color::white());
    MouseDown(onA);
    // The tint multiplies the image colour, and with a white image the drawn colour equals the
    // tint itself.
    EXPECT_EQ(look.drawColor(), a->pressedColor);
    EXPECT_EQ(look.color(), Color::white());  // the game's colour is not overwritten
    MouseUp(onA);
    EXPECT_EQ(look.drawColor(), Color::white());
    a->SetInteractable(false);
    EXPECT_EQ(look.drawColor(), a->disabledColor);
}

TEST_F(EventSystemTest, SelectedObjectIsSetOnPressDownAndClearedByAPressOnNothing) {
    // Records what Update sees during a frame, which a check made after the frame could not tell
    // apart from a selection set too late.
    struct Probe : Component {
        GameObject* seen = nullptr;
        void Update() override { seen = EventSystem::current().currentSelectedGameObject(); }
    };
    Probe& probe = GameObject::Create("probe").AddComponent<Probe>();
    MouseDown(onB);
    // Updates of the press frame already see it: the drag code asks on that frame.
    EXPECT_EQ(probe.seen, &b->gameObject());
    // Letting go elsewhere keeps the selection; it takes a new press on nothing to clear it.
    MouseUp(nowhere);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), &b->gameObject());
    Click(nowhere);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, LaterSiblingIsOnTopAndTakesThePress) {
    int topClicks = 0;
    // The cover is smaller than a but lies over its centre, so onA hits both and the order of
    // siblings decides.
    MakeButton(*canvas, "cover", {300, 500}, {50, 50}, &topClicks);
    Click(onA);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(EventSystemTest, ModalPanelOnAHigherCanvasBlocksPressesBelow) {
    GameObject& modal = MakeCanvas("modal", 10);
    // The shade spans the whole 1080x1920 canvas, so a press anywhere meets it before the menu.
    // The ok button is its child and therefore still on top of it.
    Image& blocker = MakeImage(modal, "shade", {540, 960}, {1080, 1920});
    blocker.SetColor(Color::clear());  // invisible still blocks
    int okClicks = 0;
    MakeButton(blocker.gameObject(), "ok", {540, 960}, {300, 120}, &okClicks);
    Click(onA);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(EventSystem::current().RaycastTopmost(onA), &blocker);
    Click({540, 960});
    EXPECT_EQ(okClicks, 1);

    modal.SetActive(false);
    Click(onA);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, CanvasSortOrderWinsOverHierarchyOrder) {
    // Created later but with a lower order: the menu stays on top.
    GameObject& late = MakeCanvas("late", -5);
    int lateClicks = 0;
    MakeButton(late, "under", {300, 500}, {200, 100}, &lateClicks);
    Click(onA);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(lateClicks, 0);
    // The order is changed on a live canvas and must count for the very next click, with no
    // rebuilding of the hierarchy.
    canvas->GetComponent<Canvas>()->sortOrder = -10;
    Click(onA);
    EXPECT_EQ(lateClicks, 1);
    // Equal orders: the later canvas in the hierarchy is on top.
    canvas->GetComponent<Canvas>()->sortOrder = -5;
    Click(onA);
    EXPECT_EQ(lateClicks, 2);
    EXPECT_EQ(clicksA, 1);
}

// All three images are later siblings that cover a completely, so any one of them would swallow
// the press if its switch were ignored.
TEST_F(EventSystemTest, NonRaycastTargetsAndInactiveObjectsLetPressesThrough) {
    Image& overlay = MakeImage(*canvas, "overlay", {300, 500}, {400, 400});
    overlay.raycastTarget = false;
    Image& hidden = MakeImage(*canvas, "hidden", {300, 500}, {400, 400});
    hidden.gameObject().SetActive(false);
    Image& off = MakeImage(*canvas, "off", {300, 500}, {400, 400});
    off.SetEnabled(false);
    Click(onA);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, LabelOnAButtonPassesThePressToTheButton) {
    RectTransform& labelRect = RectTransform::Create("label", a->gameObject());
    // The stretched label covers the whole button, so there is no bare spot of a left for the
    // press to hit.
    labelRect.Stretch();
    labelRect.gameObject().AddComponent<Text>().SetText("开始");
    Click(onA);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, ButtonDestroyedDuringAPressIsNotClicked) {
    MouseDown(onA);
    GameObject::Destroy(&a->gameObject());
    // The step lets the destruction take effect while the press is still held. The pointer a must
    // not be used after this, and the event system must not reach the dead button on release.
    engine.Step();
    MouseUp(onA);
    EXPECT_EQ(clicksA, 0);
}

// The counting listener from MakeButton adds 1 and the last one adds 10, so 11 proves that both
// ran around the one that throws. The capture has to exist before the click to receive the
// message.
TEST_F(EventSystemTest, ListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    ScopedLogCapture log;
    a->onClick.AddListener([] { throw std::runtime_error("boom"); });
    a->onClick.AddListener([this] { clicksA += 10; });
    Click(onA);
    EXPECT_EQ(clicksA, 11);
    EXPECT_TRUE(log->Contains("boom"));
}

TEST_F(EventSystemTest, RemoveAllListenersWhileClickingTakesEffectNextClick) {
    // The listener empties the list it is being called from, so the running call must survive that
    // change. The second click finds no listeners and the count stays at 1.
    a->onClick.AddListener([this] { a->onClick.RemoveAllListeners(); });
    Click(onA);
    EXPECT_EQ(clicksA, 1);
    Click(onA);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, PressesFollowTheButtonWhenTheScreenChanges) {
    Screen::SetResolution(540, 960);
    // At half scale a covers x 100 to 200 and y 225 to 275, so (300, 500) misses it and (150, 250)
    // is its new centre.
    Click(onA);  // now lies outside the shrunken button
    EXPECT_EQ(clicksA, 0);
    Click(onA * 0.5f);
    EXPECT_EQ(clicksA, 1);
}

}  // namespace
}  // namespace engine::ui::test
