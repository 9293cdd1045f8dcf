#include "engine/render/detail/WarmUpFrames.h"

#include "engine/render/Projection.h"
#include "engine/render/RenderQuality.h"

namespace engine::detail {

namespace {

// Highest first and lowest last: the target a weak machine settles on is the one kept. The
// lowest level draws as low does, only smaller, so it needs no frame of its own.
constexpr int kLevelOrder[] = {RenderQuality::kHigh, RenderQuality::kMedium, RenderQuality::kLow};

}  // namespace

WarmUpFrames::WarmUpFrames() : box_(Mesh::Box({1, 1, 1})) {
    box_.name = "warm-up box";
    picture_ = std::make_shared<Image>(4, 4, Color::white());
    picture_->repeat = true;
    picture_->mipmaps = true;
    materials_.push_back(Material::Colored(Color::white()));
    auto textured = Material::Colored(Color::white());
    textured->texture = picture_;
    materials_.push_back(textured);
    auto glass = Material::Colored(Color::white().WithAlpha(0.5f));
    glass->transparent = true;
    materials_.push_back(glass);
}

int WarmUpFrames::Count() const { return static_cast<int>(std::size(kLevelOrder)); }

const RenderFrame& WarmUpFrames::Next(int width, int height) {
    const QualityLevel& level = RenderQuality::kLevels[kLevelOrder[next_ % Count()]];
    ++next_;
    frame_.Clear();
    frame_.width = width;
    frame_.height = height;
    frame_.draw3D = true;
    frame_.msaaSamples = level.msaaSamples;
    frame_.renderScale = level.renderScale;
    frame_.camera.position = Vector3::zero();
    frame_.camera.view = ViewMatrix(Vector3::zero(), Quaternion::identity());
    // A row of small boxes ahead; each surface also drawn mirrored, whose faces turn the other way.
    float x = -2;
    for (const auto& material : materials_) {
        for (float mirror : {1.0f, -1.0f}) {
            frame_.items.push_back(
                {&box_, 0, material.get(), Matrix4x4::TRS({x, 0, 8}, Quaternion::identity(), {0.3f * mirror, 0.3f, 0.3f})});
            x += 0.3f;
        }
    }
    return frame_;
}

}  // namespace engine::detail
