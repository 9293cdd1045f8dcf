// The playback state table of a voice, run on the silent device and, where OpenAL Soft offers
// it, on the loopback device: a server without sound must report what a player would hear.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "AudioKindPrinter.h"
#include "AudioTestSignals.h"
#include "engine/audio/AudioDevice.h"

using namespace engine;
using audiotest::kRate;

namespace {

// Pitch, Wait and Frames read the value of their step: a speed factor, seconds, and a number of
// 1/60 s frames. The other operations ignore it.
enum class Op { ClipShort, ClipLong, NoClip, Play, Stop, Mute, Unmute, Pitch, Loop, NoLoop, Wait, Frames };
struct Step {
    Op op;
    double value = 0;
};
struct Expected {
    bool playing;
    // Seconds into the clip, not seconds since Play: at pitch 2 a wait of .45 s gives .9. A voice
    // that was stopped or has run out is expected at 0.
    double position;
    const char* clip;  // name, or nullptr for none
    bool muted = false;
};
struct Case {
    // Says what has gone wrong when the case fails, so it reads as the opposite of the expected
    // result.
    const char* fault;
    std::vector<Step> steps;
    Expected expected;
};

class AudioVoiceStateTest : public ::testing::TestWithParam<AudioDevice::Kind> {
protected:
    void SetUp() override {
        // The device may come back as another kind than the one asked for, which is why the kind
        // is compared next instead of taking the request as met. A skip here in SetUp also keeps
        // the test body from running.
        device.emplace(AudioDevice::Open(GetParam()));
        if (device->kind() != GetParam()) GTEST_SKIP() << "OpenAL Soft loopback is not available here";
    }

    // Time passes the way the device measures it: by Update on the silent device, by mixing on
    // the loopback one.
    void Wait(double seconds) {
        device->Update(seconds);
        // The loopback device is rendered for the same time as the update, rounded to a whole
        // sample frame, so a wait can be off by up to half a frame there.
        if (device->kind() == AudioDevice::Kind::Loopback)
            device->Render(static_cast<int>(std::lround(seconds * kRate)));
    }

    // Applies the steps in order to one voice. Waiting moves the whole device on, so other voices
    // playing on it advance too.
    void Run(AudioVoice& voice, const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            switch (s.op) {
            case Op::ClipShort: voice.SetClip(shortClip); break;
            case Op::ClipLong: voice.SetClip(longClip); break;
            case Op::NoClip: voice.SetClip(nullptr); break;
            case Op::Play: voice.Play(); break;
            case Op::Stop: voice.Stop(); break;
            case Op::Mute: voice.SetMute(true); break;
            case Op::Unmute: voice.SetMute(false); break;
            case Op::Pitch: voice.SetPitch(static_cast<float>(s.value)); break;
            case Op::Loop: voice.SetLoop(true); break;
            case Op::NoLoop: voice.SetLoop(false); break;
            case Op::Wait: Wait(s.value); break;
            case Op::Frames:
                // Many small waits instead of one long one, so the clip's end is reached by adding
                // up slices. For the 1 s clip, 59 frames are .983 s and still inside, 61 are 1.017
                // s and past the end; 60 would land on the end itself, where rounding decides.
                for (int i = 0; i < static_cast<int>(s.value); ++i) Wait(1.0 / 60.0);
                break;
            }
        }
    }

    // Optional so that a test can destroy the device while a voice still exists.
    std::optional<AudioDevice> device;
    // The positions in the state table are worked out from lengths of 1 s and 2 s, so a change
    // here means reworking them. Both hold whole periods of the tone, 441 and 882.
    std::shared_ptr<AudioClip> shortClip = audiotest::Sine("short", 441, 1.0);
    std::shared_ptr<AudioClip> longClip = audiotest::Sine("long", 441, 2.0);
};

// Positions follow from wait times pitch, wrapped at the clip's length when looping. A pitch
// change after .2 s gives .2 + .2 * 2 = .6; a loop at pitch 2 for .75 s covers 1.5 s and stands at
// .5. With the loop turned off at .2 of the second round, .9 s more would reach 1.1, so the clip
// has ended.
TEST_P(AudioVoiceStateTest, PlaybackFollowsTheStateTable) {
    const Case cases[] = {
        {"play does not start at the beginning", {{Op::ClipShort}, {Op::Play}, {Op::Wait, .25}}, {true, .25, "short"}},
        {"playing again does not restart the clip",
         {{Op::ClipShort}, {Op::Play}, {Op::Wait, .5}, {Op::Play}, {Op::Wait, .1}}, {true, .1, "short"}},
        {"a new clip does not replace the playing one",
         {{Op::ClipShort}, {Op::Play}, {Op::Wait, .5}, {Op::ClipLong}, {Op::Play}, {Op::Wait, .8}}, {true, .8, "long"}},
        {"changing the clip leaves the old one sounding",
         {{Op::ClipShort}, {Op::Play}, {Op::Wait, .2}, {Op::ClipLong}}, {false, 0, "long"}},
        {"stop does not stop and rewind", {{Op::ClipShort}, {Op::Play}, {Op::Wait, .3}, {Op::Stop}}, {false, 0, "short"}},
        {"mute stops playback", {{Op::ClipShort}, {Op::Play}, {Op::Mute}, {Op::Wait, .4}}, {true, .4, "short", true}},
        {"play unmutes or refuses to start", {{Op::ClipShort}, {Op::Mute}, {Op::Play}, {Op::Wait, .1}}, {true, .1, "short", true}},
        {"a muted clip does not end on time", {{Op::ClipShort}, {Op::Mute}, {Op::Play}, {Op::Wait, 1.05}}, {false, 0, "short", true}},
        {"unmuting restarts or stops the clip",
         {{Op::ClipShort}, {Op::Mute}, {Op::Play}, {Op::Wait, .3}, {Op::Unmute}, {Op::Wait, .2}}, {true, .5, "short"}},
        {"pitch 2 does not run twice as fast", {{Op::ClipShort}, {Op::Pitch, 2}, {Op::Play}, {Op::Wait, .45}}, {true, .9, "short"}},
        {"pitch 2 does not end in half the time", {{Op::ClipShort}, {Op::Pitch, 2}, {Op::Play}, {Op::Wait, .55}}, {false, 0, "short"}},
        {"a pitch change mid-play is not applied from then on",
         {{Op::ClipShort}, {Op::Play}, {Op::Wait, .2}, {Op::Pitch, 2}, {Op::Wait, .2}}, {true, .6, "short"}},
        {"pitch is not kept for the next clip",
         {{Op::ClipShort}, {Op::Pitch, 2}, {Op::Play}, {Op::ClipLong}, {Op::Play}, {Op::Wait, .5}}, {true, 1.0, "long"}},
        {"a clip does not end at its end", {{Op::ClipShort}, {Op::Play}, {Op::Wait, 1.05}}, {false, 0, "short"}},
        {"a looping clip stops instead of wrapping", {{Op::ClipShort}, {Op::Loop}, {Op::Play}, {Op::Wait, 1.25}}, {true, .25, "short"}},
        {"a looping clip at pitch 2 stops instead of wrapping",
         {{Op::ClipShort}, {Op::Loop}, {Op::Pitch, 2}, {Op::Play}, {Op::Wait, .75}}, {true, .5, "short"}},
        {"loop turned off mid-play does not end the clip",
         {{Op::ClipShort}, {Op::Loop}, {Op::Play}, {Op::Wait, 1.2}, {Op::NoLoop}, {Op::Wait, .9}}, {false, 0, "short"}},
        {"playing with no clip plays something", {{Op::NoClip}, {Op::Play}, {Op::Wait, .1}}, {false, 0, nullptr}},
        {"a clip ends early when played frame by frame", {{Op::ClipShort}, {Op::Play}, {Op::Frames, 59}}, {true, 59 / 60.0, "short"}},
        {"a clip outlasts its length when played frame by frame", {{Op::ClipShort}, {Op::Play}, {Op::Frames, 61}}, {false, 0, "short"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new voice for each case, so pitch, mute or loop from one row cannot leak into the
        // next; the device is shared by all rows.
        AudioVoice voice = device->CreateVoice();
        Run(voice, c.steps);
        EXPECT_EQ(voice.IsPlaying(), c.expected.playing);
        EXPECT_NEAR(voice.position(), c.expected.position, 0.005);
        EXPECT_EQ(voice.mute(), c.expected.muted);
        if (c.expected.clip) {
            // Fatal, because the next line dereferences the clip. A failure here leaves the test
            // and the remaining rows do not run.
            ASSERT_NE(voice.clip(), nullptr);
            EXPECT_EQ(voice.clip()->name(), c.expected.clip);
        } else {
            EXPECT_EQ(voice.clip(), nullptr);
        }
    }
}

// Both voices arrive at .6 by different routes: music runs .6 s at pitch 1, effect starts .3 s
// later and runs .3 s at pitch 2. Were the pitch shared, music would stand at 1.2 instead.
TEST_P(AudioVoiceStateTest, VoicesKeepTheirOwnClockAndSettings) {
    AudioVoice music = device->CreateVoice();
    AudioVoice effect = device->CreateVoice();
    music.SetClip(longClip);
    effect.SetClip(shortClip);
    effect.SetPitch(2);
    effect.SetMute(true);
    music.Play();
    Wait(.3);
    effect.Play();
    Wait(.3);
    EXPECT_NEAR(music.position(), .6, 0.005);
    EXPECT_NEAR(effect.position(), .6, 0.005);
    EXPECT_FALSE(music.mute());
    EXPECT_EQ(music.pitch(), 1.0f);
}

TEST_P(AudioVoiceStateTest, VoiceOutlivingItsDeviceStillAnswers) {
    AudioVoice voice = device->CreateVoice();
    voice.SetClip(shortClip);
    voice.Play();
    // Ends the device while the voice is playing. The calls below go to the voice alone, as the
    // optional is now empty.
    device.reset();
    EXPECT_NO_FATAL_FAILURE(voice.Stop());
    EXPECT_FALSE(voice.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioVoiceStateTest,
                         ::testing::Values(AudioDevice::Kind::Silent, AudioDevice::Kind::Loopback),
                         [](const auto& info) {
                             // The text becomes part of the test's name, and GoogleTest needs
                             // these to be unique within the suite. A third kind would need its
                             // own word here.
                             return info.param == AudioDevice::Kind::Silent ? "Silent" : "Loopback";
                         });

// A default-constructed voice has no device to ask, so its settings must be held by the voice
// itself.
TEST(AudioVoiceDetachedTest, VoiceWithoutDeviceKeepsSettingsAndNeverPlays) {
    AudioVoice voice;
    voice.SetClip(audiotest::Sine("tone", 440, 0.5));
    voice.SetVolume(0.3f);
    voice.SetMute(true);
    // The voice has a clip, and the state table shows that mute does not keep a voice from
    // playing, so the missing device is what keeps IsPlaying false.
    voice.Play();
    EXPECT_FALSE(voice.attached());
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_FLOAT_EQ(voice.volume(), 0.3f);
    EXPECT_TRUE(voice.mute());
}

}  // namespace
