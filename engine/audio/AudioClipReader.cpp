/*
 * Decodes a file through libsndfile into a clip the reader holds until Take hands it over. The
 * constructor opens the file and checks the header, ReadSome appends samples, and Take reads
 * whatever is left. Failures go through Fail, which drops the clip, closes the file and sets
 * finished_, so that later reads return at once.
 */
#include "engine/audio/AudioClipReader.h"

#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// A damaged header can claim any length; refuse to allocate more than ten minutes of 48 kHz
// stereo rather than take the process down.
constexpr std::int64_t kMaxSamples = 10LL * 60 * 48000 * 2;
constexpr sf_count_t kChunkFrames = 4096;

// 8-bit samples fit into 16 bits without loss. Other subtypes, 24-bit and compressed ones
// included, take the float path.
bool KeepsSixteenBits(int sfFormat) {
    const int subtype = sfFormat & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_PCM_16 || subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8;
}

// Reads until `frames` more are in or the stream ends, instead of trusting the frame count of the
// header: compressed streams may report it only roughly. False at the end of the stream.
template <class Sample, class ReadFn>
bool ReadFrames(SNDFILE* file, int channels, std::int64_t frames, std::vector<Sample>& out, ReadFn read,
                bool* tooLong) {
    std::vector<Sample> chunk(static_cast<std::size_t>(kChunkFrames * channels));
    for (std::int64_t done = 0; done < frames;) {
        // The last piece is cut to what was asked for: 10000 frames arrive as 4096, 4096 and 1808.
        const sf_count_t want = std::min<sf_count_t>(kChunkFrames, frames - done);
        const sf_count_t got = read(file, chunk.data(), want);
        if (got <= 0) return false;
        // Tested before the insert, against samples really decoded. got counts frames, hence the
        // factor of channels.
        if (static_cast<std::int64_t>(out.size()) + got * channels > kMaxSamples) {
            *tooLong = true;
            return false;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + got * channels);
        done += got;
    }
    return true;
}

}  // namespace

AudioClipReader::AudioClipReader(const std::filesystem::path& path) : path_(path) {
    std::error_code ec;
    // With the error code, trouble in the file system ends in Fail rather than in an exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Fail("no such file");
        return;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file) {
        // No handle exists after a failed open; a null argument asks libsndfile for the error of
        // that open.
        Fail(sf_strerror(nullptr));
        return;
    }
    // Stored before the header checks so that Fail can close it.
    file_ = file;
    if (info.channels != 1 && info.channels != 2) {
        Fail(std::to_string(info.channels) + " channels (only mono and stereo play)");
        return;
    }
    if (info.samplerate <= 0) {
        Fail("no sample rate");
        return;
    }
    channels_ = info.channels;
    claimedFrames_ = info.frames;
    sixteenBits_ = KeepsSixteenBits(info.format);
    clip_.reset(new AudioClip(path.stem().string(), info.samplerate, info.channels,
                              sixteenBits_ ? AudioClip::SampleFormat::Int16 : AudioClip::SampleFormat::Float32));
}

AudioClipReader::~AudioClipReader() { Close(); }

// May run repeatedly, as at the end of the file and again in the destructor; the null handle makes
// later calls do nothing.
void AudioClipReader::Close() {
    if (file_) sf_close(static_cast<SNDFILE*>(file_));
    file_ = nullptr;
}

void AudioClipReader::Fail(const std::string& why) {
    Debug::Log("AUDIO: [" + path_.string() + "] cannot be loaded: " + why);
    clip_.reset();
    finished_ = true;
    Close();
}

bool AudioClipReader::ReadSome(std::int64_t frames) {
    // Also covers a failed constructor, after which file_ and clip_ are null.
    if (finished_) return false;
    auto* file = static_cast<SNDFILE*>(file_);
    bool tooLong = false;
    const bool more = sixteenBits_ ? ReadFrames(file, channels_, frames, clip_->int16_, sf_readf_short, &tooLong)
                                   : ReadFrames(file, channels_, frames, clip_->float32_, sf_readf_float, &tooLong);
    if (tooLong) {
        Fail("longer than ten minutes");
        return false;
    }
    if (more) return true;
    finished_ = true;
    Close();
    // Checked at the end because the header's count is only a claim. Fail turns the empty clip
    // into nullptr.
    if (clip_->frames() == 0) Fail("no samples");
    return false;
}

float AudioClipReader::Progress() const {
    if (finished_) return 1;
    if (!clip_ || claimedFrames_ <= 0) return 0;
    // With 1000 frames claimed and 1200 decoded this still gives 0.99; 1 is kept for finished,
    // which includes failed.
    return std::min(0.99f, static_cast<float>(clip_->frames()) / static_cast<float>(claimedFrames_));
}

std::shared_ptr<AudioClip> AudioClipReader::Take() {
    // Asks for as many frames as the limit allows samples, so one pass normally reaches the end or
    // the limit. The clip is moved out, and a second Take returns nullptr.
    while (ReadSome(kMaxSamples)) {
    }
    return std::move(clip_);
}

}  // namespace engine
