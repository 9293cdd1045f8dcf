// The radar hint and the information hint: their stock, badges, videos and what they show.
#include "tests/game/levelplay/LevelFixture.h"

#include <set>

#include "ADControlOrbitwall.h"
#include "Desktop/AdManagerStandIn.h"
#include "Scripts/UI/HintTargets.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace leveltest {
namespace {

// Exercises the radar and information hints in a level of fixture aliens. StartWithStock fills the
// GameManager's stock before the scene is built, and WithWatchedVideos, where a test needs it,
// follows once the level exists. A hint is then used by a button press, by a direct call, or by
// ADvertising(true, ...) as after a watched video. The outcome is read back from the badges, the
// stored stock, the view's angles and the sliding panel, mostly after waits matched to the hints'
// own timings.
class HintsTest : public LevelFixture {
protected:
    // gtest calls this before it destroys the fixture's members, so the engine and standIn still
    // exist here. It also runs after tests that never set up videos.
    void TearDown() override {
        ADControlOrbitwall::ResetForTests();
        game::AdManagerStandIn::Unregister();
    }

    // The desktop ad manager answering every video as watched, as the level would reach it.
    void WithWatchedVideos() {
        standIn = game::AdManagerStandIn::Register(game::AdMode::Instant);
        // Ticking the ad manager from the engine's input phase lets a video be answered while the
        // test merely runs frames.
        engine.AddHook(engine::FramePhase::Input, [this] {
            if (standIn) standIn->Tick(engine);
        });
        GameObject::Create("ADControlOrbitwall").AddComponent<ADControlOrbitwall>();
        // One frame lets the new component start before a test asks for a video.
        engine.Step();
    }

    // The stock goes in before StartLevel so that the badges show it from the start. Pictures are
    // registered for indices 0 to 2 under the level's name, whatever number of targets the level
    // has.
    void StartWithStock(int radar, int information, FixtureLevel level = {}) {
        Manager::GameManager::Instance().radar = radar;
        Manager::GameManager::Instance().information = information;
        for (int i = 0; i < 3; ++i)
            engine::Resources::RegisterPicture("Picture/Ailen/" + level.name + "/" + std::to_string(i), engine::Image(4, 4));
        StartLevel(level);
    }

    RadarAD& Radar() { return *RadarAD::Instance.Get(); }
    InformationAD& Info() { return *InformationAD::Instance.Get(); }
    CameraTouchMovement1& Drag() { return *CameraTouchMovement1::Instance.Get(); }
    // Switches the objects off directly, without a hit, and counts on the three targets of the
    // default fixture level.
    void HideAllTargets() {
        for (int i = 0; i < 3; ++i) Target(i).SetActive(false);
    }
    Vector2 PanelAt() { return Info().imageRect->anchoredPosition(); }

    // Belongs to the derived class, so it is destroyed before the base fixture's engine, whose
    // hook reads it through this.
    std::shared_ptr<game::AdManagerStandIn> standIn;
};

TEST_F(HintsTest, EachRadarUseCostsOneUntilTheStockIsEmptyThenAVideoPaysForOne) {
    StartWithStock(2, 0);
    WithWatchedVideos();
    EXPECT_EQ(Radar().count->text(), "2");
    EXPECT_TRUE(Radar().txtImage->activeSelf());
    EXPECT_FALSE(Radar().adImage->activeSelf());

    Press(*Radar().radar);  // through the level's press animation
    engine.RunSeconds(0.3f);
    EXPECT_EQ(Radar().count->text(), "1");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Radar"), 1);
    EXPECT_EQ(Manager::GameManager::Instance().radar, 1);

    // The wait outlasts the turn and the opening of the scope about a second later, so the next
    // use starts from a settled view.
    engine.RunSeconds(2);
    Radar().Radar();
    EXPECT_EQ(Radar().count->text(), "0");
    EXPECT_FALSE(Radar().txtImage->activeSelf());
    EXPECT_TRUE(Radar().adImage->activeSelf());

    // Empty: the press asks for a video, which turns the view once for free.
    engine.RunSeconds(2);
    Level().BackCamera();
    engine.RunSeconds(0.5f);
    // Zeroed so that the free turn shows: the targets lie at yaw 110, 122.34 and 134, and turning
    // to whichever is chosen brings the angle above 100.
    Drag().rotationY = 0;
    Radar().Radar();
    engine.RunSeconds(0.2f);
    EXPECT_GT(Drag().rotationY, 100) << "the completed video turned the view";
    // The video pays for the turn directly and adds nothing to the stock, so the count stays at 0
    // and the ad badge stays up.
    EXPECT_EQ(Manager::GameManager::Instance().radar, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Radar"), 0);
    EXPECT_TRUE(Radar().adImage->activeSelf());
}

// The turn aims at the middle of the body, not at the feet nor a degree beside it, and ends on
// it even where the smooth turn is still short when the scope opens.
TEST_F(HintsTest, TheRadarTurnsStraightAtTheBodyAndOpensTheScopeOnItASecondLater) {
    const struct {
        float elevation;  // of the body's centre
        float yaw;
    } cases[] = {{-10, 150}, {8, 150}, {0, 45}};  // below the horizon; above it; a long turn
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elevation << " " << c.yaw);
        StartWithStock(1, 0, {kLevelName, 1, {150}});
        // The body stands 1.5 above the target's feet; aiming at the feet passes under it.
        auto* body = Target(0).GetComponent<engine::CapsuleCollider>();
        // With a height of 1 around this centre the capsule spans 1 to 2 units above the feet.
        body->SetCenter({0, 1.5f, 0});
        body->SetHeight(1);
        body->SetRadius(0.3f);
        const Vector3 centre = FromEye(c.yaw, c.elevation, kTargetDistance);
        Target(0).transform().SetPosition(centre - Vector3{0, 1.5f, 0});
        Radar().Radar();
        // The stored angles take their final value within the call, before a frame has run. At 40
        // units the 1.5 offset is about 2 degrees, so an aim at the feet would fall far outside
        // the tolerance.
        EXPECT_NEAR(Drag().rotationX, c.elevation, 0.01f);
        EXPECT_NEAR(Drag().rotationY, c.yaw, 0.01f);
        engine.RunSeconds(0.9f);
        // Fails only if the scope is both marked open and already zoomed in.
        EXPECT_FALSE(Level().isopen && Level().mainComera->fieldOfView < 60);
        engine.RunSeconds(0.4f);
        EXPECT_TRUE(Level().isopen);
        EXPECT_EQ(Level().mainComera->fieldOfView, 20);
        // Pitch is positive downwards while elevation is positive upwards, hence the minus sign,
        // as in FromEye.
        const engine::Quaternion aimed = engine::Quaternion::Euler(-c.elevation, c.yaw, 0);
        EXPECT_LT(engine::Quaternion::Angle(Eye().transform().rotation(), aimed), 0.01f);
    }
}

TEST_F(HintsTest, WithEveryTargetHiddenTheHintsDoNothingAndChargeNothing) {
    StartWithStock(2, 2);
    HideAllTargets();
    const engine::Quaternion before = Eye().transform().rotation();
    Radar().Radar();
    Radar().ADvertising(true, "");
    Info().Information();
    Info().ADvertising(true, "");
    // Longer than the second a radar use takes to open the scope, so a delayed effect would show
    // as well.
    engine.RunSeconds(1.5f);
    EXPECT_EQ(Manager::GameManager::Instance().radar, 2);
    EXPECT_EQ(Manager::GameManager::Instance().information, 2);
    EXPECT_EQ(Eye().transform().rotation(), before);
    EXPECT_FALSE(Level().isopen && Level().Gamesight->activeSelf());
    EXPECT_EQ(PanelAt(), Info().originalPosition);
}

TEST_F(HintsTest, TheChoiceIsUniformAmongTargetsNotYetHidden) {
    StartWithStock(0, 0);
    std::vector<engine::Handle<GameObject>> targets{&Target(0), &Target(1), &Target(2)};
    // The fixed seed makes the draws the same in every run.
    engine::Random random(7);
    std::set<int> chosen;
    for (int i = 0; i < 60; ++i) {
        // Should nothing be chosen, the -1 would enter the set and fail the comparison below.
        int index = -1;
        HintTargets::ChooseLive(targets, random, &index);
        chosen.insert(index);
    }
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));

    AlienOf(0).HitXiaoG(Vector3::forward());  // down, but not hidden for three seconds
    Target(2).SetActive(false);
    chosen.clear();
    for (int i = 0; i < 60; ++i) {
        int index = -1;
        HintTargets::ChooseLive(targets, random, &index);
        chosen.insert(index);
    }
    // Alien 0 is down but its object is still active, so it remains a candidate; the inactive
    // target 2 does not.
    EXPECT_EQ(chosen, (std::set<int>{0, 1}));
}

TEST_F(HintsTest, TheInformationHintNumbersTheTargetsAndSlidesInTheChosenOnesPicture) {
    StartWithStock(0, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(AlienOf(i).Cun(), i);
    const Vector2 rest = Info().originalPosition;
    EXPECT_EQ(PanelAt(), rest);

    Info().Information();
    EXPECT_EQ(Info().PictureName(), std::to_string(Info().cun));
    // Compares addresses, not pixels: the panel must show the very image that the resources hold
    // under the chosen target's number.
    EXPECT_EQ(Info().picture->picture().get(),
              &engine::Resources::LoadPicture("Picture/Ailen/" + std::string(kLevelName) + "/" + std::to_string(Info().cun))->image);
    EXPECT_EQ(Info().count->text(), "0");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Information"), 0);
    EXPECT_TRUE(Info().adImage->activeSelf());
    EXPECT_FALSE(Info().txtImage->activeSelf());

    // The slide takes about a second, so after half of it the panel is strictly between its two
    // places, and after 1.1 seconds it has arrived.
    engine.RunSeconds(0.5f);
    EXPECT_GT(PanelAt().x, rest.x);
    EXPECT_LT(PanelAt().x, InformationAD::kShownPosition.x);
    engine.RunSeconds(0.6f);
    EXPECT_EQ(PanelAt(), InformationAD::kShownPosition);
}

TEST_F(HintsTest, ThePictureSlidesOutOnlyWhenItsOwnTargetIsHidden) {
    StartWithStock(0, 1);
    Info().Information();
    engine.RunSeconds(1.2f);
    const int pictured = Info().cun;
    // The next target, wrapping round: with 2 pictured, the other is 0.
    const int other = (pictured + 1) % 3;

    AlienOf(other).HitXiaoG(Vector3::forward());
    engine.RunSeconds(3.5f);
    EXPECT_FALSE(Target(other).activeSelf());
    EXPECT_EQ(PanelAt(), InformationAD::kShownPosition);

    AlienOf(pictured).HitXiaoG(Vector3::forward());
    // A downed alien is hidden after three seconds, so this looks about 0.1 seconds into the slide
    // out. One more second completes it.
    engine.RunSeconds(3.1f);
    EXPECT_FALSE(Target(pictured).activeSelf());
    EXPECT_NE(PanelAt(), InformationAD::kShownPosition) << "sliding out";
    engine.RunSeconds(1.0f);
    EXPECT_EQ(PanelAt(), Info().originalPosition);
}

TEST_F(HintsTest, AnotherUseJumpsThePanelBackAndAWatchedVideoShowsAPictureForFree) {
    StartWithStock(0, 0);
    WithWatchedVideos();
    Info().Information();  // empty stock: a video
    engine.RunSeconds(1.5f);
    EXPECT_EQ(PanelAt(), InformationAD::kShownPosition);
    EXPECT_EQ(Manager::GameManager::Instance().information, 0);

    // The panel is still out from the first use. The jump to rest happens inside this call, before
    // a frame runs, and the slide then starts afresh.
    Info().ADvertising(true, "");
    EXPECT_EQ(PanelAt(), Info().originalPosition) << "back at rest at once";
    engine.RunSeconds(1.1f);
    EXPECT_EQ(PanelAt(), InformationAD::kShownPosition);
}

}  // namespace
}  // namespace leveltest
