// The combo display and what a chain of hits earns; the counter icons the hits close.
#include "tests/game/levelplay/LevelFixture.h"

#include "engine/resources/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace leveltest {
namespace {

// Checks the combo display, the time a chain of hits earns and the counter icons, in a level of
// six aliens. Hit strikes an alien directly, with no shot fired, and runs one frame, so
// consecutive hits fall well inside the time the combo bar takes to drain. The tests then compare
// StaticSlider's rating, picture and text with the level's countdown and icon lists. Where time is
// measured, isPause stops the countdown first.
class HitChainTest : public LevelFixture {
protected:
    void SetUp() override { StartLevel({kLevelName, 6, {100, 110, 120, 130, 140, 150}}); }

    StaticSlider& Combo() { return *StaticSlider::Instance.Get(); }
    // The position in "Picture/xiaoguo" of the picture on show, or -1.
    int RatingPicture() {
        // Pictures are recognised by the address of their image, so this relies on LoadPicture
        // returning the same object for the same path.
        const engine::Image* shown = Combo().image->picture().get();
        for (int i = 0; i < 4; ++i)
            if (shown == &engine::Resources::LoadPicture("Picture/xiaoguo/" + std::to_string(i))->image) return i;
        return -1;
    }
    void Hit(int target) {
        AlienOf(target).HitXiaoG(Vector3::forward());
        engine.Step();
    }
};

TEST_F(HitChainTest, AQuickChainPaysMoreForEachHitAndShowsItsRating) {
    // The rating stops at Perfect from the fourth hit on while the bonus keeps growing: 0, 1, 3,
    // 6, 10. The picture numbers do not follow the order of the ratings.
    const struct {
        Stric rating;
        int picture;
        const char* text;
        float bonus;
    } chain[] = {
        {Stric::WOW, 2, "", 0}, {Stric::Cool, 1, "+1", 1}, {Stric::Great, 0, "+3", 3},
        {Stric::Perfect, 3, "+6", 6}, {Stric::Perfect, 3, "+10", 10},
    };
    float total = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const float before = Level().timeRemaining;
        const float grantedBefore = Level().coiledHit;
        Level().isPause = true;  // the countdown keeps still, so the bonus is all that moves it
        Hit(i);
        EXPECT_EQ(Combo().stric, chain[i].rating);
        EXPECT_EQ(RatingPicture(), chain[i].picture);
        EXPECT_EQ(Combo().addTime->text(), chain[i].text);
        EXPECT_FLOAT_EQ(Level().timeRemaining - before, chain[i].bonus);
        // The bonus is also added up in coiledHit, which must grow by the same amount as the
        // countdown.
        EXPECT_FLOAT_EQ(Level().coiledHit - grantedBefore, chain[i].bonus);
        EXPECT_TRUE(Combo().hituis->activeSelf());
        EXPECT_TRUE(Combo().sliderChildren->activeSelf());
        total += chain[i].bonus;
    }
    EXPECT_FLOAT_EQ(total, 20);
    EXPECT_EQ(Level().count, 5);
}

TEST_F(HitChainTest, ABarThatRanEmptyStartsTheNextChainOverWithoutABonus) {
    Level().isPause = true;
    Hit(0);
    Hit(1);
    ASSERT_EQ(Combo().stric, Stric::Cool);
    engine.RunSeconds(1.1f);
    EXPECT_TRUE(Combo().sliderChildren->activeSelf()) << "a second after the hit the bar still drains";
    EXPECT_FALSE(Combo().hituis->activeSelf()) << "the rating shows for one second";
    EXPECT_FALSE(Combo().addTime->gameObject().activeSelf());

    // These 250 frames alone empty a full bar, and the 1.1 seconds before them have already
    // drained part of it.
    engine.RunFrames(250);  // 1000 drained by 4 a frame
    EXPECT_EQ(Combo().staticslider->value(), 0);
    EXPECT_FALSE(Combo().sliderChildren->activeSelf());
    EXPECT_EQ(Combo().stric, Stric::None);

    const float before = Level().timeRemaining;
    // Had the chain gone on, this third hit would have been Great with 3 seconds; after an empty
    // bar it counts as a first hit and pays nothing.
    Hit(2);
    EXPECT_EQ(Combo().stric, Stric::WOW);
    EXPECT_EQ(Combo().addTime->text(), "");
    EXPECT_EQ(Level().timeRemaining, before);
}

TEST_F(HitChainTest, EachHitClosesTheOpenIconCreatedLast) {
    std::vector<Icon*> icons;
    // The children are taken in the order they were added, so the highest index is the icon
    // created last.
    for (int i = 0; i < Level().iconobj_pos->childCount(); ++i)
        icons.push_back(Level().iconobj_pos->GetChild(i)->gameObject().GetComponent<Icon>());
    ASSERT_EQ(icons.size(), 6u);
    for (Icon* icon : icons) EXPECT_FALSE(icon->IsClosed());

    // The aliens are struck out of order to show that the icon closed does not depend on which
    // alien fell: 3 closes icon 5, then 0 closes icon 4.
    Hit(3);
    Hit(0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(icons[i]->IsClosed(), i >= 4) << "icon " << i;
    EXPECT_EQ(Level().NoiconList.size(), 4u);
    ASSERT_EQ(Level().Yesiconlist.size(), 2u);
    // Closed icons are listed in the order they were closed, so the last one created comes first.
    EXPECT_EQ(Level().Yesiconlist[0].Get(), icons[5]);
    EXPECT_EQ(Level().Yesiconlist[1].Get(), icons[4]);
    EXPECT_EQ(Level().ufocount, static_cast<int>(Level().NoiconList.size()));
}

}  // namespace
}  // namespace leveltest
