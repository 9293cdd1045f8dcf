// A decoded sound held in memory: interleaved PCM samples, ready for any number of voices. Clips
// are shared (a resource cache and the voices that play it hold the same one) and never change
// once made, so a voice may keep its device copy for as long as it keeps the clip.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    enum class SampleFormat { Int16, Float32 };

    // [Loading] WAV, OGG Vorbis and the other formats libsndfile reads, mono or stereo. 16-bit
    // (and narrower) PCM stays 16-bit; everything else decodes to float. A missing, empty or
    // undecodable file is one "AUDIO:" log line and nullptr. The clip is named after the file
    // without its extension.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path);

    // [Made in code] Samples interleaved by channel (left, right, left, ...); generated tones
    // and tests. channels is 1 or 2 and samples a whole number of frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> samples);

    // [Properties]
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    SampleFormat format() const { return format_; }
    std::int64_t frames() const;       // samples per channel
    double length() const;             // seconds at pitch 1

    // [Samples] The span of the clip's own format; the other one is empty.
    std::span<const std::int16_t> samplesInt16() const { return int16_; }
    std::span<const float> samplesFloat32() const { return float32_; }
    float Peak() const;                // largest absolute sample, 1 = full scale

private:
    friend class AudioClipReader;
    AudioClip(std::string name, int sampleRate, int channels, SampleFormat format);

    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    SampleFormat format_ = SampleFormat::Int16;
    std::vector<std::int16_t> int16_;
    std::vector<float> float32_;
};

}  // namespace engine
