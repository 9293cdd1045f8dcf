// The loading panel: each time it is shown it loads "GameScene" behind its progress bar, fixes
// the level to play and closes itself once the level's weapon and scene models are in place.
// If they never arrive (a missing model or level), the panel stays open. While the bar fills,
// the load also makes the level's city meshes and decodes its music, a piece a frame, so that
// the level's first frame has neither to do.
#pragma once
#include <memory>
#include <string>

#include "Scripts/Data/ScenesData.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace engine::ui {
class Slider;
}

class LoadMainUI : public engine::Component {
public:
    static constexpr float kSettleSeconds = 0.5f;  // for the level controller to fill its holders

    std::shared_ptr<engine::AsyncOperation> asyncLoad;  // the current load of "GameScene"
    engine::Handle<engine::ui::Slider> progressBar;     // 0 ... 1

    void Start() override;
    void OnEnable() override;
    engine::Routine LoadSceneWithProgress(std::string sceneName);
    void Changethescene();

    // The level catalogue key to play for a progress: its decimal text, or, once every level
    // has been won (no entry for it), the last level's key, so that the player replays the last
    // level. Empty only when the catalogue is empty. The level controller and the hints use it
    // too, so that they all agree on the level.
    static std::string LevelKeyFor(int savepro);
    static const ScenesData* LevelFor(int savepro);  // null only when the catalogue is empty

private:
    static bool LevelInPlace();
    static void PrepareLevel(engine::AsyncOperation& load);
};
