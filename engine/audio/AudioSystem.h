// The engine's audio device as a per-engine service. The app chooses the device kind before the
// first audio source exists; headless runs and tests get the silent device.
#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSystem {
public:
    AudioSystem();
    static void SetDefaultKind(AudioDevice::Kind kind);  // for engines made from now on

    AudioDevice& device() { return *device_; }

private:
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
