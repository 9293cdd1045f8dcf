// The builders of the four scenes of the build list, in build order: 0 the boot scene, 1
// "StartScene" with the main menu, "Weapon" with the weapon shop, "GameScene" for a level.
#pragma once

namespace game {

inline constexpr const char* kBootSceneName = "Boot";
inline constexpr const char* kStartSceneName = "StartScene";
inline constexpr const char* kWeaponSceneName = "Weapon";
inline constexpr const char* kGameSceneName = "GameScene";

void BuildBootScene();
void BuildStartScene();
void BuildWeaponScene();
void BuildGameScene();

}  // namespace game
