// The radar hint: a button of the level overlay that turns the view towards a randomly chosen
// target still in the scene and then opens the scope on it. Each use costs one radar hint from
// the player's stock; with none left the button offers a rewarded video that pays for one use.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class RadarAD : public engine::Component {
public:
    static constexpr float kScopeDelaySeconds = 1;  // "StarUp" after a turn starts
    static constexpr float kDoneDegrees = 0.1f;     // a turn this close has converged

    static engine::Handle<RadarAD> Instance;
    engine::Handle<engine::ui::Text> count;
    float rotationSpeed = 5;
    engine::Handle<engine::GameObject> cityPos;
    engine::Handle<engine::GameObject> camear;
    engine::Handle<engine::ui::Button> radar;
    engine::Handle<engine::Transform> ailenPos;
    std::vector<engine::Handle<engine::GameObject>> ailen;
    engine::Random random;
    engine::RoutineHandle stop;
    engine::Handle<engine::GameObject> adImage;
    engine::Handle<engine::GameObject> txtImage;

    engine::ui::Button* Radars() const { return radar.Get(); }
    void SetRadars(engine::ui::Button* v) { radar = v; }

    RadarAD();

    void Awake() override;
    void Start() override;

    void Radar();
    void ADvertising(bool issuee, std::string str);
    void RotateCameraToTarget(engine::GameObject* goo);

private:
    engine::Routine SmoothRotate(engine::Quaternion targetRot);
    void StarUp();

    engine::Quaternion aimed_;  // where the latest turn goes
    bool turning_ = false;
};
