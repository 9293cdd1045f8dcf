/*
 * Checks that pictures survive a PNG save and load unchanged, that unreadable files and pictures
 * without pixels fail with a log line, and that a copy gets its own Id and a change a new
 * Revision. Files go to a temporary directory named after the process id, so test runs at the same
 * time do not share them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/render/Image.h"

using namespace engine;

namespace {

std::filesystem::path TempFile(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("render-image-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

}  // namespace

TEST(Image, PngRoundTripKeepsPixelsAndRowOrder) {
    Image image(3, 2, Color::black());
    image.SetPixel(0, 0, Color::red());              // top-left
    image.SetPixel(2, 1, Color{0, 0, 1, 0.5f});      // bottom-right, half transparent
    const auto file = TempFile("roundtrip.png");
    ASSERT_TRUE(image.SavePng(file));
    auto loaded = Image::LoadPng(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    EXPECT_EQ(loaded->pixels, image.pixels);
    EXPECT_EQ(loaded->GetPixel(0, 0), Color::red());
}

TEST(Image, BadFilesGiveATaggedLogLineAndNoImage) {
    const auto garbage = TempFile("garbage.png");
    std::ofstream(garbage) << "not a picture";
    const auto truncated = TempFile("truncated.png");
    {
        Image(8, 8, Color::white()).SavePng(truncated);
        // 40 bytes keep the 8-byte signature and the 25-byte header chunk of a PNG, 33 in all, so
        // the size can be read but the pixel data is cut off.
        std::filesystem::resize_file(truncated, 40);
    }
    for (const auto& file : {TempFile("missing.png"), garbage, truncated}) {
        SCOPED_TRACE(file.string());
        ScopedLogCapture log;
        EXPECT_FALSE(Image::LoadPng(file));
        EXPECT_EQ(log->Count("IMAGE: [" + file.string() + "]"), 1);
    }
}

TEST(Image, SavingAnEmptyImageFailsInsteadOfWritingAnUnreadableFile) {
    ScopedLogCapture log;
    const auto file = TempFile("empty.png");
    EXPECT_FALSE(Image().SavePng(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(log->Contains("IMAGE:"));
}

TEST(Image, CopiesAreSeparateGpuResources) {
    Image a(1, 1);
    Image b = a;
    EXPECT_NE(a.Id(), b.Id());
    const auto before = a.Revision();
    // Flipping a single row moves no pixel, yet the revision must still change.
    a.FlipVertically();
    EXPECT_NE(a.Revision(), before);
}
