// The player's aiming settings: how fast a drag turns the view with the naked eye and in the
// scope, and whether vertical drags are inverted. Both factors are relative to a tuned default
// (1.0) at which the crosshair follows the pointer: a drag of n pixels moves the scene under the
// crosshair by n pixels, whatever the zoom.
//
//   AimSettings aim = AimSettings::Load();   // at a level's start
//   float degrees = pixels * aim.DegreesPerPixel(camera.fieldOfView, screenHeight, scoped);
#pragma once

struct AimSettings {
    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 3.0f;

    float look = 1;   // naked eye
    float scope = 1;  // through the scope
    bool invertY = false;

    // From the store; a missing, unreadable or out-of-range value falls back to its default with
    // a tagged log line.
    static AimSettings Load();
    // Into the store (the caller saves it).
    void Store() const;

    // The turn of one pointer pixel: at a factor of 1 it matches what a pixel shows at the centre
    // of a view `fieldOfView` degrees high, so the turn scales with the zoom.
    static float DegreesPerPixelAt(float fieldOfView, float screenHeightPixels, float factor);
    float DegreesPerPixel(float fieldOfView, float screenHeightPixels, bool scoped) const {
        return DegreesPerPixelAt(fieldOfView, screenHeightPixels, scoped ? scope : look);
    }
};
