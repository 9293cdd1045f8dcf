// Music and sound effects by name on four channels. Clips are loaded when played, from
// "AudioSource/Music/" for music and "AudioSource/Sound/" for effects, unless a loading screen
// decoded them ahead (PrepareMusic).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WorkStep.h"

namespace engine {
class AudioSource;
}

class AudioManager : public engine::Component {
public:
    static engine::Handle<AudioManager> Instance;

    engine::Handle<engine::AudioSource> music;           // background music
    engine::Handle<engine::AudioSource> sound;           // clicks and most effects
    engine::Handle<engine::AudioSource> auxiliarysound;  // the countdown tick
    engine::Handle<engine::AudioSource> ailen;           // hit and miss feedback at targets

    void Awake() override;
    void Start() override;

    void PlayAudio(const std::string& sounds);
    void PlayAuxiliary(const std::string& sounds);
    void Ailen(const std::string& sounds);
    void PlayMusic(const std::string& musics);
    // Decodes a piece of the music a step, so that playing it later costs no frame.
    static engine::WorkStep PrepareMusic(const std::string& musics);
    // Reads a music clip into the resources' cache ahead of its first playing.
    static void PreloadMusic(const std::string& musics);
    void StopAudio(bool isstop);
    void StopMusic(bool isstop);
    void StopPlay();
    void PlayStart();
};
