/*
 * Keeps a voice's settings and passes each change on to the backend under the voice's id. A voice
 * without a backend still stores its settings but plays nothing. The voice owns its id: Release
 * gives it back, and a move hands it on.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// OpenAL Soft resamples only within a limited range; beyond it a voice would fall silent, so the
// pitch is kept where every backend plays it the same way.
constexpr float kMinPitch = 1.0f / 64;
constexpr float kMaxPitch = 16.0f;

}  // namespace

AudioVoice::AudioVoice(std::shared_ptr<detail::AudioBackend> backend)
    : backend_(std::move(backend)), id_(backend_->CreateVoice()) {}

AudioVoice::~AudioVoice() { Release(); }

AudioVoice::AudioVoice(AudioVoice&& other) noexcept { *this = std::move(other); }

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this == &other) return *this;
    // The voice held so far must be given back before its id is overwritten, or nothing could
    // destroy it any more.
    Release();
    backend_ = std::move(other.backend_);
    id_ = other.id_;
    clip_ = std::move(other.clip_);
    mute_ = other.mute_;
    volume_ = other.volume_;
    pitch_ = other.pitch_;
    loop_ = other.loop_;
    // Detaches the source, so that its destructor does not destroy the voice that now belongs
    // here.
    other.backend_ = nullptr;
    other.id_ = 0;
    return *this;
}

void AudioVoice::Release() {
    if (backend_) backend_->DestroyVoice(id_);
    backend_ = nullptr;
    id_ = 0;
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    if (backend_) backend_->SetClip(id_, clip_);
}

void AudioVoice::Play() {
    if (!backend_) return;
    if (!clip_ || clip_->frames() == 0) {
        // Backends expect a clip with frames in Play; stopping instead also ends what may still be
        // playing.
        backend_->Stop(id_);
        return;
    }
    backend_->Play(id_);
}

void AudioVoice::Stop() {
    if (backend_) backend_->Stop(id_);
}

void AudioVoice::Pause() {
    if (backend_) backend_->SetPaused(id_, true);
}

void AudioVoice::UnPause() {
    if (backend_) backend_->SetPaused(id_, false);
}

bool AudioVoice::IsPlaying() const { return backend_ && backend_->IsPlaying(id_); }

double AudioVoice::position() const { return backend_ ? backend_->Position(id_) : 0.0; }

void AudioVoice::SetMute(bool mute) {
    mute_ = mute;
    // Muting sends gain 0 but keeps volume_: at volume 0.4, unmuting sends 0.4 again.
    if (backend_) backend_->SetGain(id_, Gain());
}

void AudioVoice::SetVolume(float volume) {
    // Clamping cannot repair NaN, so a value that is not finite becomes 1; 1.7 also ends as 1.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (backend_) backend_->SetGain(id_, Gain());
}

void AudioVoice::SetPitch(float pitch) {
    assert(std::isfinite(pitch) && pitch > 0 && "AudioVoice::SetPitch needs a positive pitch");
    // A pitch of 100 becomes 16 and 0.001 becomes 1/64; pitch() returns the clamped value.
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    if (backend_) backend_->SetPitch(id_, pitch_);
}

void AudioVoice::SetLoop(bool loop) {
    loop_ = loop;
    if (backend_) backend_->SetLoop(id_, loop_);
}

}  // namespace engine
