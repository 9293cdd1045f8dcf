// The place's ambient bed (wind, traffic, gulls, rain): a quiet loop under the music that lives
// with the level. It is background like the music, so it follows the music switch.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

class AmbientBed : public engine::Component {
public:
    static constexpr float kVolume = 0.35f;

    std::string clipPath;  // "AudioSource/Ambient/<name>"

    void Start() override;
    void Update() override;

private:
    void FollowMusicSwitch();

    engine::Handle<engine::AudioSource> source_;
};
