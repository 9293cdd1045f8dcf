#include "engine/render/detail/WarmUpFrames.h"

#include "engine/render/Projection.h"
#include "engine/render/RenderQuality.h"

namespace engine::detail {

namespace {

// Highest first and lowest last: the target a weak machine settles on is the one kept.
constexpr int kLevelOrder[] = {RenderQuality::kHigh, RenderQuality::kMedium, RenderQuality::kLow};

std::shared_ptr<Image> Picture(bool repeat, bool mipmaps) {
    auto image = std::make_shared<Image>(4, 4, Color::white());
    image->repeat = repeat;
    image->mipmaps = mipmaps;
    return image;
}

}  // namespace

WarmUpFrames::WarmUpFrames() : box_(Mesh::Box({1, 1, 1})) {
    box_.name = "warm-up box";
    pictures_ = {Picture(true, true), Picture(false, false), Picture(true, false), Picture(false, true)};
    materials_.push_back(Material::Colored(Color::white()));
    for (const auto& picture : pictures_) {
        auto textured = Material::Colored(Color::white());
        textured->texture = picture;
        materials_.push_back(textured);
    }
    for (const auto& picture : {std::shared_ptr<Image>(), pictures_[0]}) {
        auto glass = Material::Colored(Color::white().WithAlpha(0.5f));
        glass->transparent = true;
        glass->texture = picture;
        materials_.push_back(glass);
    }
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
