/*
 * Passes every quality text through RenderQuality::ParseMode, on reading as on setting, so the
 * renderer is handed only modes that parsed.
 */
#include "Scripts/Data/QualitySetting.h"

#include "Scripts/Data/StoreKeys.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderQuality.h"

namespace QualitySetting {

std::string Stored() {
    std::string value = engine::PlayerPrefs::GetString(StoreKeys::Quality.name, StoreKeys::Quality.fallback);
    if (engine::RenderQuality::ParseMode(value)) return value;
    engine::Debug::Log("SETTINGS: unknown Quality \"" + value + "\"; using " + std::string(StoreKeys::Quality.fallback));
    return std::string(StoreKeys::Quality.fallback);
}

void ApplyStored() {
    // Dereferenced without a check: Stored returns either a text that has just parsed or the
    // fallback, so StoreKeys::Quality.fallback must remain a mode that ParseMode knows.
    engine::RenderQuality::Current().SetMode(*engine::RenderQuality::ParseMode(Stored()));
}

bool Set(std::string_view choice) {
    auto mode = engine::RenderQuality::ParseMode(choice);
    if (!mode) return false;
    engine::PlayerPrefs::SetString(StoreKeys::Quality.name, choice);
    engine::RenderQuality::Current().SetMode(*mode);
    return true;
}

}  // namespace QualitySetting
