// An animation controller with named triggers. The owner registers what each trigger plays
// ("Weapon" -> a recoil of the gun model, "Icon" -> a pulse of the clock) and, optionally, an
// idle loop that runs all the time (a target's breathing bob). Each clip moves one transform:
// the animator's own or one given with the clip, such as a child that holds a model.
//
// Offsets are laid over the placement the object already has, so other code may move the
// object while a clip plays; when a one-shot clip ends its offset is gone again. A disabled
// animator (the component's enabled flag) does nothing: it neither advances nor accepts
// triggers, and the object keeps the pose it had. UI elements take the position part of an
// offset in their anchored position.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

namespace ui {
class RectTransform;
}

// What a trigger does that arrives while its clip still plays.
enum class Retrigger {
    AfterCurrent,  // play once more when the current run ends (a trigger fired every frame loops it)
    Restart,       // start over at once
};

class Animator : public Component {
public:
    Animator();

    // [Set-up] target null: the animator's own transform. Registering a trigger again replaces it.
    void AddTriggerClip(std::string trigger, AnimClip clip, Transform* target = nullptr,
                        Retrigger retrigger = Retrigger::AfterCurrent);
    // A clip whose target is destroyed stops moving anything.
    // Idle loops run from the first frame on, several at once (a body's bob and an arm's wave);
    // `phaseSeconds` starts one part-way so that neighbours differ.
    void AddIdleClip(AnimClip clip, Transform* target = nullptr, float phaseSeconds = 0);
    void ClearIdleClips();
    bool HasTrigger(std::string_view trigger) const;

    // [Playing] A trigger nobody registered is ignored, as is any trigger while disabled.
    void SetTrigger(std::string_view trigger);
    bool IsPlaying(std::string_view trigger) const;
    float speed = 1;  // playback rate of every clip

    void Update() override;

private:
    struct Track {
        std::string trigger;  // empty for an idle loop
        AnimClip clip;
        Handle<Transform> target;  // empty with ownTransform: the animator's own
        bool ownTransform = true;
        Retrigger retrigger = Retrigger::AfterCurrent;
        bool playing = false;
        bool pending = false;
        float time = 0;
    };
    // What this animator last wrote into one transform, so that its offset can be taken off again.
    struct Applied {
        Handle<Transform> target;
        Handle<ui::RectTransform> rect;  // the target's when it is a UI element: it moves by anchors
        AnimPose pose;
        Vector3 basePosition, writtenPosition;
        Quaternion baseRotation, writtenRotation;
        Vector3 baseScale, writtenScale;
    };

    Track* Find(std::string_view trigger);
    const Track* Find(std::string_view trigger) const;
    Transform* TargetOf(const Track& track) const;
    void Apply(Transform& target, const AnimPose& pose);

    std::vector<Track> tracks_;
    std::vector<Applied> applied_;
    // The combined offset of each target in this frame; kept so that a frame allocates nothing.
    std::vector<std::pair<Transform*, AnimPose>> poses_;
};

}  // namespace engine
