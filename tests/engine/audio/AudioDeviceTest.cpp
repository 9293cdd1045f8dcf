/*
 * Checks that opening an audio device gives a usable one with or without a sound card, and that
 * the log tells of a fallback. Time on the silent device moves only by the seconds passed to
 * Update.
 */
#include <gtest/gtest.h>

#include "AudioKindPrinter.h"
#include "AudioTestSignals.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {

// On a machine with a sound card this opens it; on a server it must still give a working device.
TEST(AudioDeviceTest, OpeningTheSoundCardNeverFailsAndSaysWhenItFallsBack) {
    ScopedLogCapture log;
    AudioDevice device = AudioDevice::Open(AudioDevice::Kind::OpenAL);
    if (device.kind() == AudioDevice::Kind::OpenAL) {
        EXPECT_EQ(log->Count("AUDIO:"), 0);
        return;
    }
    ASSERT_EQ(device.kind(), AudioDevice::Kind::Silent);
    EXPECT_EQ(log->Count("AUDIO:"), 1);

    AudioVoice voice = device.CreateVoice();
    voice.SetClip(audiotest::Sine("tone", 440, 0.5));
    voice.Play();
    // The tone lasts 0.5 s: after 0.25 s it still plays, after 0.55 s in all it has ended, though
    // nothing is heard.
    device.Update(0.25);
    EXPECT_TRUE(voice.IsPlaying());
    device.Update(0.3);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioDeviceTest, SilentDeviceOpensWithoutComplaint) {
    ScopedLogCapture log;
    AudioDevice device = AudioDevice::Open(AudioDevice::Kind::Silent);
    EXPECT_EQ(device.kind(), AudioDevice::Kind::Silent);
    EXPECT_EQ(log->Count("AUDIO:"), 0);
}

}  // namespace
