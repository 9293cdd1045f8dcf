// The boot: fixes the frame rate, loads the catalogues, builds the game state from the settings
// store and loads "StartScene" behind a progress bar that fills in no less than two seconds.
// A catalogue that cannot be loaded stops the boot with the reason on screen.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace SceneInfo {

class InitInfo : public engine::Component {
public:
    static constexpr float kBarSpeed = 0.5f;  // bar lengths per second
    static constexpr float kPrepareMenuFrom = 0.5f;  // the bar's value from which the menu is prepared

    std::shared_ptr<engine::AsyncOperation> asyncLoad;  // null until the load starts
    engine::Handle<engine::ui::Slider> progressBar;     // 0 ... 1
    engine::Handle<engine::ui::Text> errorText;          // hidden until the boot fails
    engine::Handle<engine::GameObject> loading;          // the bar and its caption, hidden then

    void Start() override;
    engine::Routine LoadSceneWithProgress(std::string sceneName);

    // The bar rule shared with the level's loading panel: the bar's value moves towards the
    // load's progress (0.9 counting as done) by at most kBarSpeed a second.
    static float NextBarValue(float bar, float loadProgress, float deltaSeconds);

private:
    void ShowBootError(const std::string& problem);
};

}  // namespace SceneInfo
