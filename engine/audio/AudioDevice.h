// The sound output and the voices that play on it. Three kinds share one behaviour:
//   OpenAL    the sound card, through OpenAL Soft;
//   Loopback  OpenAL Soft mixing into memory (ALC_SOFT_loopback), so tests can hear the result;
//   Silent    no output at all, for servers and headless runs: voices keep the same state and
//             clock (pitch included) as if they were heard, advanced by Update.
// Opening never fails: when the asked-for kind cannot be had, one "AUDIO:" line says why and the
// device is Silent.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioDevice {
public:
    enum class Kind { OpenAL, Loopback, Silent };
    static constexpr int kLoopbackSampleRate = 44100;

    static AudioDevice Open(Kind kind);

    Kind kind() const { return kind_; }       // what was opened, after any fallback
    std::string Describe() const;             // for the log

    AudioVoice CreateVoice();                 // a new voice: no clip, volume 1, pitch 1, no loop
    void Update(double dt);                   // once a frame with the frame's duration

    // [Loopback] Mixes the next frames of every voice: mono float at kLoopbackSampleRate. Only
    // for a Loopback device; time on it passes by rendering, not by Update.
    std::vector<float> Render(int frames);

private:
    AudioDevice(Kind kind, std::shared_ptr<detail::AudioBackend> backend);

    Kind kind_;
    std::shared_ptr<detail::AudioBackend> backend_;
};

}  // namespace engine
