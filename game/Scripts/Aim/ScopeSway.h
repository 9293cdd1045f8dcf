// The scope's sway: while the player looks through the scope the view wanders on a slow, smooth
// path (SwayPath) as far as the equipped rifle's Steadiness allows, and a held breath
// (HoldBreath) stills it. The shot goes where the view points, so the sway is part of the aim.
//
// Raising the scope starts steady and the wander builds up over kSettleSeconds, so a shot taken
// at once (the radar hint's, say) goes where the view was turned. The naked eye never sways.
//
// The sway is laid over whatever turned the view: each frame the previous offset is taken off
// the camera's rotation and the new one put on, so drags, the radar hint and anything else that
// sets the rotation keep working as before. Added after the component that turns the view, so it
// runs after it in a frame.
#pragma once
#include <cstdint>
#include <string>

#include "Scripts/Aim/SwayPath.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ScopeSway : public engine::Component {
public:
    static constexpr float kSettleSeconds = 1.5f;

    float amplitude = 0.2f;  // degrees of view at the full sway; from the rifle at start

    void Start() override;
    void Update() override;

    // The seed a level's path comes from: the same level sways the same way every run.
    static std::uint32_t SeedFor(const std::string& levelName);
    // The offset now, degrees (x: yaw right, y: pitch down).
    engine::Vector2 offset() const { return offset_; }

private:
    void Apply(engine::Vector2 offset);

    SwayPath path_;
    float pathTime_ = 0;
    float scopedFor_ = 0;  // seconds since the scope's overlay showed
    engine::Vector2 offset_;
    engine::Quaternion written_;  // the rotation this component set last
    bool wrote_ = false;
};
