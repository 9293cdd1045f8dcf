/*
 * Enabled lights sign up with the current scene renderer and leave the same one when disabled.
 */
#include "engine/render/Light.h"

#include "engine/render/SceneRenderer.h"

namespace engine {

void Light::OnEnable() {
    registeredWith_ = &SceneRenderer::Current();
    registeredWith_->Register(this);
}

void Light::OnDisable() {
    if (registeredWith_) registeredWith_->Unregister(this);
    registeredWith_ = nullptr;
}

}  // namespace engine
