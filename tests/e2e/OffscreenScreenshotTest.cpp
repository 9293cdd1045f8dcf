// The windowed game drawn for real, on SDL's offscreen video driver (GL without a display, fixed
// frames): screenshots of the menu and of a level must show pictures, and different ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "E2eFolder.h"
#include "SniperProcess.h"
#include "engine/render/Image.h"

namespace {

using namespace std::chrono_literals;

// Colours in a coarse grid of samples: a blank or single-colour frame has one or two.
int DistinctColours(const engine::Image& image) {
    // Each colour is packed into 15 bits, the upper five of each channel, so shades that differ
    // only slightly usually count as one. Red 255, green 128, blue 0 gives 31 << 10 | 16 << 5 | 0
    // = 32256.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 8) {
        const std::uint8_t* row = image.Row(y);
        for (int x = 0; x < image.width; x += 8) {
            // Pixels are four bytes wide; the fourth is not looked at.
            const std::uint8_t* p = row + x * 4;
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    }
    return static_cast<int>(colours.size());
}

// The mean difference of the two pictures' channels, 0 ... 255.
double MeanDifference(const engine::Image& a, const engine::Image& b) {
    // Samples every fourth pixel both ways and reads b at a's coordinates, so b must be at least
    // as large as a. One sample whose channels differ by 10, 20 and 30 gives 60 / 3 = 20.
    double sum = 0;
    long long count = 0;
    for (int y = 0; y < a.height; y += 4)
        for (int x = 0; x < a.width; x += 4)
            for (int c = 0; c < 3; ++c, ++count) sum += std::abs(int(a.Row(y)[x * 4 + c]) - int(b.Row(y)[x * 4 + c]));
    // A picture without pixels gives 0 rather than a division by zero.
    return count ? sum / count : 0;
}

TEST(OffscreenScreenshotTest, MenuAndLevelScreenshotsShowDifferentNonBlankPictures) {
    e2e::E2eFolder folder;
    const auto menu = folder / "menu.png";
    const auto level = folder / "level.png";
    // The loading panel must be gone before the second screenshot, or that picture could show the
    // panel instead of the level.
    const std::string script = "wait 4\n"
                               "screenshot " + menu.string() + "\n"
                               "press StartmainPanel(Clone)/startBut\n"
                               "wait 8\n"
                               "expect LoadPanel(Clone) inactive\n"
                               "expect GameMainUI active\n"
                               "screenshot " + level.string() + "\n"
                               "quit\n";
    e2e::SniperProcess run;
    // Without --headless the game opens a window; the driver is set in the child's environment
    // only, so the test process keeps its own.
    run.Start({"--seed", "7", "--clock", "2026-06-01T10:00:00+02:00", "--data-dir", (folder / "data").string(),
               "--script", folder.Write("shots.txt", script).string()},
              {{"SDL_VIDEODRIVER", "offscreen"}});
    const int exitCode = run.Wait(180s);
    run.PrintFigures("offscreen window, two screenshots");
    // Tested before the exit code, so that a machine without GL skips the test whatever the run
    // returned.
    if (run.output().find("running headless instead") != std::string::npos)
        GTEST_SKIP() << "no GL context on the offscreen driver here: " << run.output().substr(0, 400);
    ASSERT_EQ(exitCode, 0) << run.output();

    std::optional<engine::Image> menuShot = engine::Image::LoadPng(menu);
    std::optional<engine::Image> levelShot = engine::Image::LoadPng(level);
    // Has to be an ASSERT: the lines below dereference both pictures.
    ASSERT_TRUE(menuShot && levelShot) << "a screenshot is missing or unreadable";
    EXPECT_GT(menuShot->width, 0);
    EXPECT_EQ(menuShot->width, levelShot->width);
    EXPECT_EQ(menuShot->height, levelShot->height);
    EXPECT_GT(DistinctColours(*menuShot), 20) << "the menu screenshot is blank";
    EXPECT_GT(DistinctColours(*levelShot), 20) << "the level screenshot is blank";
    // The size checks above are EXPECTs and let the test go on, so this guard keeps MeanDifference
    // from reading outside a smaller second picture.
    if (menuShot->width == levelShot->width && menuShot->height == levelShot->height) {
        EXPECT_GT(MeanDifference(*menuShot, *levelShot), 10.0) << "the level looks like the menu";
    }
}

}  // namespace
