// No sound card: every voice keeps its clock as a real source would, so that "is it still
// playing" and "where is it" give the same answers on a server as on a phone.
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AudioBackend.h"

namespace engine::detail {
namespace {

class SilentBackend final : public AudioBackend {
public:
    VoiceId CreateVoice() override {
        voices_.emplace(nextId_, Voice{});
        return nextId_++;
    }
    void DestroyVoice(VoiceId voice) override { voices_.erase(voice); }

    void SetClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) override {
        Voice& v = voices_.at(voice);
        v.length = clip ? clip->length() : 0.0;
        v.playing = false;
        v.position = 0;
    }
    void Play(VoiceId voice) override {
        Voice& v = voices_.at(voice);
        v.playing = v.length > 0;
        v.paused = false;
        v.position = 0;
    }
    void SetPaused(VoiceId voice, bool paused) override {
        Voice& v = voices_.at(voice);
        v.paused = paused && v.playing;
    }
    void Stop(VoiceId voice) override {
        Voice& v = voices_.at(voice);
        v.playing = false;
        v.paused = false;
        v.position = 0;
    }
    void SetGain(VoiceId, float) override {}  // nothing is heard either way
    void SetPitch(VoiceId voice, float pitch) override { voices_.at(voice).pitch = pitch; }
    void SetLoop(VoiceId voice, bool loop) override { voices_.at(voice).loop = loop; }
    bool IsPlaying(VoiceId voice) const override { return voices_.at(voice).playing && !voices_.at(voice).paused; }
    double Position(VoiceId voice) const override { return voices_.at(voice).position; }

    void Update(double dt) override {
        for (auto& [id, v] : voices_) {
            if (!v.playing || v.paused) continue;
            v.position += dt * v.pitch;
            if (v.position < v.length) continue;
            if (v.loop) {
                v.position = std::fmod(v.position, v.length);
            } else {
                v.playing = false;
                v.position = 0;
            }
        }
    }

    std::string Describe() const override { return "silent (no output device)"; }

private:
    struct Voice {
        double length = 0;     // seconds of the clip at pitch 1
        double position = 0;
        double pitch = 1;
        bool loop = false;
        bool playing = false;
        bool paused = false;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace

std::shared_ptr<AudioBackend> MakeSilentBackend() { return std::make_shared<SilentBackend>(); }

}  // namespace engine::detail
