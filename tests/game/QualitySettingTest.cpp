// The stored quality choice reaches the renderer at start; a value the game does not know (a
// hand-edited or future save) falls back to auto with a log line and is not overwritten; the
// settings panel's change is stored and applied, and an unknown choice changes nothing.
#include <gtest/gtest.h>

#include "FreshGame.h"
#include "Scripts/Data/QualitySetting.h"
#include "Scripts/Data/StoreKeys.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderQuality.h"

namespace {

using engine::QualityMode;
using engine::RenderQuality;

TEST(QualitySettingTest, TheStoredChoiceReachesTheRendererAndAnUnknownOneReadsAsAuto) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: no key
        QualityMode expected;
        bool logged;
    };
    const Case cases[] = {
        {"a fresh game", nullptr, QualityMode::Auto, false},
        {"low", "low", QualityMode::Low, false},
        {"high", "high", QualityMode::High, false},
        {"an unknown value", "ultra", QualityMode::Auto, true},
    };
    for (const Case& c : cases) {
        gametest::FreshGame fresh;
        engine::Engine engine;
        engine::ScopedLogCapture log;
        if (c.stored) engine::PlayerPrefs::SetString(StoreKeys::Quality.name, c.stored);
        QualitySetting::ApplyStored();
        EXPECT_EQ(RenderQuality::Current().mode(), c.expected) << c.what;
        EXPECT_EQ(log->Contains("SETTINGS: unknown Quality"), c.logged) << c.what;
        if (c.stored) {
            EXPECT_EQ(engine::PlayerPrefs::GetString(StoreKeys::Quality.name), c.stored) << "kept as stored";
        }
    }
}

TEST(QualitySettingTest, AChangeIsStoredAndAppliedAndAnUnknownChoiceChangesNothing) {
    gametest::FreshGame fresh;
    engine::Engine engine;
    ASSERT_TRUE(QualitySetting::Set("high"));
    EXPECT_EQ(RenderQuality::Current().mode(), QualityMode::High);
    EXPECT_EQ(engine::PlayerPrefs::GetString(StoreKeys::Quality.name), "high");
    EXPECT_FALSE(QualitySetting::Set("HIGH"));
    EXPECT_EQ(RenderQuality::Current().mode(), QualityMode::High);
    EXPECT_EQ(QualitySetting::Stored(), "high");
}

}  // namespace
