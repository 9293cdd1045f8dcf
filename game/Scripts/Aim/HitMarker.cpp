/*
 * Shows and fades a set of strokes with one clock, shownFor, which is negative while nothing
 * shows. A flash restarts the clock, so a second hit during the fade begins again at full
 * strength.
 */
#include "Scripts/Aim/HitMarker.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

engine::Handle<HitMarker> HitMarker::Instance;

void HitMarker::Awake() {
    Instance = this;
    SetAlpha(0);
}

void HitMarker::FlashIfAny() {
    if (HitMarker* marker = Instance.Get()) marker->Flash();
}

void HitMarker::Flash() {
    shownFor = 0;
    SetAlpha(1);
}

void HitMarker::OnDisable() {
    shownFor = -1;
    SetAlpha(0);
}

void HitMarker::Update() {
    if (shownFor < 0) return;
    shownFor += engine::Time::unscaledDeltaTime();
    if (shownFor >= kShowSeconds) {
        shownFor = -1;
        SetAlpha(0);
        return;
    }
    const float t = shownFor / kShowSeconds;
    // The square holds the marker bright early on: halfway through, alpha is still 0.75.
    SetAlpha(1 - t * t);
}

void HitMarker::SetAlpha(float alpha) {
    for (auto& stroke : strokes)
        if (engine::ui::Graphic* g = stroke.Get()) g->SetColor(g->color().WithAlpha(alpha));
}
