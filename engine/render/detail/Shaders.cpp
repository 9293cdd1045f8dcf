#include "engine/render/detail/Shaders.h"

namespace engine::detail::shaders {

// Vertex layout shared with GlMeshCache: position, normal, uv, colour.
// Light and fog are worked out per vertex: filling pixels is what a phone's GPU (or a software
// rasteriser) runs short of, and the props are flat-faced boxes and coarse round shapes on which
// per-pixel light would look the same.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uUnlit;
uniform float uOpaque;  // 1 in the opaque pass: its alpha says "covered" to the sky
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog;  // start, end, on
out vec4 vLit;  // material and vertex colour times the light that falls on it (plus the glow, if plain)
out float vFog;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    float lambert = max(dot(normalize(uNormalMatrix * aNormal), uToLight), 0.0);
    vec3 shade = mix(uAmbient + uLightColor * lambert, vec3(1.0), uUnlit);
    vec4 color = vec4((uColor * aColor).rgb, max(uColor.a * aColor.a, uOpaque));
#ifdef TEXTURED
    vLit = vec4(color.rgb * shade, color.a);
#else
    vLit = vec4(color.rgb * shade + uEmission, color.a);
#endif
    float distance = length(world.xyz - uCameraPosition);
    vFog = uFog.z * clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
#ifdef TEXTURED
    vUv = vec2(aUv.x, 1.0 - aUv.y);  // pictures are stored top row first
#endif
    gl_Position = uViewProjection * world;
}
)";

// Compiled twice: with TEXTURED for materials with a picture, without for plain colours. Few
// varyings and little arithmetic on purpose: each is paid for every pixel. A plain colour gets
// its material's colour and glow in the vertex shader, which interpolates to the same pixels
// since both are constant over the draw; under a picture the glow is added after it.
const char* const kLitFragment = R"(
in vec4 vLit;
in float vFog;
uniform vec3 uFogColor;
#ifdef TEXTURED
in vec2 vUv;
uniform vec3 uEmission;
uniform float uOpaque;
uniform sampler2D uTexture;
#endif
layout(location = 0) out vec4 oColor;
void main() {
#ifdef TEXTURED
    vec4 lit = vLit * texture(uTexture, vUv);
    oColor = vec4(mix(lit.rgb + uEmission, uFogColor, vFog), max(lit.a, uOpaque));
#else
    oColor = vec4(mix(vLit.rgb, uFogColor, vFog), vLit.a);
#endif
}
)";

// The background, painted after the opaque surfaces at the far plane (depth 1), so that the
// depth test leaves only the pixels nothing covers: a strip of kSkyBands bands from the bottom
// of the screen to the top, coloured per vertex, so that each of those pixels costs no more
// than a clear.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform float uBands;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec3 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1) / uBands) * 2.0 - 1.0;
    // The ray through the middle of the row decides its colour.
    vec4 nearPoint = uInverseViewProjection * vec4(0.0, corner.y, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(0.0, corner.y, 1.0, 1.0);
    float height = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w).y;
    vColor = height >= 0.0 ? mix(uHorizon, uTop, sqrt(height)) : mix(uHorizon, uBottom, sqrt(-height));
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vec4(vColor, 1.0);
}
)";

// The sky under an antialiased scene, drawn into the window in place of the copy that resolves
// the samples: the scene's target was cleared to transparent black, so each sample's alpha says
// how much of it the scene covers, and the sky shows through the rest. Averaging the samples and
// then adding the sky gives the pixels of a sky drawn into every sample, for one sky a pixel
// instead of one a sample. Compiled for each count of SAMPLES, so that the loop unrolls (a
// software rasteriser's resolve then costs about what the driver's own copy does). Desktop GL
// only: GLSL ES 3.00 cannot read samples.
const char* const kSkyUnderSceneFragment = R"(
in vec3 vColor;
uniform sampler2DMS uScene;
uniform ivec2 uOrigin;  // of the view in the window
layout(location = 0) out vec4 oColor;
void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy) - uOrigin;
    vec4 scene = vec4(0.0);
    for (int i = 0; i < SAMPLES; ++i) scene += texelFetch(uScene, texel, i);
    scene /= float(SAMPLES);
    oColor = vec4(scene.rgb + (1.0 - scene.a) * vColor, 1.0);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace engine::detail::shaders
