// GLSL sources of the backend: lit surfaces, the sky background (alone, or under the resolved
// samples of an antialiased scene) and the 2D overlay.
#pragma once

namespace engine::detail::shaders {

constexpr int kSkyBands = 64;

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSkyUnderSceneFragment;  // desktop GL
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::detail::shaders
