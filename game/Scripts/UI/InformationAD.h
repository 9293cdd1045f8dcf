// The information hint: a button of the level overlay that slides in the picture of one
// randomly chosen remaining target, paid from the player's stock or by a rewarded video. The
// picture slides out again when its target is hidden after its hit (Alien calls ExitFromLeft).
// It also numbers the level's targets: each Alien's number is its place under "Target-UFO", and
// the pictures are named by that number.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class InformationAD : public engine::Component {
public:
    static constexpr engine::Vector2 kShownPosition{119, 1562};
    static constexpr float kSlideSeconds = 1;
    static constexpr const char* kPictureFolder = "Picture/Ailen/";

    static engine::Handle<InformationAD> Instance;
    engine::Handle<engine::ui::Text> count;
    engine::Random ran;
    engine::Handle<engine::ui::Image> picture;
    engine::Handle<engine::ui::Button> information;
    engine::Handle<engine::GameObject> cityPos;
    engine::Handle<engine::Transform> ailenPos;
    std::vector<engine::Handle<engine::GameObject>> ailen;
    int cun = 0;
    engine::Vector2 originalPosition;
    engine::Handle<engine::ui::RectTransform> imageRect;
    engine::Handle<engine::GameObject> adImage;
    engine::Handle<engine::GameObject> txtImage;

    void Awake() override;
    void Start() override;

    void Information();
    void ADvertising(bool issuee, std::string str);
    void EnterFromLeft();
    void ExitFromLeft();

    // The name of the picture on show ("" before the first), and whether it names target `cnn`:
    // a name that is not a decimal number names no target.
    const std::string& PictureName() const { return pictureName_; }
    bool ShowsTarget(int cnn) const;

private:
    void HitBut();

    std::string pictureName_;
};
