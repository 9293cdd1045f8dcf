// The painted pictures the game ships as files: every file must still be what its code paints
// (a picture's code changed without tools/pictures/make_pictures.sh being run would show the
// old look), the file is what the game shows, and a missing file is painted with a log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <set>

#include "Content/ShippedPictures.h"
#include "FreshGame.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
const fs::path kShipped = fs::path(SNIPER_SOURCE_DIR) / "game" / "Resources" / game::kShippedPictureFolder;

TEST(ShippedPicturesTest, EveryShippedFileIsWhatItsCodePaintsAndNoFileIsLeftOver) {
    std::set<std::string> names;
    for (const game::PaintedPicture& picture : game::AllPaintedPictures()) {
        SCOPED_TRACE(picture.name);
        EXPECT_TRUE(names.insert(picture.name).second) << "two pictures share a file name";
        const auto shipped = engine::Image::LoadPng(kShipped / (picture.name + ".png"));
        ASSERT_TRUE(shipped) << "not shipped: run tools/pictures/make_pictures.sh";
        const engine::Image painted = picture.paint();
        ASSERT_EQ(shipped->width, painted.width);
        ASSERT_EQ(shipped->height, painted.height);
        // Exact but for rounding in the last bit of a channel.
        int worst = 0;
        for (size_t i = 0; i < painted.pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(painted.pixels[i]) - int(shipped->pixels[i])));
        EXPECT_LE(worst, 1) << "the file is out of date: run tools/pictures/make_pictures.sh";
    }
    for (const auto& entry : fs::directory_iterator(kShipped))
        EXPECT_TRUE(names.count(entry.path().stem().string())) << "no code paints " << entry.path().filename();
}

TEST(ShippedPicturesTest, TheShippedFileIsShownAndAMissingOneIsPaintedWithALogLine) {
    gametest::FreshGame fresh;
    engine::ScopedLogCapture log;
    int painted = 0;
    auto paint = [&painted] {
        ++painted;
        return engine::Image(4, 4);
    };
    engine::Resources::SetRoot(fs::path(SNIPER_SOURCE_DIR) / "game" / "Resources");
    const std::string shippedName = game::AllPaintedPictures().front().name;
    EXPECT_GT(game::ShippedPicture(shippedName, paint)->width, 4) << "the file, not the code";
    EXPECT_EQ(painted, 0);
    EXPECT_FALSE(log->Contains("PICTURES:"));

    const fs::path empty = fs::temp_directory_path() / "sniper-no-pictures";
    fs::create_directories(empty);
    engine::Resources::SetRoot(empty);
    EXPECT_EQ(game::ShippedPicture(shippedName, paint)->width, 4);
    EXPECT_EQ(painted, 1);
    EXPECT_TRUE(log->Contains("PICTURES: [" + shippedName + "] not shipped; painted instead"));
    engine::Resources::Reset();
}

}  // namespace
