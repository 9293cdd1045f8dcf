/*
 * Forwards each call to the GL renderer it owns, keeping GL types out of the public header. Create
 * is the way in, so a device exists only once its renderer was built.
 */
#include "engine/render/RenderDevice.h"

#include "engine/render/detail/GlRenderer.h"

namespace engine {

std::unique_ptr<RenderDevice> RenderDevice::Create(std::string* error) {
    std::string why;
    auto renderer = detail::GlRenderer::Create(&why);
    if (!renderer) {
        if (error) *error = why;
        return nullptr;
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(renderer)));
}

RenderDevice::RenderDevice(std::unique_ptr<detail::GlRenderer> renderer) : renderer_(std::move(renderer)) {}
// Defined here because destroying the unique_ptr needs the complete GlRenderer type, which the
// header only declares.
RenderDevice::~RenderDevice() = default;

void RenderDevice::Render(const RenderFrame& frame) { renderer_->Render(frame); }
Image RenderDevice::Screenshot() const { return renderer_->Screenshot(); }
void RenderDevice::Finish() const { renderer_->Finish(); }
const RenderDevice::Stats& RenderDevice::LastStats() const { return renderer_->stats(); }
std::string RenderDevice::Describe() const { return renderer_->Describe(); }

}  // namespace engine
