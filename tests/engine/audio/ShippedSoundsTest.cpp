// The game's shipped music and effects decode through our own loader and are fit to play: none
// clips, each lasts about as long as the game expects, and the loops close without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path FindClip(const fs::path& folder, const std::string& name) {
    for (const char* ext : {".ogg", ".wav"})
        if (fs::exists(folder / (name + ext))) return folder / (name + ext);
    return {};
}

std::vector<float> AsFloat(const AudioClip& clip) {
    if (clip.format() == AudioClip::SampleFormat::Float32)
        return {clip.samplesFloat32().begin(), clip.samplesFloat32().end()};
    std::vector<float> out;
    for (std::int16_t s : clip.samplesInt16()) out.push_back(s / 32768.0f);
    return out;
}

TEST(ShippedSoundsTest, EveryClipDecodesWithoutClippingAtAPlayableLength) {
    const fs::path root = fs::path(SNIPER_SOURCE_DIR) / "game/Resources/AudioSource";
    const struct {
        const char* folder;
        const char* name;
        double minSeconds, maxSeconds;
    } clips[] = {
        {"Music", "music1", 20, 30}, {"Music", "music2", 20, 30}, {"Music", "music3", 20, 30},
        {"Sound", "bomb", 0.6, 1.6}, {"Sound", "button(1)", 0.05, 0.2}, {"Sound", "laugh", 0.8, 1.6},
        {"Sound", "levelsuccess", 1.2, 3.0}, {"Sound", "hit", 0.2, 0.6}, {"Sound", "ding", 0.2, 0.8},
        {"Sound", "fail", 1.5, 3.0}, {"Sound", "ricochet", 0.3, 1.0}, {"Sound", "thud", 0.2, 0.6},
    };
    for (const auto& c : clips) {
        SCOPED_TRACE(c.name);
        const fs::path path = FindClip(root / c.folder, c.name);
        ASSERT_FALSE(path.empty()) << "missing from " << c.folder;
        const auto clip = AudioClip::LoadFile(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        EXPECT_LT(clip->Peak(), 0.99f);
        EXPECT_GT(clip->Peak(), 0.3f) << "too quiet to hear over the rest";
        if (std::string(c.folder) == "Music") {
            // A loop's seam should be no bigger a step than the music takes anywhere else.
            const std::vector<float> x = AsFloat(*clip);
            float largestStep = 0;
            for (std::size_t i = 1; i < x.size(); ++i) largestStep = std::max(largestStep, std::abs(x[i] - x[i - 1]));
            EXPECT_LT(std::abs(x.front() - x.back()), largestStep * 0.5f) << "clicks at the loop point";
        }
    }
}

}  // namespace
