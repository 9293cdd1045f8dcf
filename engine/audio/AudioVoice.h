// One playback channel: it plays one clip at a time on the device that made it. Playing again
// starts the clip over and replaces whatever was playing. Mute only silences: a muted voice keeps
// its place and ends on time, and playing does not unmute it. Settings (mute, volume, pitch,
// loop) belong to the voice and carry over from clip to clip.
#pragma once
#include <memory>

#include "engine/audio/detail/AudioBackend.h"

namespace engine {

class AudioClip;

class AudioVoice {
public:
    AudioVoice() = default;  // detached: keeps its settings but never plays (no device yet)
    ~AudioVoice();
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // [Clip]
    void SetClip(std::shared_ptr<AudioClip> clip);  // stops playback; nullptr leaves no clip
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

    // [Playback]
    void Play();                     // from the start; with no clip (or an empty one) nothing plays
    void Stop();                     // and rewind
    void Pause();                    // held where it is; Play starts over, UnPause goes on
    void UnPause();
    bool IsPlaying() const;          // false again once a clip that does not loop has ended
    double position() const;         // seconds into the clip, 0 when stopped

    // [Settings]
    void SetMute(bool mute);
    bool mute() const { return mute_; }
    void SetVolume(float volume);    // clamped to 0 ... 1
    float volume() const { return volume_; }
    void SetPitch(float pitch);      // speed and pitch together: 2 = twice as fast, an octave up
    float pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool loop() const { return loop_; }

    bool attached() const { return backend_ != nullptr; }

private:
    friend class AudioDevice;
    explicit AudioVoice(std::shared_ptr<detail::AudioBackend> backend);
    void Release();
    float Gain() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<detail::AudioBackend> backend_;  // keeps the device alive as long as its voices
    detail::VoiceId id_ = 0;
    std::shared_ptr<AudioClip> clip_;
    bool mute_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
};

}  // namespace engine
