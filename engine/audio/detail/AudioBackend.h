// What every sound output implements: numbered voices that each play one clip. AudioVoice keeps
// the settings a caller sees (volume and mute fold into one gain here), so a backend only mirrors
// them onto its own sources and tracks where each voice is in its clip.
#pragma once
#include <memory>
#include <span>
#include <string>

namespace engine {
class AudioClip;
}

namespace engine::detail {

using VoiceId = int;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // [Voices]
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    virtual void SetClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) = 0;  // stops
    virtual void Play(VoiceId voice) = 0;           // from the start; the clip has frames
    virtual void Stop(VoiceId voice) = 0;           // and rewind
    // Holds a playing voice where it is, or lets a held one go on; a held voice is not playing.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual double Position(VoiceId voice) const = 0;  // seconds into the clip, 0 when stopped

    // [Device]
    virtual void Update(double dt) = 0;             // once a frame
    virtual std::string Describe() const = 0;
    // Mono float frames mixed into out; false where the backend has no loopback.
    virtual bool Render(std::span<float> out) { (void)out; return false; }
};

std::shared_ptr<AudioBackend> MakeSilentBackend();
// nullptr, with the reason in *error, when no output device or context can be had.
std::shared_ptr<AudioBackend> OpenOpenAlDevice(std::string* error);
std::shared_ptr<AudioBackend> OpenOpenAlLoopback(int sampleRate, std::string* error);

}  // namespace engine::detail
