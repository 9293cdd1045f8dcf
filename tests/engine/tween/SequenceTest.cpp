/*
 * Plays sequences on an engine and checks step order, start values, loops, destroyed targets and
 * kills. The tests build a sequence, advance the engine by frames, then read the fake rect, a
 * counter or the event log. A frame is 1/60 s, so a 0.5 s step takes 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

#if __has_include("engine/ui/RectTransform.h")
#include "engine/ui/RectTransform.h"
// Where the UI header exists, the build itself checks that the real type fits; the tests below run
// on FakeRect.
static_assert(engine::AnchoredRect<engine::ui::RectTransform>, "the anchored-position tweens must accept the UI rect transform");
#endif

using namespace engine;

namespace {

// Stands in for the UI layer's rect transform: the tweens only need its anchored position.
class FakeRect : public Component {
public:
    Vector2 anchoredPosition() const { return position; }
    void SetAnchoredPosition(Vector2 p) { position = p; }
    // Public so that tests can read it and also move it behind a tween's back.
    Vector2 position{10, 20};
};

class SequenceTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the engine exists before the object and its
    // component are created.
    Engine engine;
    // go and rect are references to engine objects, so neither may be used once the object has
    // been destroyed.
    GameObject& go = GameObject::Create("box");
    FakeRect& rect = go.AddComponent<FakeRect>();
    std::vector<std::string> events;
    // The setter does nothing because only the completion matters: it logs the name and frame, as
    // in "a@30". The name is captured by value since the action runs long after this call returns.
    Tween Mark(float duration, std::string name) {
        return Tweens::FloatTo(0, 1, duration, [](float) {}).OnComplete([this, name] {
            events.push_back(name + "@" + std::to_string(engine.frameCount()));
        });
    }
};

TEST_F(SequenceTest, StepsRunInOrderAtTheirTimes) {
    int completions = 0;
    // "joined" starts together with "a" and ends first, at frame 15, without moving "b", which
    // waits for "a" at frame 30. Then 15 frames of "b" and 30 of interval put the callback at
    // frame 75.
    Sequence::Create()
        .Append(Mark(0.5f, "a"))
        .Join(Mark(0.25f, "joined"))
        .Append(Mark(0.25f, "b"))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("call@" + std::to_string(engine.frameCount())); })
        .OnComplete([&] { ++completions; });
    engine.RunFrames(120);
    EXPECT_EQ(events, (std::vector<std::string>{"joined@15", "a@30", "b@45", "call@75"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, EachTweenStartsFromTheValueLeftByTheOneBefore) {
    Sequence::Create()
        .Append(Tweens::AnchorPosTo(rect, {100, 100}, 0.5f))
        .Append(Tweens::AnchorPosYTo(rect, -50, 0.5f).SetEase(Ease::Linear));
    engine.RunFrames(30);  // the first ends; the second starts in the same frame
    EXPECT_EQ(rect.position.x, 100);
    EXPECT_NEAR(rect.position.y, 100, 1e-3);
    rect.position.x = 7;  // y tweens leave x to others
    engine.RunFrames(15);
    // Half way from 100 to -50 is 25. Had the start been read when the sequence was built, at y =
    // 20, this would be -15.
    EXPECT_NEAR(rect.position.y, 25, 1e-3);
    EXPECT_EQ(rect.position.x, 7);
    engine.RunFrames(15);
    EXPECT_EQ(rect.position, Vector2(7, -50));
}

TEST_F(SequenceTest, EndlessBobbingRestartsFromTheBeginningEachCycle) {
    // Up 100 units in 0.5 s and back in 0.5 s, forever.
    float y = rect.position.y;
    Sequence bob = Sequence::Create(&rect)
                       .Append(Tweens::AnchorPosYTo(rect, y + 100, 0.5f).SetEase(Ease::InOutQuad))
                       .Append(Tweens::AnchorPosYTo(rect, y, 0.5f).SetEase(Ease::InOutQuad))
                       .SetLoops(-1);
    std::vector<float> firstCycle;
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        firstCycle.push_back(rect.position.y);
    }
    // Index 29 is the 30th frame, where the upward tween ends exactly on its target.
    EXPECT_EQ(firstCycle[29], y + 100);
    EXPECT_EQ(firstCycle[59], y);
    // With the first cycle this makes 600 frames, a whole number of cycles, so the next frame
    // lines up with firstCycle[0].
    engine.RunFrames(60 * 9);  // ten cycles in
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        EXPECT_NEAR(rect.position.y, firstCycle[i], 1e-3) << "frame " << i << " of the cycle";
    }
    EXPECT_TRUE(bob.IsActive());
}

TEST_F(SequenceTest, LoopedSequenceRepeatsItsCallbacksAndCompletesOnce) {
    int calls = 0, completions = 0;
    Sequence::Create().AppendInterval(0.25f).AppendCallback([&] { ++calls; }).SetLoops(3).OnComplete([&] {
        ++completions;
    });
    // One frame short of the 15 that the interval takes; the next step must fire the callback.
    engine.RunFrames(14);
    EXPECT_EQ(calls, 0);
    engine.Step();
    EXPECT_EQ(calls, 1);
    // The callbacks fall on frames 15, 30 and 45, so running on to frame 75 would expose a fourth
    // loop or a second completion.
    engine.RunFrames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, SequenceStopsWhenATargetIsDestroyed) {
    int calls = 0;
    Sequence seq = Sequence::Create()
                       .Append(Tweens::AnchorPosTo(rect, {0, 0}, 0.5f))
                       .AppendCallback([&] { ++calls; })
                       .OnComplete([&] { ++calls; });
    engine.RunFrames(10);
    GameObject::Destroy(&go);
    // Runs well past the sequence's 30 frames. The callback and the completion share one counter,
    // so zero shows that neither ran.
    engine.RunFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(engine.Service<TweenManager>().ActiveCount(), 0);
}

TEST_F(SequenceTest, KillAllFindsTweensInsideSequencesAndKillCompleteRunsTheRest) {
    int calls = 0;
    Sequence seq = Sequence::Create()
                       .Append(Tweens::AnchorPosTo(rect, {1, 1}, 0.5f))
                       .AppendCallback([&] { ++calls; })
                       .Append(Tweens::AnchorPosTo(rect, {2, 2}, 0.5f));
    engine.RunFrames(5);
    // The result is 1 although two tweens use the rect, because the sequence counts once.
    // Completing it plays the remaining steps in order: to (1, 1), the callback, then to (2, 2).
    EXPECT_EQ(Tweens::KillAll(rect, true), 1);
    EXPECT_EQ(rect.position, Vector2(2, 2));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, SequenceMayKillItselfFromItsOwnCallback) {
    // Declared before the sequence is built so the callback can capture it by reference; by the
    // time frames run, it holds the finished handle.
    Sequence seq;
    int after = 0;
    seq = Sequence::Create().AppendCallback([&] { seq.Kill(); }).AppendCallback([&] { ++after; });
    engine.RunFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
