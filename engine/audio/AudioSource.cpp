/*
 * Gives each source a voice on the engine's shared device, which AudioSystem opens and advances by
 * unscaled time.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
// Read once, when an AudioSystem is built; a later change leaves an open device as it is.
AudioDevice::Kind g_defaultKind = AudioDevice::Kind::Silent;
}

AudioSystem::AudioSystem() : device_(std::make_unique<AudioDevice>(AudioDevice::Open(g_defaultKind))) {
    // Sound plays in real time, whatever the game's clock does.
    Engine::Current().AddHook(FramePhase::Tween, [this] { device_->Update(Engine::Current().unscaledDeltaTime()); });
}

void AudioSystem::SetDefaultKind(AudioDevice::Kind kind) { g_defaultKind = kind; }

AudioSource::AudioSource() : voice_(Engine::Current().Service<AudioSystem>().device().CreateVoice()) {}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

// Stopping rewinds, so the sound does not resume from its old place.
void AudioSource::OnDisable() { voice_.Stop(); }

}  // namespace engine
