#include "engine/render/detail/GlSceneTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

namespace engine::detail {

GlSceneTarget::~GlSceneTarget() { Release(); }

void GlSceneTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    samples_ = -1;
}

bool GlSceneTarget::Bind(int width, int height, int samples) {
    if (broken_ || width <= 0 || height <= 0) return false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (framebuffer_ == 0 || width != width_ || height != height_ || samples != samples_) {
        Release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
            Debug::Log("RENDER: no offscreen target of " + std::to_string(width) + " x " + std::to_string(height) +
                       " with " + std::to_string(samples) + " samples (status " + std::to_string(status) +
                       "); drawing straight into the window");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            broken_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
        samples_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void GlSceneTarget::Present(int toX, int toY, int toWidth, int toHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving samples needs equal sizes (and takes no filter); stretching wants a smooth one.
    const bool sameSize = toWidth == width_ && toHeight == height_;
    glBlitFramebuffer(0, 0, width_, height_, toX, toY, toX + toWidth, toY + toHeight, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::detail
