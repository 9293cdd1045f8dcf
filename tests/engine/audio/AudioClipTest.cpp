/*
 * Checks how sound files become clips: format, rate, name and samples, reading in pieces, and the
 * refusal of bad files. The fixture builds small WAV files byte by byte in a folder of its own, so
 * each expected value is known from the numbers that went in. The tests then load them with
 * AudioClip::LoadFile or AudioClipReader and compare samples exactly where they are integers.
 * Failures are judged by a null clip together with what was logged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/core/Debug.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AudioClipFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is in the path, so tests of this fixture running side by side don't
        // delete each other's files. Clearing it first removes what an aborted run left.
        dir = fs::temp_directory_path() /
              ("audio-clip-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path WriteBytes(const std::string& name, const std::string& bytes) {
        const fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before a caller loads the path.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    // A canonical RIFF/WAVE file: formatTag 1 is integer PCM, 3 is IEEE float.
    fs::path WriteWav(const std::string& name, int formatTag, int channels, int rate, int bits,
                      const std::string& data) {
        std::string b;
        // Shifting writes the lowest byte first, as RIFF wants, whatever the host's byte order:
        // u32(16) gives 10 00 00 00 in hex.
        auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
        auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
        b += "RIFF";
        // The size of all that follows this field: 4 bytes for WAVE, 8 + 16 for the fmt chunk, 8
        // for the data chunk's header, then the samples.
        u32(static_cast<std::uint32_t>(36 + data.size()));
        b += "WAVEfmt ";
        u32(16);
        u16(static_cast<std::uint16_t>(formatTag));
        u16(static_cast<std::uint16_t>(channels));
        u32(static_cast<std::uint32_t>(rate));
        // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
        u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
        u16(static_cast<std::uint16_t>(channels * bits / 8));
        u16(static_cast<std::uint16_t>(bits));
        b += "data";
        u32(static_cast<std::uint32_t>(data.size()));
        b += data;
        return WriteBytes(name, b);
    }

    template <class T>
    static std::string Bytes(const std::vector<T>& v) {
        return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }

    fs::path dir;
};

TEST_F(AudioClipFileTest, SixteenBitWavKeepsItsSamplesRateAndName) {
    // Both ends of the 16-bit range are included, to show clipping or a wrong sign. Eight samples
    // in two channels make the 4 frames expected below, and the length counts frames, not samples.
    const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 5, 6, 7};
    const auto clip = AudioClip::LoadFile(WriteWav("button(1).wav", 1, 2, 22050, 16, Bytes(samples)));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "button(1)");
    EXPECT_EQ(clip->format(), AudioClip::SampleFormat::Int16);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->frames(), 4);
    EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 22050);
    EXPECT_EQ(std::vector<std::int16_t>(clip->samplesInt16().begin(), clip->samplesInt16().end()), samples);
}

TEST_F(AudioClipFileTest, FloatWavDecodesToFloatSamples) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.25f, 0.75f};
    const auto clip = AudioClip::LoadFile(WriteWav("tone.wav", 3, 1, 44100, 32, Bytes(samples)));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->format(), AudioClip::SampleFormat::Float32);
    ASSERT_EQ(clip->samplesFloat32().size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_FLOAT_EQ(clip->samplesFloat32()[i], samples[i]);
    EXPECT_FLOAT_EQ(clip->Peak(), 0.75f);
}

// A loading screen decodes music a piece a frame; whatever the pieces, the clip is the one a
// single load makes, and the progress creeps up without claiming the end too early.
TEST_F(AudioClipFileTest, ReadingInPiecesGivesTheSameClip) {
    std::vector<std::int16_t> samples(2 * 10000);
    // The product wraps around the 16-bit range (i = 886 gives -32754), and no two of the 20000
    // samples are equal, so a piece lost, repeated or out of place shows up.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i * 37);
    const fs::path file = WriteWav("music3.wav", 1, 2, 22050, 16, Bytes(samples));
    const auto whole = AudioClip::LoadFile(file);
    ASSERT_NE(whole, nullptr);
    // Tiny pieces, sizes on both sides of 4096, and one larger than the whole file.
    for (std::int64_t piece : {1, 3, 4096, 4097, 9999, 1 << 20}) {
        SCOPED_TRACE(piece);
        AudioClipReader reader(file);
        float last = reader.Progress();
        int pieces = 0;
        // ReadSome returns true while more is left, hence a progress below 1 inside the loop. The
        // cap stops the pieces of 1 and 3 long before the end, so Take has to read the rest itself
        // to give the whole clip.
        while (reader.ReadSome(piece) && pieces < 20) {
            ++pieces;
            EXPECT_GE(reader.Progress(), last);
            EXPECT_LT(reader.Progress(), 1.0f);
            last = reader.Progress();
        }
        const auto clip = reader.Take();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "music3");
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(std::vector<std::int16_t>(clip->samplesInt16().begin(), clip->samplesInt16().end()), samples);
    }
}

TEST_F(AudioClipFileTest, BadFilesGiveNoClipAndOneTaggedLine) {
    // Twelve samples fill two whole frames of six channels, so the channel count is the only thing
    // to refuse.
    const std::vector<std::int16_t> sixChannels(12, 100);
    const struct {
        const char* fault;
        fs::path path;
    } cases[] = {
        {"missing file crashed or went unreported", dir / "missing.wav"},
        {"a folder was taken for a clip", dir},
        {"an empty file was taken for a clip", WriteBytes("empty.wav", "")},
        {"text was taken for a clip", WriteBytes("notes.ogg", "this is not a sound file\n")},
        {"a header without samples made an empty clip", WriteWav("silent.wav", 1, 1, 22050, 16, "")},
        {"a six-channel file was accepted", WriteWav("surround.wav", 1, 6, 22050, 16, Bytes(sixChannels))},
        {"a file cut inside its header was accepted", WriteBytes("cut.wav", "RIFF\x24\x00\x00\x00WAVEfm")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new capture for each case starts its counts at zero. The two counts together mean one
        // line in all, and that one tagged.
        ScopedLogCapture log;
        EXPECT_EQ(AudioClip::LoadFile(c.path), nullptr);
        EXPECT_EQ(log->Count("AUDIO:"), 1);
        EXPECT_EQ(log->Lines().size(), 1u);
    }
}

}  // namespace
