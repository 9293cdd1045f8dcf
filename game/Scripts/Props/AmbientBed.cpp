/*
 * Plays one looping clip on an audio source made at the start, and matches its mute state to the
 * music's in each frame.
 */
#include "Scripts/Props/AmbientBed.h"

#include "Scripts/Managers/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

void AmbientBed::Start() {
    auto clip = engine::Resources::LoadAudioClip(clipPath);
    if (!clip) {
        // source_ stays empty on this path, so the later updates do nothing.
        engine::Debug::Log("LEVEL: no ambient clip " + clipPath + "; the place plays without one");
        return;
    }
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetVolume(kVolume);
    source_ = &source;
    // Set before Play, so that the loop does not sound briefly while the music is muted.
    FollowMusicSwitch();
    source.Play();
}

void AmbientBed::Update() { FollowMusicSwitch(); }

void AmbientBed::FollowMusicSwitch() {
    engine::AudioSource* source = source_.Get();
    if (!source) return;
    const AudioManager* audio = AudioManager::Instance.Get();
    const bool muted = audio && audio->music && audio->music->mute();
    if (source->mute() != muted) source->SetMute(muted);
}
