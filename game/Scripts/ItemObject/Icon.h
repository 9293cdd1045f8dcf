// One counter icon of the level overlay: open while its target is still to be hit, closed once
// it has been hit. The level controller stacks them; each hit closes the one on top.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Icon : public engine::Component {
public:
    static engine::Handle<Icon> Instance;  // the icon made last; nothing reads it
    engine::Handle<engine::GameObject> openIcon;
    engine::Handle<engine::GameObject> closeIcon;

    void Awake() override;

    void Openicon();
    void Closeicon();
    bool IsClosed() const;  // for tests and the overlay: closeIcon shows
};
