#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
AudioDevice::Kind g_defaultKind = AudioDevice::Kind::Silent;
}

AudioSystem::AudioSystem() : device_(std::make_unique<AudioDevice>(AudioDevice::Open(g_defaultKind))) {
    Engine::Current().AddHook(FramePhase::Tween, [this] { device_->Update(Engine::Current().deltaTime()); });
}

void AudioSystem::SetDefaultKind(AudioDevice::Kind kind) { g_defaultKind = kind; }

AudioSource::AudioSource() : voice_(Engine::Current().Service<AudioSystem>().device().CreateVoice()) {}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { voice_.Stop(); }

}  // namespace engine
