// The offscreen picture the 3D part of a frame is drawn into when it is antialiased or drawn
// smaller than the window: a framebuffer with a colour and a depth renderbuffer, multisampled
// or not, rebuilt only when its size or sample count changes. Present() copies it over a
// rectangle of the window's own framebuffer (resolving the samples, or stretching the picture).
// Asked to, it keeps multisampled colour in a texture instead, so that a shader can resolve the
// samples itself (and paint the sky under them on the way).
#pragma once
#include <epoxy/gl.h>

namespace engine::detail {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Binds a target of that size for drawing; false (and nothing bound) when the driver
    // refuses it, so that the caller draws straight into the window instead.
    // With readableSamples, a multisampled colour goes into a texture where the driver allows.
    bool Bind(int width, int height, int samples, bool readableSamples = false);
    // The multisampled colour as a GL_TEXTURE_2D_MULTISAMPLE, or 0 when it is a renderbuffer.
    GLuint sampleTexture() const { return sampleTexture_; }
    int textureSamples() const { return textureSamples_; }  // that texture has
    // Onto the window's framebuffer, which stays bound for drawing afterwards.
    void Present(int toX, int toY, int toWidth, int toHeight) const;

private:
    void Release();
    bool Make(int width, int height, int samples, bool readableSamples);  // false: incomplete, released
    bool ResolvesFirst(bool sameSize) const;
    bool BindResolved() const;  // resolves into the plain target and binds it for reading

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLuint sampleTexture_ = 0;  // instead of color_
    GLint textureSamples_ = 0;
    bool readableSamples_ = false;  // asked for when it was made
    // A plain picture of the same size, made the first time a resolve must come before the copy.
    mutable GLuint resolveFramebuffer_ = 0, resolveColor_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1;
    bool broken_ = false;  // the driver refused once: not asked again every frame
};

}  // namespace engine::detail
