// The radar hint on the shipped levels: for every target of every level, a shot fired the moment
// the scope has opened after the hint hits that target. Traffic is held still, so that a passing
// car cannot take the shot; saucers are landed with their passengers shown, as the hint finds them.
#include "tests/game/levelplay/LevelFixture.h"

#include "Scripts/Props/CarMovement.h"
#include "Scripts/Props/UFOController.h"
#include "tests/game/level/LevelTestSupport.h"

namespace leveltest {
namespace {

class RadarShotTest : public LevelFixture, public ::testing::WithParamInterface<level_test::ShippedLevel> {
protected:
    void LandSaucersAndStopTraffic() {
        for (CarMovement* car : Level().sence->GetComponentsInChildren<CarMovement>(true)) car->SetEnabled(false);
        for (UFOController* ufo : Level().sence->GetComponentsInChildren<UFOController>(true)) {
            if (ufo->roofTarget) ufo->transform().SetPosition(ufo->roofTarget->position());
            if (ufo->alienone) ufo->alienone->SetActive(true);
            ufo->SetEnabled(false);
        }
    }
};

TEST_P(RadarShotTest, AShotStraightAfterTheRadarHitsEveryTarget) {
    const level_test::ShippedLevel& shipped = GetParam();
    FixtureLevel level;
    level.name = shipped.name;
    level.count = shipped.count + 1;  // one more than there are: every hit resolves at once
    level.shipped = true;
    Manager::GameManager::Instance().radar = 100;
    StartLevel(level);
    LandSaucersAndStopTraffic();
    engine.Step();

    GameObject* holderObject = Level().sence->FindChild(shipped.name + "(Clone)/Target-UFO");
    ASSERT_NE(holderObject, nullptr);
    engine::Transform* holder = &holderObject->transform();
    const int targets = holder->childCount();
    for (int i = 0; i < targets; ++i) {
        GameObject& target = holder->GetChild(i)->gameObject();
        SCOPED_TRACE(target.name());
        // The hint chooses among the targets still shown: this one alone.
        for (int j = 0; j < targets; ++j) holder->GetChild(j)->gameObject().SetActive(j == i);
        engine.Step();
        RadarAD::Instance->Radar();
        engine.RunSeconds(1.35f);  // the turn, the scope opening at one second, its zoom
        ASSERT_TRUE(Level().isopen);
        Level().LaunchBullet();
        EXPECT_TRUE(target.GetComponent<Alien>()->IsDown()) << "the shot after the hint missed";
        Level().BackCamera();
        engine.RunSeconds(0.5f);
    }
}

std::string LevelName(const ::testing::TestParamInfo<level_test::ShippedLevel>& info) {
    return "Level" + std::to_string(info.index + 1);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, RadarShotTest, ::testing::ValuesIn(level_test::ShippedLevels()), LevelName);

}  // namespace
}  // namespace leveltest
