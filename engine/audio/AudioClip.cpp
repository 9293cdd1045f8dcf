/*
 * Makes clips from a file or from ready samples and measures them. Each maker fills just the
 * vector that matches format_, and the other stays empty. frames() picks the vector by that
 * format, and length() builds on frames().
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioClipReader.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, SampleFormat format)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), format_(format) {}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    // Take on a fresh reader decodes the whole file; a failure in opening or decoding comes back
    // as nullptr.
    AudioClipReader reader(path);
    return reader.Take();
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples) {
    // frames() and length() divide by the channel count and the sample rate, so neither may be 0.
    assert(sampleRate > 0 && "AudioClip::FromSamples needs a positive sample rate");
    assert((channels == 1 || channels == 2) && "AudioClip::FromSamples takes mono or stereo");
    assert(samples.size() % static_cast<std::size_t>(channels) == 0 &&
           "AudioClip::FromSamples needs whole frames: one sample per channel");
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, channels, SampleFormat::Int16));
    clip->int16_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> samples) {
    assert(sampleRate > 0 && "AudioClip::FromSamples needs a positive sample rate");
    assert((channels == 1 || channels == 2) && "AudioClip::FromSamples takes mono or stereo");
    assert(samples.size() % static_cast<std::size_t>(channels) == 0 &&
           "AudioClip::FromSamples needs whole frames: one sample per channel");
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, channels, SampleFormat::Float32));
    clip->float32_ = std::move(samples);
    return clip;
}

std::int64_t AudioClip::frames() const {
    const std::size_t samples = format_ == SampleFormat::Int16 ? int16_.size() : float32_.size();
    // 88200 stereo samples are 44100 frames, which last one second at 44100 Hz.
    return static_cast<std::int64_t>(samples) / channels_;
}

double AudioClip::length() const { return static_cast<double>(frames()) / sampleRate_; }

float AudioClip::Peak() const {
    float peak = 0;
    // Converted to float before std::abs because 32768 does not fit into 16 bits; -32768 thus
    // gives exactly 1. Float samples are not clamped, so their peak may exceed 1.
    for (std::int16_t s : int16_) peak = std::max(peak, std::abs(static_cast<float>(s)) / 32768.0f);
    for (float s : float32_) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace engine
