// The out-of-power message (panel Message): tells the player that physical power is needed and
// offers one way on, a rewarded video that gives 5 units and goes straight into the level.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

class Messages : public engine::Component {
public:
    static constexpr int kVideoPower = 5;
    static constexpr const char* kVideoTag = "ADPhy";

    // [Fields] set by the panel template
    engine::Handle<engine::GameObject> physicalmessage;
    engine::Handle<engine::GameObject> noLevel;
    engine::Handle<engine::GameObject> main;  // the body that grows in and shrinks away
    engine::Handle<engine::ui::Button> back;
    engine::Handle<engine::ui::Button> ADphy;  // starts the rewarded video

    // [Lifecycle]
    void Awake() override;     // binds the two buttons, once
    void Start() override;
    void OnEnable() override;  // the opening animation

    // [Actions]
    void Back();
    void ADPhy();
    // The video's completion: only a watched video gives the power and starts the level, and
    // the level then starts without spending a unit.
    void ADvertising(bool issuee, const std::string& str);
};
