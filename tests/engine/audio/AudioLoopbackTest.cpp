// What a player hears: voices rendered through OpenAL Soft's loopback device and measured.
#include <gtest/gtest.h>

#include <numbers>
#include <optional>

#include "AudioKindPrinter.h"
#include "AudioTestSignals.h"
#include "engine/audio/AudioDevice.h"

using namespace engine;
using namespace audiotest;

namespace {

class AudioLoopbackTest : public ::testing::Test {
protected:
    // Opened here rather than in a constructor, because a skip in SetUp keeps the test body from
    // running; the optional holds no device until then.
    void SetUp() override {
        device.emplace(AudioDevice::Open(AudioDevice::Kind::Loopback));
        if (device->kind() != AudioDevice::Kind::Loopback)
            GTEST_SKIP() << "OpenAL Soft loopback is not available here";
    }
    // Voices move on by the time rendered, not by the clock, so durations can be measured closely.
    std::vector<float> Render(double seconds) { return device->Render(static_cast<int>(seconds * kRate)); }

    std::optional<AudioDevice> device;
};

TEST_F(AudioLoopbackTest, PitchTwoSoundsHalfAsLongAndAnOctaveUp) {
    // Pitch 2 plays the half-second tone in 0.5 / 2 = 0.25 s at 440 * 2 = 880 Hz.
    const struct {
        float pitch;
        double seconds, hz;
    } cases[] = {{1, 0.5, 440}, {2, 0.25, 880}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
        AudioVoice voice = device->CreateVoice();
        voice.SetClip(Sine("tone", 440, 0.5));
        voice.SetPitch(c.pitch);
        voice.Play();
        const std::vector<float> heard = Render(1.0);
        EXPECT_NEAR(SoundingSeconds(heard), c.seconds, 0.01);
        // Leaves out 0.05 s at each end, so the tone's start and stop don't disturb the frequency;
        // for pitch 2 that measures 0.05 to 0.20 s.
        EXPECT_NEAR(ToneHz(Between(heard, 0.05, c.seconds - 0.05)), c.hz, c.hz * 0.02);
        EXPECT_FALSE(voice.IsPlaying());
    }
}

TEST_F(AudioLoopbackTest, GainFollowsVolumeAndMute) {
    const struct {
        float volume;
        bool mute;
        double rmsOfFull;  // loudness relative to volume 1, unmuted
    } cases[] = {{1, false, 1}, {0.5f, false, 0.5}, {1, true, 0}, {0.5f, true, 0}};
    // Set by the first case, which therefore has to stay the one at volume 1 and unmuted; the
    // others are measured against it. The ASSERT below keeps silence from being compared with
    // silence.
    double fullRms = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << (c.mute ? " muted" : ""));
        AudioVoice voice = device->CreateVoice();
        voice.SetClip(Sine("tone", 440, 0.5));
        voice.SetVolume(c.volume);
        voice.SetMute(c.mute);
        voice.Play();
        // Shorter than the 0.5 s tone, so the voice must still be playing afterwards, muted or
        // not.
        const double rms = Rms(Render(0.4));
        if (c.rmsOfFull == 1) fullRms = rms;
        ASSERT_GT(fullRms, 0.1);
        EXPECT_NEAR(rms, fullRms * c.rmsOfFull, fullRms * 0.02);
        EXPECT_TRUE(voice.IsPlaying()) << "muting must not stop playback";
    }
}

TEST_F(AudioLoopbackTest, UnmutingMidClipResumesAtItsPlaceAndEndsOnTime) {
    AudioVoice voice = device->CreateVoice();
    voice.SetClip(Sine("tone", 440, 0.5));
    voice.SetMute(true);
    voice.Play();
    const std::vector<float> muted = Render(0.2);
    voice.SetMute(false);
    const std::vector<float> rest = Render(0.8);
    EXPECT_LT(Peak(muted), 1e-4f);
    // Had mute paused the clip, it would sound for 0.5 s after unmuting instead of 0.3 s.
    EXPECT_NEAR(SoundingSeconds(rest), 0.3, 0.01);
}

TEST_F(AudioLoopbackTest, PlayingANewClipCutsTheOldOneOff) {
    AudioVoice voice = device->CreateVoice();
    voice.SetClip(Sine("low", 440, 1.0));
    voice.Play();
    // Leaves 0.9 s of the low tone. If it went on under the new clip, the sound would last that
    // long instead of 0.3 s.
    Render(0.1);
    voice.SetClip(Sine("high", 660, 0.3));
    voice.Play();
    const std::vector<float> heard = Render(1.0);
    EXPECT_NEAR(ToneHz(Between(heard, 0.05, 0.25)), 660, 660 * 0.02);
    EXPECT_NEAR(SoundingSeconds(heard), 0.3, 0.01) << "the first clip went on after the second";
}

TEST_F(AudioLoopbackTest, LoopingClipKeepsSoundingPastItsEnd) {
    AudioVoice voice = device->CreateVoice();
    voice.SetClip(Sine("tone", 440, 0.25));
    voice.SetLoop(true);
    voice.Play();
    // Four rounds of the 0.25 s clip. The tone is measured from 0.5 s on, where only repeats are
    // heard.
    const std::vector<float> heard = Render(1.0);
    EXPECT_NEAR(SoundingSeconds(heard), 1.0, 0.01);
    EXPECT_NEAR(ToneHz(Between(heard, 0.5, 1.0)), 440, 440 * 0.02);
    EXPECT_TRUE(voice.IsPlaying());
}

TEST_F(AudioLoopbackTest, SixteenBitAndStereoClipsPlayLikeFloatMono) {
    std::vector<std::int16_t> mono16, stereo16;
    // Half a second of samples at about half of full scale. The stereo clip gets each one twice,
    // left then right; taken for mono it would last 1 s at 220 Hz, which both checks below would
    // catch.
    for (int i = 0; i < kRate / 2; ++i) {
        const auto s = static_cast<std::int16_t>(16000 * std::sin(2 * std::numbers::pi * 440 * i / kRate));
        mono16.push_back(s);
        stereo16.push_back(s);
        stereo16.push_back(s);
    }
    const std::shared_ptr<AudioClip> clips[] = {AudioClip::FromSamples("mono16", kRate, 1, mono16),
                                                AudioClip::FromSamples("stereo16", kRate, 2, stereo16)};
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name());
        AudioVoice voice = device->CreateVoice();
        voice.SetClip(clip);
        voice.Play();
        const std::vector<float> heard = Render(1.0);
        EXPECT_NEAR(SoundingSeconds(heard), 0.5, 0.01);
        EXPECT_NEAR(ToneHz(Between(heard, 0.05, 0.45)), 440, 440 * 0.02);
    }
}

}  // namespace
