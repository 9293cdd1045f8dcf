// The hit marker of the scope: four short white strokes around the crosshair that flash when a
// shot hits a target and fade within a third of a second, so the player knows at once.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Graphic;
}

class HitMarker : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.35f;

    static engine::Handle<HitMarker> Instance;
    std::vector<engine::Handle<engine::ui::Graphic>> strokes;  // set by the overlay's builder
    float shownFor = -1;  // seconds since the latest flash; below zero while hidden

    static void FlashIfAny();  // the level's marker, when there is one
    void Flash();

    void Awake() override;
    void Update() override;
    void OnDisable() override;  // a marker hidden with its overlay starts hidden again

private:
    void SetAlpha(float alpha);
};
