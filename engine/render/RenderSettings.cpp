/*
 * Fetches the settings object from the running engine's services.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

RenderSettings& RenderSettings::Current() { return Engine::Current().Service<RenderSettings>(); }

}  // namespace engine
