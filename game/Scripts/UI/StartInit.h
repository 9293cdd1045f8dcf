// The start scene's entry: brings up the profile bar and, on a return to the start scene, the
// main menu (the bar shows the menu by itself when it is first created).
#pragma once
#include "engine/core/Component.h"

class StartInit : public engine::Component {
public:
    void Start() override;
};
