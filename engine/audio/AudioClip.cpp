#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// A damaged header can claim any length; refuse to allocate more than ten minutes of 48 kHz
// stereo rather than take the process down.
constexpr std::int64_t kMaxSamples = 10LL * 60 * 48000 * 2;
constexpr sf_count_t kChunkFrames = 4096;

void LogFailure(const std::filesystem::path& path, std::string_view why) {
    Debug::Log("AUDIO: [" + path.string() + "] cannot be loaded: " + std::string(why));
}

bool KeepsSixteenBits(int sfFormat) {
    const int subtype = sfFormat & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_PCM_16 || subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8;
}

// Reads to the end of the stream instead of trusting the frame count of the header: compressed
// streams may report it only roughly.
template <class Sample, class ReadFn>
bool ReadAll(SNDFILE* file, int channels, std::vector<Sample>& out, ReadFn read) {
    std::vector<Sample> chunk(static_cast<std::size_t>(kChunkFrames * channels));
    for (;;) {
        const sf_count_t got = read(file, chunk.data(), kChunkFrames);
        if (got <= 0) return true;
        if (static_cast<std::int64_t>(out.size()) + got * channels > kMaxSamples) return false;
        out.insert(out.end(), chunk.begin(), chunk.begin() + got * channels);
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, SampleFormat format)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), format_(format) {}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        LogFailure(path, "no such file");
        return nullptr;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file) {
        LogFailure(path, sf_strerror(nullptr));
        return nullptr;
    }
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};

    if (info.channels != 1 && info.channels != 2) {
        LogFailure(path, std::to_string(info.channels) + " channels (only mono and stereo play)");
        return nullptr;
    }
    if (info.samplerate <= 0) {
        LogFailure(path, "no sample rate");
        return nullptr;
    }

    const bool sixteenBits = KeepsSixteenBits(info.format);
    std::shared_ptr<AudioClip> clip(new AudioClip(path.stem().string(), info.samplerate, info.channels,
                                                  sixteenBits ? SampleFormat::Int16 : SampleFormat::Float32));
    const bool complete = sixteenBits
        ? ReadAll(file, info.channels, clip->int16_, sf_readf_short)
        : ReadAll(file, info.channels, clip->float32_, sf_readf_float);
    if (!complete) {
        LogFailure(path, "longer than ten minutes");
        return nullptr;
    }
    if (clip->frames() == 0) {
        LogFailure(path, "no samples");
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples) {
    assert(sampleRate > 0 && "AudioClip::FromSamples needs a positive sample rate");
    assert((channels == 1 || channels == 2) && "AudioClip::FromSamples takes mono or stereo");
    assert(samples.size() % static_cast<std::size_t>(channels) == 0 &&
           "AudioClip::FromSamples needs whole frames: one sample per channel");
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
    return static_cast<std::int64_t>(samples) / channels_;
}

double AudioClip::length() const { return static_cast<double>(frames()) / sampleRate_; }

float AudioClip::Peak() const {
    float peak = 0;
    for (std::int16_t s : int16_) peak = std::max(peak, std::abs(static_cast<float>(s)) / 32768.0f);
    for (float s : float32_) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace engine
