/*
 * Keeps an offscreen framebuffer for the scene, multisampled or plain, and copies its picture into
 * the window. Bind is called before drawing and rebuilds the target when the size, the sample
 * count or the wish for readable samples changes. Present afterwards stretches or resolves the
 * picture into a rectangle of the window, through a second, plain framebuffer where a direct copy
 * is not allowed. A caller that resolves the sample texture itself has no need of Present.
 */
#include "engine/render/detail/GlSceneTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

namespace engine::detail {

// Deletes GL objects, so the context must still be current.
GlSceneTarget::~GlSceneTarget() { Release(); }

// Returns to the state before the first Make. A sample count of -1 matches no request, as Bind
// clamps those to 0 or more. The broken_ flag and the remembered wish for readable samples are
// left alone.
void GlSceneTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (sampleTexture_) glDeleteTextures(1, &sampleTexture_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    framebuffer_ = color_ = depth_ = sampleTexture_ = 0;
    textureSamples_ = 0;
    resolveFramebuffer_ = resolveColor_ = 0;
    width_ = height_ = 0;
    samples_ = -1;
}

// Generates new names over the old ones, so Release must have run before. Leaves its framebuffer
// bound on success, the window bound and nothing allocated on failure.
bool GlSceneTarget::Make(int width, int height, int samples, bool readableSamples) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
#ifndef __EMSCRIPTEN__  // WebGL 2 has no multisampled textures
    if (readableSamples) {
        glGenTextures(1, &sampleTexture_);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, sampleTexture_);
        // GL_TRUE asks for fixed sample locations, which a framebuffer that mixes a texture with a
        // renderbuffer, here the depth, needs to be complete.
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, width, height, GL_TRUE);
        // The driver may give more samples than asked for; the resolve must average them all.
        glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &textureSamples_);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, sampleTexture_, 0);
    } else
#endif
    {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        // With 0 samples this is ordinary storage, so the same call serves the scaled target
        // without antialiasing.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
        // A failed attempt with a texture stays silent, because Bind goes on to try the plain
        // target.
        if (!readableSamples)
            Debug::Log("RENDER: no offscreen target of " + std::to_string(width) + " x " + std::to_string(height) +
                       " with " + std::to_string(samples) + " samples (status " + std::to_string(status) +
                       "); drawing straight into the window");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        return false;
    }
    // Recorded only for a complete framebuffer, so Bind never takes a failed one for a match.
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

// False means the caller should draw into the window instead. On success the target is bound for
// drawing, with its contents not cleared.
bool GlSceneTarget::Bind(int width, int height, int samples, bool readableSamples) {
    if (broken_ || width <= 0 || height <= 0) return false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped before the comparison below: asking for 16 where 8 is the limit compares 8 with 8
    // and keeps the target, instead of rebuilding it each frame.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
#ifdef __EMSCRIPTEN__
    readableSamples = false;
#else
    readableSamples = readableSamples && samples > 0 && epoxy_is_desktop_gl();
    if (readableSamples) {
        GLint maxTextureSamples = 0;
        glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &maxTextureSamples);
        // Textures have a sample limit of their own, which may be lower than that of
        // renderbuffers.
        readableSamples = samples <= maxTextureSamples;
    }
#endif
    if (framebuffer_ == 0 || width != width_ || height != height_ || samples != samples_ ||
        readableSamples != readableSamples_) {
        Release();
        // Stores what was asked for, not what was obtained: after falling back to a plain target,
        // the next equal request matches and the texture is not tried again.
        readableSamples_ = readableSamples;
        // A driver that will not render into such a texture still gets the plain target.
        if (!(readableSamples && Make(width, height, samples, true)) && !Make(width, height, samples, false)) {
            // Final for this object: later calls return false at once, whatever size they ask for.
            broken_ = true;
            return false;
        }
    }
    // Needed for a reused target too, since presenting leaves the window bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// A multisampled picture may only be resolved into a rectangle of its own size and, in GLES 3
// (WebGL 2), only into a framebuffer of its own format, which the window's need not have. Such a
// picture is first resolved into a plain one of its size, which can then be stretched and
// converted freely.
bool GlSceneTarget::ResolvesFirst(bool sameSize) const {
#ifdef __EMSCRIPTEN__
    constexpr bool strictFormats = true;
#else
    constexpr bool strictFormats = false;
#endif
    // With 4 samples at equal size, desktop GL resolves straight into the window and the web goes
    // through the plain picture; at another size both do. Without samples there is nothing to
    // resolve.
    return samples_ > 0 && (!sameSize || strictFormats);
}

// Resolves into the plain framebuffer and leaves that one bound for reading. It is made on first
// use and lasts until Release, which Bind calls on a change of size, so its storage fits width_
// and height_.
bool GlSceneTarget::BindResolved() const {
    if (resolveFramebuffer_ == 0) {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Debug::Log("RENDER: no plain target to resolve the antialiased picture into; copying it as it is");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &resolveFramebuffer_);
            glDeleteRenderbuffers(1, &resolveColor_);
            // Zeroed names keep Release from deleting them twice and let a later call start
            // afresh.
            resolveFramebuffer_ = resolveColor_ = 0;
            return false;
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // Equal rectangles and GL_NEAREST, as resolving samples demands.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    return true;
}

void GlSceneTarget::Present(int toX, int toY, int toWidth, int toHeight) const {
    // Resolving samples needs equal sizes (and takes no filter); stretching wants a smooth one.
    const bool sameSize = toWidth == width_ && toHeight == height_;
    // When no detour is needed, or it cannot be made, the scene's own framebuffer is the source;
    // otherwise BindResolved has already bound the plain one.
    if (!ResolvesFirst(sameSize) || !BindResolved()) glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A 960 x 540 picture going to 1280 x 720 is smoothed; at equal size pixels are copied one to
    // one.
    glBlitFramebuffer(0, 0, width_, height_, toX, toY, toX + toWidth, toY + toHeight, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    // Binds the window for reading as well as drawing, so the overlay and a later screenshot both
    // use it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::detail
