/*
 * Checks that clips sample correctly and that an Animator lays them over an object's pose as
 * offsets it can take away again. The fixture gives one object the rest position (1, 2, 3) and a
 * half-second recoil; tests fire triggers, step the engine frame by frame and read the transform
 * back. Sixty frames make a second here, so frame counts translate into places within a clip. Most
 * tests end by asking for the rest pose, since a leftover offset is the error they look for.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
    EXPECT_NEAR(a.z, b.z, kEps) << what;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Members are initialised from top to bottom, so the engine exists before the object is
    // created, and the two references below are taken from that object.
    Engine engine;
    GameObject& go = GameObject::Create("gun");
    Animator& animator = go.AddComponent<Animator>();
    Transform& tr = go.transform();

    void SetUp() override {
        tr.SetLocalPosition({1, 2, 3});
        animator.AddTriggerClip("Weapon", AnimClip::Recoil({0, 0, -0.5f}, 10, 0.5f));
        // One frame before any trigger, so that each test begins with an animator that has already
        // started.
        engine.Step();  // started
    }
};

TEST(AnimClipTest, SamplesKeysHoldsEndsAndWrapsLoops) {
    AnimPose up;
    up.position = {0, 2, 0};
    AnimClip once({{0.5f, {}}, {1.5f, up}}, false, AnimInterpolation::Linear);
    EXPECT_FLOAT_EQ(once.duration(), 1.5f);
    EXPECT_FLOAT_EQ(once.Sample(0.2f).position.y, 0);  // before the first key: its pose
    // Halfway between the keys at 0.5 s and 1.5 s, so half of the way up to 2.
    EXPECT_FLOAT_EQ(once.Sample(1.0f).position.y, 1);
    EXPECT_FLOAT_EQ(once.Sample(9.0f).position.y, 2);  // past the end: the last key

    AnimClip bob = AnimClip::Bob(0.1f, 2);
    // A bob of period 2 peaks halfway, at 1 s; 3 s wraps to that same point and 4 s to the start.
    EXPECT_NEAR(bob.Sample(1).position.y, 0.1f, kEps);
    EXPECT_NEAR(bob.Sample(3).position.y, 0.1f, kEps);  // wrapped
    EXPECT_NEAR(bob.Sample(4).position.y, 0, kEps);

    // Unsorted keys are put in time order rather than sampled backwards.
    AnimClip shuffled({{1, up}, {0, {}}}, false, AnimInterpolation::Linear);
    EXPECT_NEAR(shuffled.Sample(0.5f).position.y, 1, kEps);
    // A clip without keys gives the identity pose, which moves nothing.
    EXPECT_TRUE(AnimClip().Sample(3).IsIdentity());
}

TEST_F(AnimatorTest, RecoilMovesAndReturnsExactlyToTheRestPose) {
    animator.SetTrigger("Weapon");
    EXPECT_TRUE(animator.IsPlaying("Weapon"));
    // Starts at the rest z. The full kick of -0.5 would reach 2.5, so the 2.6 bound below asks for
    // at least 0.4 of it.
    float mostBack = 3;
    for (int i = 0; i < 29; ++i) {
        engine.Step();
        mostBack = std::min(mostBack, tr.localPosition().z);
    }
    EXPECT_LT(mostBack, 2.6f);  // visibly kicked
    engine.RunFrames(3);
    EXPECT_FALSE(animator.IsPlaying("Weapon"));
    // Compared exactly, not within kEps: a tiny error left by each shot would add up over many.
    EXPECT_EQ(tr.localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(tr.localRotation(), Quaternion::identity());
}

TEST_F(AnimatorTest, DisabledAnimatorNeitherAcceptsTriggersNorAdvances) {
    animator.SetEnabled(false);
    animator.SetTrigger("Weapon");
    engine.RunFrames(10);
    EXPECT_FALSE(animator.IsPlaying("Weapon"));
    EXPECT_EQ(tr.localPosition(), (Vector3{1, 2, 3}));

    animator.SetEnabled(true);
    animator.SetTrigger("Weapon");
    engine.RunFrames(5);
    // Taken five frames into the recoil, so it is a pose in mid-clip rather than the rest pose.
    const Vector3 frozen = tr.localPosition();
    animator.SetEnabled(false);  // the pose stays where it was, nothing moves on
    engine.RunFrames(10);
    EXPECT_EQ(tr.localPosition(), frozen);
}

TEST_F(AnimatorTest, UnknownTriggerChangesNothing) {
    animator.SetTrigger("Lens");
    animator.SetTrigger("");
    engine.RunFrames(5);
    EXPECT_EQ(tr.localPosition(), (Vector3{1, 2, 3}));
    EXPECT_FALSE(animator.HasTrigger("Lens"));
}

TEST_F(AnimatorTest, MoveByOtherCodeDuringAClipIsKeptAfterIt) {
    animator.SetTrigger("Weapon");
    engine.RunFrames(5);
    // Other code adds 10 to x while the recoil's offset is applied. Going back to a remembered (1,
    // 2, 3) at the end would lose that move; only the clip's own offset may go.
    tr.SetLocalPosition(tr.localPosition() + Vector3{10, 0, 0});
    engine.RunFrames(40);
    ExpectNear(tr.localPosition(), {11, 2, 3}, "moved by someone else while recoiling");
}

TEST_F(AnimatorTest, TriggerFiredEveryFrameKeepsTheClipLoopingInsteadOfFreezingIt) {
    animator.AddTriggerClip("Icon", AnimClip::Pulse(1.5f, 0.5f));
    float maxScale = 0, minScaleAfterPeak = 2;
    // The pulse lasts about 30 frames with its peak near the 15th, so 60 frames hold two. Starting
    // over at each trigger would keep the scale near 1 and fail the maximum; sticking at the peak
    // would fail the minimum.
    for (int i = 0; i < 60; ++i) {
        animator.SetTrigger("Icon");
        engine.Step();
        maxScale = std::max(maxScale, tr.localScale().x);
        if (i > 15) minScaleAfterPeak = std::min(minScaleAfterPeak, tr.localScale().x);
    }
    EXPECT_GT(maxScale, 1.4f);
    EXPECT_LT(minScaleAfterPeak, 1.05f);  // it came back down and pulsed again
}

TEST_F(AnimatorTest, RestartModeStartsOverAtOnce) {
    // The opposite of the test above: the second trigger comes at scale 2 and has to drop the
    // pulse back to its start within one frame.
    animator.AddTriggerClip("Kick", AnimClip::Pulse(2, 1), nullptr, Retrigger::Restart);
    animator.SetTrigger("Kick");
    engine.RunFrames(30);  // at the peak
    animator.SetTrigger("Kick");
    engine.Step();
    EXPECT_LT(tr.localScale().x, 1.1f);
}

TEST_F(AnimatorTest, IdleLoopsRunTogetherFromTheirPhaseOnTheirChildrenOnly) {
    GameObject& model = GameObject::Create("model", &go);
    GameObject& arm = GameObject::Create("arm", &model);
    animator.AddIdleClip(AnimClip::Bob(0.2f, 1), &model.transform(), 0.5f);  // starts at the top
    animator.AddIdleClip(AnimClip::Sway(30, 2), &arm.transform());
    engine.Step();
    EXPECT_NEAR(model.transform().localPosition().y, 0.2f, 0.01f);
    // With the frame above this makes 30, or half a second: the bob goes from its top back to 0,
    // while the two-second sway reaches its full 30 degrees after a quarter of its loop.
    engine.RunFrames(29);
    EXPECT_NEAR(model.transform().localPosition().y, 0, 0.01f);
    EXPECT_NEAR(Mathf::SignedAngle(arm.transform().localEulerAngles().z), 30, 0.5f);  // both loops run
    EXPECT_EQ(tr.localPosition(), (Vector3{1, 2, 3}));  // the animator's own object stays
    animator.ClearIdleClips();
    engine.RunFrames(10);
    EXPECT_EQ(arm.transform().localRotation(), Quaternion::identity());  // back at rest, not stuck mid-wave
}

TEST_F(AnimatorTest, UiElementTakesTheOffsetInItsAnchoredPosition) {
    GameObject& canvas = GameObject::Create("canvas");
    auto& rect = ui::RectTransform::Create("addTime", canvas);
    rect.SetAnchoredPosition({100, 50});
    auto& uiAnimator = rect.gameObject().AddComponent<Animator>();
    AnimPose up;
    up.position = {0, 40, 0};
    uiAnimator.AddTriggerClip("AddTime", AnimClip({{0, {}}, {0.5f, up}, {1, {}}}, false, AnimInterpolation::Linear));
    engine.Step();
    uiAnimator.SetTrigger("AddTime");
    engine.RunFrames(30);
    // Frame 30 is the key at 0.5 s: the rest y of 50 plus 40. The next 31 frames pass the clip's
    // end at 1 s.
    EXPECT_NEAR(rect.anchoredPosition().y, 90, 0.5f);
    engine.RunFrames(31);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{100, 50}));
}

TEST_F(AnimatorTest, PopFromZeroScaleStillEndsAtTheRestScale) {
    tr.SetLocalScale({2, 2, 2});
    // The clip begins at scale 0, and a factor of zero can't be divided out again, so the rest
    // scale of 2 has to survive some other way.
    animator.AddTriggerClip("Pop", AnimClip::Pop(0, 1.2f, 0.3f));
    animator.SetTrigger("Pop");
    engine.Step();
    engine.RunFrames(25);
    EXPECT_EQ(tr.localScale(), (Vector3{2, 2, 2}));
}

TEST_F(AnimatorTest, ClipOfADestroyedTargetDoesNotSpillOntoTheAnimatorsObject) {
    GameObject& model = GameObject::Create("model", &go);
    animator.AddTriggerClip("Wave", AnimClip::Pulse(2, 1), &model.transform());
    animator.SetTrigger("Wave");
    engine.RunFrames(3);
    // The target goes in mid-pulse. A clip added with a null target plays on the animator's own
    // object, as "Kick" does above, and a lost target must not end up there. The pulse is near its
    // peak 30 frames on, so a spill would show.
    GameObject::Destroy(&model);
    engine.RunFrames(30);
    EXPECT_EQ(tr.localScale(), Vector3::one());
}

}  // namespace
