// Registration of the level's templates with the resource loader: the counter icon
// "UI-Prefabs/ItemUIPrefabs/Icon", the final-shot bullet "Weapon-Prefabs/Bullet/Bullet", the
// rifles "Weapon-Prefabs/Weapon/<ID>" (also shown by the weapon selection panel). The combo
// display's rating pictures "Picture/xiaoguo" ship as files.
#pragma once
#include <string_view>

namespace game {

void RegisterIconTemplate();
void RegisterBulletTemplate();
void RegisterWeaponModels();
bool HasWeaponModel(std::string_view id);  // a rifle of its own, not the fallback

// All of them at once.
inline void RegisterLevelTemplates() {
    RegisterIconTemplate();
    RegisterBulletTemplate();
    RegisterWeaponModels();
}

}  // namespace game
