// How test output names a kind of audio device. Every test file that compares kinds includes it,
// so that gtest prints the name in all of them (one printer for the type in the whole binary).
#pragma once
#include <ostream>

#include "engine/audio/AudioDevice.h"

namespace engine {

inline void PrintTo(AudioDevice::Kind kind, std::ostream* out) {
    switch (kind) {
        case AudioDevice::Kind::OpenAL: *out << "OpenAL"; break;
        case AudioDevice::Kind::Loopback: *out << "Loopback"; break;
        case AudioDevice::Kind::Silent: *out << "Silent"; break;
    }
}

}  // namespace engine
