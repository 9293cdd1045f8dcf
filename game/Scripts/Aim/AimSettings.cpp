/*
 * Moves the aiming settings between PlayerPrefs and an AimSettings value, and turns a factor into
 * degrees per pixel. Loading checks each key by itself, so one bad entry falls back to its own
 * default and leaves the others as stored. Storing writes the fields unchecked; the range is
 * enforced on the next load.
 */
#include "Scripts/Aim/AimSettings.h"

#include <cmath>
#include <limits>
#include <string>

#include "Scripts/Data/StoreKeys.h"
#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

std::string Name(std::string_view key) { return std::string(key); }

float ReadFactor(const StoreKeys::FloatKey& key) {
    const std::string name = Name(key.name);
    if (!engine::PlayerPrefs::HasKey(key.name)) {
        engine::Debug::Log("CONTROLS: " + name + " not stored; using " + engine::FloatText(key.fallback));
        return key.fallback;
    }
    // The key exists at this point, so NaN as the fallback marks a value that can't be read as a
    // float.
    const float value = engine::PlayerPrefs::GetFloat(key.name, std::numeric_limits<float>::quiet_NaN());
    if (std::isnan(value)) {
        engine::Debug::Log("CONTROLS: stored " + name + " is not a number; using " + engine::FloatText(key.fallback));
        return key.fallback;
    }
    // Both bounds are accepted. A value outside them is replaced by the default, not clamped: a
    // stored 5 gives the fallback, not 3.
    if (!(value >= AimSettings::kMinSensitivity && value <= AimSettings::kMaxSensitivity)) {
        engine::Debug::Log("CONTROLS: stored " + name + " " + engine::FloatText(value) + " is outside " +
                           engine::FloatText(AimSettings::kMinSensitivity) + " ... " +
                           engine::FloatText(AimSettings::kMaxSensitivity) + "; using " + engine::FloatText(key.fallback));
        return key.fallback;
    }
    return value;
}

bool ReadInvert() {
    const StoreKeys::IntKey& key = StoreKeys::InvertY;
    const std::string name = Name(key.name);
    if (!engine::PlayerPrefs::HasKey(key.name)) {
        engine::Debug::Log("CONTROLS: " + name + " not stored; using " + std::to_string(key.fallback));
        return key.fallback != 0;
    }
    // An int read with two different fallbacks: equal answers mean a stored int.
    const std::int32_t a = engine::PlayerPrefs::GetInt(key.name, -1);
    const std::int32_t b = engine::PlayerPrefs::GetInt(key.name, -2);
    // A stored -1 reads the same both times, so the first test lets it through and the second
    // rejects it, as it does a stored 2.
    if (a != b || (a != 0 && a != 1)) {
        engine::Debug::Log("CONTROLS: stored " + name + " is not 0 or 1; using " + std::to_string(key.fallback));
        return key.fallback != 0;
    }
    return a == 1;
}

}  // namespace

AimSettings AimSettings::Load() {
    AimSettings aim;
    aim.look = ReadFactor(StoreKeys::LookSensitivity);
    aim.scope = ReadFactor(StoreKeys::ScopeSensitivity);
    aim.invertY = ReadInvert();
    return aim;
}

void AimSettings::Store() const {
    engine::PlayerPrefs::SetFloat(StoreKeys::LookSensitivity.name, look);
    engine::PlayerPrefs::SetFloat(StoreKeys::ScopeSensitivity.name, scope);
    engine::PlayerPrefs::SetInt(StoreKeys::InvertY.name, invertY ? 1 : 0);
}

float AimSettings::DegreesPerPixelAt(float fieldOfView, float screenHeightPixels, float factor) {
    // The negated comparisons also catch NaN; a zero height would otherwise divide by zero below.
    if (!(screenHeightPixels > 0) || !(fieldOfView > 0)) return 0;
    const float halfHeight = std::tan(fieldOfView * 0.5f * engine::kDeg2Rad);
    // The height of the view at distance 1, shared among the pixels, is the angle of one pixel at
    // the centre in radians. With 60 degrees and 1080 pixels: 2 * 0.577 / 1080 = 0.00107, or about
    // 0.061 degrees at factor 1.
    return 2 * halfHeight / screenHeightPixels * engine::kRad2Deg * factor;
}
