#include "Scripts/StaticSlider.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

engine::Handle<StaticSlider> StaticSlider::Instance;

StaticSlider::StaticSlider() { RegisterMethod("NoHitobj", [this] { NoHitobj(); }); }

void StaticSlider::Awake() { Instance = this; }

void StaticSlider::Start() {
    if (addTime) addyimrAnim = addTime->gameObject().GetComponent<engine::Animator>();
    if (hitui) image = hitui->GetComponent<engine::ui::Image>();
}

void StaticSlider::Update() {
    if (!staticslider) return;
    if (staticslider->value() > 0) {
        if (sliderChildren) sliderChildren->SetActive(true);
        // A frame of slowed or stopped game time (the final shot, a lost focus) drains as much
        // less: the chain must not run out while the world stands still.
        staticslider->SetValue(staticslider->value() - kDrainPerFrame * engine::Time::timeScale());
    } else {
        stric = Stric::None;
        if (sliderChildren) sliderChildren->SetActive(false);
    }
}

void StaticSlider::Hitobj(std::shared_ptr<const engine::Picture> uiname) {
    // The picture is shared with the resource cache; the image keeps it alive through its own
    // pointer to the picture's pixels. Without a picture the image would show as a plain box.
    if (image && uiname) {
        image->SetPicture(std::shared_ptr<const engine::Image>(uiname, &uiname->image));
        image->SetColor(engine::Color::white());
    } else if (image && !image->picture()) {
        image->SetColor(engine::Color::clear());
    }
    if (addTime) addTime->gameObject().SetActive(true);
    if (addyimrAnim) addyimrAnim->SetTrigger("AddTime");
    if (hituis) hituis->SetActive(true);
    Invoke("NoHitobj", kRatingSeconds);
}

void StaticSlider::NoHitobj() {
    if (hituis) hituis->SetActive(false);
    if (addTime) addTime->gameObject().SetActive(false);
}
