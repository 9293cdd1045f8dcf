// Registration of the game's templates with the resource loader: panels under
// "UI-Prefabs/SystemUIPrefabs/<panel>", items under "UI-Prefabs/ItemUIPrefabs/<item>".
#pragma once

namespace game {

inline constexpr const char* kItemFolder = "UI-Prefabs/ItemUIPrefabs/";

void RegisterStartTemplate();      // panel Start: the profile bar
void RegisterLoadPanelTemplate();  // panel LoadPanel: the level's loading screen
void RegisterStarTemplate();       // item Star: the star of a level entry and of prizes
void RegisterStartmainPanelTemplate();  // panel StartmainPanel: the main menu
void RegisterMessagePanelTemplate();    // panel MessagePanel: settings, pause and purchase
void RegisterControlsPanelTemplate();   // the settings' controls page: sensitivities, invert
void RegisterMessageTemplate();         // panel Message: the out-of-power message

}  // namespace game
