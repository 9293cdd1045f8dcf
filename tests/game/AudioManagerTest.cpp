/*
 * Checks which channel of AudioManager a sound goes to, how pitch and mute behave there, and that
 * a single manager lives on across scene loads. The clips are sine tones registered under the
 * resource paths the manager loads from, so no audio files are needed. The fixture's tests read
 * the state of the sources, while the hearing test at the end renders the sound and measures its
 * pitch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../engine/audio/AudioKindPrinter.h"
#include "Content/Scenes/SceneBuilders.h"
#include "FreshGame.h"
#include "Scripts/Data/MusicData.h"
#include "Scripts/Managers/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/AudioTestSignals.h"

namespace {

// A manager with its four channels, as the start scene builds it.
AudioManager& MakeManager() {
    engine::GameObject& object = engine::GameObject::Create("AudioManager");
    // Gives each channel an object and a source of its own, so pitch or mute set on one leaves the
    // others alone.
    auto channel = [&](const char* name) {
        return &engine::GameObject::Create(name, &object).AddComponent<engine::AudioSource>();
    };
    auto& audio = object.AddComponent<AudioManager>();
    // The channels are filled in after AddComponent, so they are still empty while the manager is
    // being added.
    audio.music = channel("music");
    audio.sound = channel("sound");
    audio.auxiliarysound = channel("auxiliarysound");
    audio.ailen = channel("ailen");
    return audio;
}

void RegisterClip(const std::string& path, double hz, double seconds = 2) {
    // The last path element becomes the clip's name: "AudioSource/Sound/button(1)" gives
    // "button(1)", which the click test compares.
    engine::Resources::RegisterAudioClip(path, audiotest::Sine(std::string(engine::ResourcePath::LastElement(path)), hz, seconds));
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterClip("AudioSource/Sound/bomb", 300);
        RegisterClip("AudioSource/Sound/button(1)", 600, 0.2);
        RegisterClip("AudioSource/Sound/hit", 500);
        RegisterClip("AudioSource/Music/music1", 220, 10);
    }
    // Declared before the engine, so it is set up first and torn down last.
    gametest::FreshGame fresh;
    engine::Engine engine;
};

TEST_F(AudioManagerTest, AClickCutsOffTheEffectThatWasPlaying) {
    AudioManager& audio = MakeManager();
    audio.PlayAudio(MusicData::sound1);
    // The first effect lasts two seconds, so it is still sounding after 0.1 seconds when the click
    // replaces it.
    engine.RunSeconds(0.1f);
    ASSERT_TRUE(audio.sound->isPlaying());
    audio.PlayAudio(MusicData::sound2);
    EXPECT_EQ(audio.sound->clip()->name(), "button(1)");
    EXPECT_TRUE(audio.sound->isPlaying());
}

TEST_F(AudioManagerTest, OnlyTheClickIsPitchedUp) {
    AudioManager& audio = MakeManager();
    audio.PlayAudio(MusicData::sound2);
    EXPECT_FLOAT_EQ(audio.sound->pitch(), 2);
    // The pitch stays on the source, so it has to be set back to 1 or this effect would sound an
    // octave too high.
    audio.PlayAudio(MusicData::sound5);
    EXPECT_FLOAT_EQ(audio.sound->pitch(), 1);
    audio.Ailen(MusicData::sound5);
    EXPECT_FLOAT_EQ(audio.ailen->pitch(), 1);  // the pitch is the effects channel's alone
}

TEST_F(AudioManagerTest, EffectsAndMusicMuteApartAndAMutedChannelStaysMutedWhenPlayed) {
    AudioManager& audio = MakeManager();
    audio.StopAudio(true);
    EXPECT_TRUE(audio.sound->mute());
    EXPECT_TRUE(audio.auxiliarysound->mute());
    EXPECT_TRUE(audio.ailen->mute());
    EXPECT_FALSE(audio.music->mute());

    // Playing a clip must not lift the mute.
    audio.PlayAudio(MusicData::sound2);
    EXPECT_TRUE(audio.sound->mute());
    audio.StopAudio(false);
    audio.StopMusic(true);
    EXPECT_TRUE(audio.music->mute());
    EXPECT_FALSE(audio.sound->mute());
}

TEST_F(AudioManagerTest, AClipThatIsNotThereLeavesTheChannelSilent) {
    AudioManager& audio = MakeManager();
    audio.PlayAudio(MusicData::sound1);
    // The earlier effect is still playing at this point; the missing clip has to stop it and not
    // just be ignored.
    audio.PlayAudio("no such clip");
    EXPECT_EQ(audio.sound->clip(), nullptr);
    EXPECT_FALSE(audio.sound->isPlaying());
}

TEST_F(AudioManagerTest, TheMusicStopsWhenTheManagerStartsAndSurvivesSceneLoads) {
    engine.AddScene("A", [] {});
    engine.AddScene("B", [] {});
    engine.LoadSceneNow(0);
    AudioManager& audio = MakeManager();
    // The music is told to play in two ways before the first frame, and the manager's start has to
    // silence it all the same.
    audio.music->playOnAwake = true;
    audio.PlayMusic(MusicData::le1);
    engine.Step();
    EXPECT_FALSE(audio.music->isPlaying());
    engine.LoadScene(1);
    engine.Step();
    EXPECT_EQ(AudioManager::Instance.Get(), &audio);
}

// The start scene is loaded again after the shop and after the last level; its audio manager
// and ad bridge live on from the first visit and must not be built a second time.
TEST_F(AudioManagerTest, ReturningToTheStartSceneKeepsOneManager) {
    engine.AddScene(game::kStartSceneName, game::BuildStartScene);
    engine.AddScene("Elsewhere", [] {});
    engine.LoadSceneNow(0);
    engine.Step();
    engine.LoadScene(1);
    engine.Step();
    // This second visit runs BuildStartScene again while the first manager is still alive.
    engine.LoadScene(0);
    engine.Step();
    int managers = 0;
    // A kept manager sits among the roots of the persistent scene, so a second one would be
    // counted here.
    for (engine::GameObject* root : engine.persistentScene().GetRootGameObjects())
        if (root->GetComponent<AudioManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_TRUE(AudioManager::Instance->music->loop());
}

// What the player hears, through the loopback device: muting effects leaves the music.
TEST(AudioManagerHearingTest, MutedEffectsLeaveTheMusicAudible) {
    // Must be set before the engine is created, since its audio system opens the device. The inner
    // block ends the engine's life before the kind is changed back.
    engine::AudioSystem::SetDefaultKind(engine::AudioDevice::Kind::Loopback);
    {
        gametest::FreshGame fresh;
        engine::Engine engine;
        auto& device = engine.Service<engine::AudioSystem>().device();
        if (device.kind() != engine::AudioDevice::Kind::Loopback) {
            // The skip leaves the function at once, so the kind has to be restored here too.
            engine::AudioSystem::SetDefaultKind(engine::AudioDevice::Kind::Silent);
            GTEST_SKIP() << "OpenAL Soft loopback is not available here";
        }
        RegisterClip("AudioSource/Sound/bomb", 880);
        RegisterClip("AudioSource/Music/music1", 220, 10);
        AudioManager& audio = MakeManager();
        audio.PlayMusic(MusicData::le1);
        audio.PlayAudio(MusicData::sound1);
        audio.StopAudio(true);
        // Half the sample rate is half a second of sound.
        const std::vector<float> heard = device.Render(engine::AudioDevice::kLoopbackSampleRate / 2);
        EXPECT_GT(audiotest::Rms(heard), 0.1);
        // The effect at 880 Hz is two octaves above the music at 220 Hz, so the tolerances cannot
        // confuse them.
        EXPECT_NEAR(audiotest::ToneHz(heard), 220, 10);

        audio.StopAudio(false);
        audio.StopMusic(true);
        audio.PlayAudio(MusicData::sound1);
        const std::vector<float> effect = device.Render(engine::AudioDevice::kLoopbackSampleRate / 2);
        EXPECT_NEAR(audiotest::ToneHz(effect), 880, 20);
    }
    engine::AudioSystem::SetDefaultKind(engine::AudioDevice::Kind::Silent);
}

}  // namespace
