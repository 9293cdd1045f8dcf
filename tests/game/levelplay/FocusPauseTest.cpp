// A level without the application's focus stands still as a phone's app does: the countdown,
// the saucers and the cars keep their places and the music is held, while real-time rules (the
// regeneration of power) go on. Focus back, everything continues from where it was.
#include "tests/game/levelplay/LevelFixture.h"

#include "Content/Templates/Templates.h"
#include "Scripts/Focus/FocusPause.h"
#include "Scripts/Props/CarMovement.h"
#include "Scripts/Props/UFOController.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "engine/prefs/PlayerPrefs.h"

namespace leveltest {
namespace {

class FocusPauseTest : public LevelFixture {
protected:
    // Where everything that moves by itself stands now.
    std::vector<Vector3> Movers() {
        std::vector<Vector3> at;
        for (CarMovement* car : Level().sence->GetComponentsInChildren<CarMovement>()) at.push_back(car->transform().position());
        for (UFOController* ufo : Level().sence->GetComponentsInChildren<UFOController>()) at.push_back(ufo->transform().position());
        return at;
    }
    SceneInfo::StartInfo& Bar() { return *SceneInfo::StartInfo::Instance.Get(); }
};

TEST_F(FocusPauseTest, ThirtySecondsWithoutFocusChangeNothingInTheLevelButPowerStillRegenerates) {
    engine::PlayerPrefs::SetInt("SavePhysical", 3);
    game::RegisterStartTemplate();
    engine::Resources::RegisterAudioClip("AudioSource/Music/music3", audiotest::Sine("music3", 220, 60));
    FixtureLevel level;
    level.name = "关卡1";
    level.shipped = true;
    StartLevel(level);
    Manager::UIManager::Instance().ShowUI(Manager::uifaceName::Start);
    audio->PlayMusic("music3");  // the fixture's audio manager comes after the level's start
    engine.RunSeconds(2);
    const std::vector<Vector3> moving = Movers();
    ASSERT_FALSE(moving.empty()) << "the first level has cars and saucers";
    ASSERT_TRUE(audio->music->isPlaying());
    const float countdown = Level().timeRemaining;
    const float regeneration = Bar().timeRemaining;

    engine.SendFocus(false);
    engine.RunSeconds(30);
    EXPECT_EQ(Level().timeRemaining, countdown);
    EXPECT_EQ(Movers(), moving);
    EXPECT_FALSE(audio->music->isPlaying()) << "the music is held";
    EXPECT_NEAR(Bar().timeRemaining, regeneration - 30, 0.5f) << "power regenerates in real time";

    engine.SendFocus(true);
    engine.RunSeconds(1);
    EXPECT_NEAR(Level().timeRemaining, countdown - 1, 0.05f);
    EXPECT_NE(Movers(), moving);
    EXPECT_TRUE(audio->music->isPlaying());
}

TEST_F(FocusPauseTest, ALevelThatStartsUnderAnAdWaitsForItAndLeavingALevelFreesTheClock) {
    engine.SendFocus(false);
    StartLevel();
    const float countdown = Level().timeRemaining;
    engine.RunSeconds(5);
    EXPECT_EQ(Level().timeRemaining, countdown);
    engine.SendFocus(true);
    engine.RunSeconds(1);
    EXPECT_LT(Level().timeRemaining, countdown);

    engine.SendFocus(false);
    Level().gameObject().SetActive(false);  // the level is left while the ad shows
    EXPECT_EQ(engine.timeScale(), 1);
}

}  // namespace
}  // namespace leveltest
