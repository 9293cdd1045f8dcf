#include "Scripts/Managers/AudioManager.h"

#include "Scripts/Data/MusicData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

engine::Handle<AudioManager> AudioManager::Instance;

namespace {

constexpr const char* kMusicFolder = "AudioSource/Music/";
constexpr const char* kSoundFolder = "AudioSource/Sound/";

// A clip that is not among the resources leaves the channel without a clip, so playing it is
// silent (the resources log the missing path once).
void PlayOn(engine::AudioSource* channel, const char* folder, const std::string& name) {
    if (!channel) return;
    channel->SetClip(engine::Resources::LoadAudioClip(std::string(folder) + name));
    channel->Play();
}

}  // namespace

void AudioManager::Awake() { Instance = this; }

void AudioManager::Start() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (music) music->Stop();
}

void AudioManager::PlayAudio(const std::string& sounds) {
    if (!sound) return;
    // The click is pitched up to sound light; every other effect plays as recorded.
    sound->SetPitch(sounds == MusicData::sound2 ? 2.0f : 1.0f);
    PlayOn(sound.Get(), kSoundFolder, sounds);
}

void AudioManager::PlayAuxiliary(const std::string& sounds) { PlayOn(auxiliarysound.Get(), kSoundFolder, sounds); }

void AudioManager::Ailen(const std::string& sounds) { PlayOn(ailen.Get(), kSoundFolder, sounds); }

void AudioManager::PlayMusic(const std::string& musics) { PlayOn(music.Get(), kMusicFolder, musics); }

engine::WorkStep AudioManager::PrepareMusic(const std::string& musics) {
    return engine::Resources::PrepareAudioClip(std::string(kMusicFolder) + musics);
}

void AudioManager::PreloadMusic(const std::string& musics) {
    engine::Resources::LoadAudioClip(std::string(kMusicFolder) + musics);
}

void AudioManager::StopAudio(bool isstop) {
    for (engine::AudioSource* channel : {sound.Get(), auxiliarysound.Get(), ailen.Get()})
        if (channel) channel->SetMute(isstop);
}

void AudioManager::StopMusic(bool isstop) {
    if (music) music->SetMute(isstop);
}

void AudioManager::StopPlay() {
    if (music) music->Stop();
}

void AudioManager::PlayStart() {
    if (music) music->Play();
}
