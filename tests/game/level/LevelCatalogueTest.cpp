// The shipped level files against the level catalogue: each level the catalogue names has a
// file that builds cleanly, with exactly as many targets as the catalogue counts, each tagged,
// numbered by place and pictured for the information hint; the rating pictures are there too;
// the levels are spread over the places so that no two neighbours look alike.
#include <filesystem>

#include <set>

#include "Content/Level/LevelTemplates.h"
#include "LevelTestSupport.h"
#include "Scripts/ItemObject/Alien.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {

class LevelCatalogueTest : public level_test::LevelFixture {};

TEST_F(LevelCatalogueTest, EveryCatalogueLevelBuildsWithoutComplaintsAndTheCountedTargets) {
    const auto levels = level_test::ShippedLevels();
    ASSERT_EQ(levels.size(), 10u);
    for (const auto& shipped : levels) {
        SCOPED_TRACE(shipped.name);
        ScopedLogCapture log;
        GameObject* level = Build(shipped.name);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name(), shipped.name + "(Clone)");
        EXPECT_FALSE(log->Contains("LEVEL:")) << (log->Lines().empty() ? "" : log->Lines().front());
        Transform* targets = Targets(*level);
        ASSERT_NE(targets, nullptr);
        EXPECT_EQ(targets->childCount(), shipped.count);
        for (int i = 0; i < targets->childCount(); ++i) {
            GameObject& t = targets->GetChild(i)->gameObject();
            EXPECT_TRUE(t.CompareTag("Target-UFO")) << t.name();
            EXPECT_NE(t.GetComponent<Alien>(), nullptr) << t.name();
            const auto picture = Resources::LoadPicture("Picture/Ailen/" + shipped.name + "/" + std::to_string(i));
            ASSERT_NE(picture, nullptr) << "no picture for target " << i;
            EXPECT_EQ(picture->name, std::to_string(i));
        }
        GameObject::Destroy(level);
        engine.Step();
    }
}

TEST_F(LevelCatalogueTest, NoTwoNeighbouringLevelsShareAPlaceAndFourDistrictsAreVisited) {
    std::vector<std::string> places;
    for (const auto& shipped : level_test::ShippedLevels()) {
        auto layout = game::level::LevelTemplates::LoadLayout(shipped.name);
        ASSERT_TRUE(layout) << shipped.name;
        places.push_back(layout->data.place);
    }
    for (std::size_t i = 1; i < places.size(); ++i)
        EXPECT_NE(places[i], places[i - 1]) << "levels " << i << " and " << i + 1;
    std::set<std::string> districts(places.begin(), places.end());
    districts.erase("city");
    EXPECT_GE(districts.size(), 4u);
}

TEST_F(LevelCatalogueTest, RatingPicturesComeInTheOrderTheHitTableUses) {
    const auto pictures = Resources::LoadAllPictures("Picture/xiaoguo");
    ASSERT_EQ(pictures.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pictures[i]->name, std::to_string(i));
        EXPECT_GT(pictures[i]->width(), 100);
    }
}

}  // namespace
