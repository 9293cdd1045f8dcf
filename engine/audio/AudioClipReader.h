// Decodes a sound file a piece at a time, so that a loading screen can decode a level's music
// over several frames instead of stalling one (a half-minute OGG takes tens of milliseconds).
// AudioClip::LoadFile is this reader run to the end in one go.
//
//   AudioClipReader reader(path);                   // opens the file and checks its header
//   while (reader.ReadSome(65536)) {}               // or one piece a frame
//   std::shared_ptr<AudioClip> clip = reader.Take();  // nullptr when it failed (logged once)
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class AudioClip;

class AudioClipReader {
public:
    explicit AudioClipReader(const std::filesystem::path& path);
    ~AudioClipReader();
    AudioClipReader(const AudioClipReader&) = delete;
    AudioClipReader& operator=(const AudioClipReader&) = delete;

    // Decodes up to `frames` more frames (samples per channel). False once the file is read to
    // its end or has failed: then Take() has the answer.
    bool ReadSome(std::int64_t frames);
    // How far the decoding is, by the length the header claims (rough for compressed streams,
    // so it stays under 1 until the end is read).
    float Progress() const;
    // The clip once the file is read; nullptr, with one "AUDIO:" line, when it cannot be used.
    std::shared_ptr<AudioClip> Take();

private:
    void Fail(const std::string& why);
    void Close();

    std::filesystem::path path_;
    void* file_ = nullptr;  // the decoder's handle, while reading
    int channels_ = 0;
    std::int64_t claimedFrames_ = 0;
    bool sixteenBits_ = false;
    bool finished_ = false;
    std::shared_ptr<AudioClip> clip_;  // filling up; null after a failure
};

}  // namespace engine
