// A playback channel on a scene object: one clip at a time. Playing starts the clip over and
// replaces what played; muting silences without stopping; playing does not unmute.
#pragma once
#include <memory>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();

    void SetClip(std::shared_ptr<AudioClip> clip) { voice_.SetClip(std::move(clip)); }
    const std::shared_ptr<AudioClip>& clip() const { return voice_.clip(); }
    void Play() { voice_.Play(); }
    void Stop() { voice_.Stop(); }
    void Pause() { voice_.Pause(); }      // held where it is; not playing meanwhile
    void UnPause() { voice_.UnPause(); }
    bool isPlaying() const { return voice_.IsPlaying(); }

    bool mute() const { return voice_.mute(); }
    void SetMute(bool m) { voice_.SetMute(m); }
    float volume() const { return voice_.volume(); }
    void SetVolume(float v) { voice_.SetVolume(v); }
    float pitch() const { return voice_.pitch(); }
    void SetPitch(float p) { voice_.SetPitch(p); }
    bool loop() const { return voice_.loop(); }
    void SetLoop(bool l) { voice_.SetLoop(l); }
    bool playOnAwake = false;

    void Awake() override;
    void OnDisable() override;

private:
    AudioVoice voice_;
};

}  // namespace engine
