// The combo display of a level: a bar that each hit refills and every frame drains, the rating
// picture of the chain and its time-bonus text, both shown for a second after each hit. The
// target that is hit rates the chain (Alien::HitXiaoG); this display keeps the rating `stric`
// and drops it back to None once the bar has run empty.
#pragma once
#include <memory>

#include "Scripts/Stric.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
struct Picture;
}  // namespace engine
namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class StaticSlider : public engine::Component {
public:
    static constexpr float kFullBar = 1000;   // the value a hit sets
    static constexpr float kDrainPerFrame = 4;
    static constexpr float kRatingSeconds = 1;

    static engine::Handle<StaticSlider> Instance;
    engine::Handle<engine::ui::Slider> staticslider;
    engine::Handle<engine::GameObject> sliderChildren;
    engine::Handle<engine::GameObject> hitui;
    engine::Handle<engine::GameObject> hituis;
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::Text> addTime;
    engine::Handle<engine::Animator> addyimrAnim;
    Stric stric = Stric::None;

    StaticSlider();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Shows the rating picture and the bonus text for a second. A null picture keeps the last
    // one (none at all shows no picture).
    void Hitobj(std::shared_ptr<const engine::Picture> uiname);

private:
    void NoHitobj();
};
