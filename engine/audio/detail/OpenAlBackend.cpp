// OpenAL Soft output, to the sound card or, through ALC_SOFT_loopback, into memory. Each voice is
// one OpenAL source playing one static buffer: the game's clips are short enough to upload whole,
// which keeps looping seamless and leaves nothing to stream.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <climits>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AudioBackend.h"
#include "engine/core/Debug.h"

namespace engine::detail {
namespace {

// Reading the error also clears it, so one failure is logged once. OpenAL keeps only the first
// error until it is read, so the label names a group of calls, not the exact one.
void LogAlError(const char* what) {
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        Debug::Log(std::string("AUDIO: OpenAL error ") + std::to_string(error) + " in " + what);
}

// Owns the device, its context and, through voices_, the sources and buffers made in it. A voice
// without a source keeps source 0, and the per-voice calls return early on it. Apart from
// DestroyVoice, they look the voice up with at(), which throws on an unknown id.
class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback, LPALCRENDERSAMPLESSOFT render)
        : device_(device), context_(context), loopback_(loopback), render_(render) {
        // alIsExtensionPresent asks the current context, so this one has to be current before the
        // question about float samples.
        MakeCurrent();
        floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
        canTellDisconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
        alGetError();
    }

    // Sources and buffers go first, while their context is still current. The context is then
    // detached, since a current one should not be destroyed, and the device is closed last because
    // the context lives on it.
    ~OpenAlBackend() override {
        MakeCurrent();
        for (auto& [id, v] : voices_) Release(v);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    VoiceId CreateVoice() override {
        MakeCurrent();
        Voice v;
        alGenSources(1, &v.source);
        // The number of sources is limited. Running out is no error for the caller: the voice is
        // stored with source 0 and gets an id like the others, and its calls then do nothing.
        if (alGetError() != AL_NO_ERROR) {
            v.source = 0;
            Debug::Log("AUDIO: OpenAL has no source left; a voice stays silent");
        } else {
            // Every channel of this game is heard as is, never placed in the room.
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(v.source, AL_POSITION, 0, 0, 0);
            alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
            LogAlError("source setup");
        }
        // The map takes a copy of v. Voice has no destructor that deletes its OpenAL names, so the
        // copy stays valid, and Release must run before an entry is erased.
        voices_.emplace(nextId_, v);
        return nextId_++;
    }

    void DestroyVoice(VoiceId voice) override {
        MakeCurrent();
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        Release(it->second);
        voices_.erase(it);
    }

    // Stops the voice even when the clip is unchanged, but then keeps the uploaded buffer, so
    // choosing the same clip again costs no upload. A null clip, or one that Upload turns down,
    // leaves the voice without a buffer, and Play then does nothing.
    void SetClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) override {
        Voice& v = voices_.at(voice);
        if (!v.source) return;
        MakeCurrent();
        alSourceStop(v.source);
        if (clip == v.clip) return;
        alSourcei(v.source, AL_BUFFER, 0);  // a buffer in use cannot be deleted
        if (v.buffer) alDeleteBuffers(1, &v.buffer);
        v.buffer = 0;
        v.clip = clip;
        if (clip) v.buffer = Upload(*clip);
        if (v.buffer) alSourcei(v.source, AL_BUFFER, static_cast<ALint>(v.buffer));
        LogAlError("SetClip");
    }

    void Play(VoiceId voice) override {
        const Voice& v = voices_.at(voice);
        if (!v.source || !v.buffer) return;
        MakeCurrent();
        // Stopping first makes a paused source start over from the beginning; alSourcePlay alone
        // would resume it where it was held.
        alSourceStop(v.source);
        alSourcePlay(v.source);
        LogAlError("Play");
    }

    void Stop(VoiceId voice) override {
        const Voice& v = voices_.at(voice);
        if (!v.source) return;
        MakeCurrent();
        alSourceStop(v.source);
        alSourceRewind(v.source);
    }

    // Pauses only a playing source and resumes only a paused one. Without the state check, lifting
    // a pause would start a voice that had already finished or was never played.
    void SetPaused(VoiceId voice, bool paused) override {
        const Voice& v = voices_.at(voice);
        if (!v.source) return;
        MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(v.source);
        if (!paused && state == AL_PAUSED) alSourcePlay(v.source);  // resumes where it was held
        LogAlError("SetPaused");
    }

    void SetGain(VoiceId voice, float gain) override { SetFloat(voice, AL_GAIN, gain); }
    void SetPitch(VoiceId voice, float pitch) override { SetFloat(voice, AL_PITCH, pitch); }

    void SetLoop(VoiceId voice, bool loop) override {
        const Voice& v = voices_.at(voice);
        if (!v.source) return;
        MakeCurrent();
        alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    bool IsPlaying(VoiceId voice) const override {
        const Voice& v = voices_.at(voice);
        if (!v.source) return false;
        MakeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    double Position(VoiceId voice) const override {
        const Voice& v = voices_.at(voice);
        if (!v.source) return 0;
        MakeCurrent();
        ALfloat seconds = 0;
        alGetSourcef(v.source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    void Update(double) override {
        // The card plays on its own clock; only a lost device (headphones pulled) is news.
        if (loopback_ || !canTellDisconnect_ || disconnectReported_) return;
        // Starts as connected, so a query that writes no value is not taken for a lost device. The
        // flag set below limits the message to one.
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
        if (connected == ALC_FALSE) {
            disconnectReported_ = true;
            Debug::Log("AUDIO: the output device was disconnected; sounds stop");
        }
    }

    std::string Describe() const override {
        if (loopback_) return "OpenAL loopback (mono float, memory)";
        const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
        return std::string("OpenAL: ") + (name ? name : "unnamed device");
    }

    bool Render(std::span<float> out) override {
        if (!loopback_) return false;
        MakeCurrent();
        // The loopback context is mono, so one float is one sample frame and the size of the span
        // is the frame count: 480 floats are 10 ms at 48000 Hz. Loopback voices advance only as
        // samples are rendered here.
        render_(device_, out.data(), static_cast<ALCsizei>(out.size()));
        return true;
    }

private:
    struct Voice {
        ALuint source = 0;
        ALuint buffer = 0;
        std::shared_ptr<AudioClip> clip;  // held so that "same clip" is never a reused address
    };

    // The current context is one setting for the whole process, so another backend may have
    // changed it since the last call. The comparison avoids a needless switch.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    }

    void SetFloat(VoiceId voice, ALenum param, float value) {
        const Voice& v = voices_.at(voice);
        if (!v.source) return;
        MakeCurrent();
        alSourcef(v.source, param, value);
    }

    // The buffer is taken off the source first, as OpenAL refuses to delete one that is still
    // attached. Ending with an empty Voice zeroes both names, so a second Release would do
    // nothing, and lets go of the clip.
    void Release(Voice& v) {
        if (v.source) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
        }
        if (v.buffer) alDeleteBuffers(1, &v.buffer);
        v = Voice{};
    }

    // Copies the clip into a new buffer and returns its name, or 0 on failure. The vector for
    // converted samples is declared outside the branches because its storage must last until
    // alBufferData has copied it.
    ALuint Upload(const AudioClip& clip) {
        const bool stereo = clip.channels() == 2;
        const void* data = nullptr;
        std::size_t bytes = 0;
        ALenum format = 0;
        std::vector<std::int16_t> converted;
        if (clip.format() == AudioClip::SampleFormat::Int16) {
            data = clip.samplesInt16().data();
            bytes = clip.samplesInt16().size_bytes();
            format = stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        } else if (floatBuffers_) {
            data = clip.samplesFloat32().data();
            bytes = clip.samplesFloat32().size_bytes();
            format = stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
        } else {
            converted.reserve(clip.samplesFloat32().size());
            for (float s : clip.samplesFloat32()) {
                // Clamping comes before scaling, since a value beyond the 16-bit range would not
                // survive the cast: 1.5 becomes 1.0 and then 32767, while 0.5 becomes 16383.
                const float clamped = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
                converted.push_back(static_cast<std::int16_t>(clamped * 32767.0f));
            }
            data = converted.data();
            bytes = converted.size() * sizeof(std::int16_t);
            format = stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        }
        // alBufferData takes its size as a signed int. For 16-bit stereo at 48000 Hz, 4 bytes a
        // frame, the limit is reached after about three hours.
        if (bytes > static_cast<std::size_t>(INT_MAX)) {
            Debug::Log("AUDIO: [" + clip.name() + "] is too long for one OpenAL buffer; not played");
            return 0;
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, format, data, static_cast<ALsizei>(bytes), clip.sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            Debug::Log("AUDIO: [" + clip.name() + "] was refused by OpenAL; not played");
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        return buffer;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    LPALCRENDERSAMPLESSOFT render_;
    bool floatBuffers_ = false;
    bool canTellDisconnect_ = false;
    bool disconnectReported_ = false;
    std::unordered_map<VoiceId, Voice> voices_;
    // Ids count up from 1 and are not handed out again after DestroyVoice, so a stale id does not
    // reach a newer voice.
    VoiceId nextId_ = 1;
};

// Takes over the device in both outcomes: it is closed here on failure and by the backend's
// destructor on success, so callers must not close it afterwards.
std::shared_ptr<AudioBackend> MakeContext(ALCdevice* device, const ALCint* attributes, bool loopback,
                                          LPALCRENDERSAMPLESSOFT render, std::string* error) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        *error = "OpenAL refused to make a context";
        return nullptr;
    }
    return std::make_shared<OpenAlBackend>(device, context, loopback, render);
}

}  // namespace

std::shared_ptr<AudioBackend> OpenOpenAlDevice(std::string* error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        *error = "no output device could be opened";
        return nullptr;
    }
    return MakeContext(device, nullptr, false, nullptr, error);
}

std::shared_ptr<AudioBackend> OpenOpenAlLoopback(int sampleRate, std::string* error) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        *error = "ALC_SOFT_loopback is not available";
        return nullptr;
    }
    // Extension functions are looked up at run time, and a failed lookup gives null; the three are
    // checked together before the first is called.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !render) {
        *error = "ALC_SOFT_loopback functions are missing";
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (!device) {
        *error = "the loopback device did not open";
        return nullptr;
    }
    // Until MakeContext is called the device still belongs to this function, so this early return
    // has to close it.
    if (formatSupported(device, sampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        alcCloseDevice(device);
        *error = "the loopback device cannot render mono float";
        return nullptr;
    }
    // What is rendered should be exactly what the voices play: no head-related filtering and no
    // limiter reshaping loud passages.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    return MakeContext(device, attributes, true, render, error);
}

}  // namespace engine::detail
