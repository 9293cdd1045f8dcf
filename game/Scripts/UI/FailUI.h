// The failure panel (panel FailPanel), shown when a level's countdown runs out. It offers
// 180 seconds more on the clock for a watched rewarded video, or a restart of the same level
// through the profile bar's level-entry request, which spends a unit of power.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace UI {

class FailUI : public engine::Component {
public:
    static constexpr float kExtraSeconds = 180;

    // [Fields] set by the panel template
    engine::Handle<engine::ui::Button> addTime;  // the extra-time video
    engine::Handle<engine::ui::Button> reStart;

    // [Lifecycle]
    void Awake() override;     // binds both buttons through the press animation, once
    void Start() override;     // survives scene loads
    void OnEnable() override;  // a failure: analytics, its sound, the bar's resources

    // [Actions]
    void AddTime();
    // The extra-time video's completion. Only a watched video, delivered while this panel is
    // still up, sets the countdown: delivered later it would rewrite another level's clock.
    void ADvertising(bool issuee, const std::string& str);
    void ReStart();
};

}  // namespace UI
