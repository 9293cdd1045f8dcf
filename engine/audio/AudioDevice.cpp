/*
 * Opens the backend for the wanted kind and hands out voices that play on it. Voices share
 * ownership of the backend, so it outlives the device object while one of them is left. Frame time
 * is passed on through Update, and a Loopback device is heard through Render.
 */
#include "engine/audio/AudioDevice.h"

#include <cassert>

#include "engine/core/Debug.h"

namespace engine {

AudioDevice::AudioDevice(Kind kind, std::shared_ptr<detail::AudioBackend> backend)
    : kind_(kind), backend_(std::move(backend)) {}

AudioDevice AudioDevice::Open(Kind kind) {
    std::string error;
    std::shared_ptr<detail::AudioBackend> backend;
    switch (kind) {
    case Kind::OpenAL: backend = detail::OpenOpenAlDevice(&error); break;
    case Kind::Loopback: backend = detail::OpenOpenAlLoopback(kLoopbackSampleRate, &error); break;
    case Kind::Silent: break;
    }
    // A null backend means either that opening failed or that Silent was asked for; only the
    // failure is logged.
    if (backend) return AudioDevice(kind, std::move(backend));
    if (kind != Kind::Silent) Debug::Log("AUDIO: " + error + "; sounds play silently");
    return AudioDevice(Kind::Silent, detail::MakeSilentBackend());
}

std::string AudioDevice::Describe() const { return backend_->Describe(); }

AudioVoice AudioDevice::CreateVoice() { return AudioVoice(backend_); }

void AudioDevice::Update(double dt) { backend_->Update(dt); }

std::vector<float> AudioDevice::Render(int frames) {
    assert(kind_ == Kind::Loopback && "AudioDevice::Render needs a Loopback device");
    assert(frames >= 0 && "AudioDevice::Render needs a frame count of at least 0");
    // Zeroed first, so a backend that writes nothing yields silence; a negative count gives an
    // empty result.
    std::vector<float> out(static_cast<std::size_t>(frames > 0 ? frames : 0), 0.0f);
    if (!out.empty()) backend_->Render(out);
    return out;
}

}  // namespace engine
