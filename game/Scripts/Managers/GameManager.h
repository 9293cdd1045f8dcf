// The game state that outlives scene loads: level progress, the level and weapon in use, the
// hint stocks and the flags that one screen sets and another reads. Built from the settings
// store at its first use (the boot makes that use) and never reset while the process runs.
#pragma once
#include <string>

#include "Scripts/Data/WeaponData.h"
#include "Scripts/Singleton.h"

namespace Manager {

class GameManager : public Singleton<GameManager> {
public:
    GameManager();  // reads StoreKeys::Information, Radar and Equip from the settings store

    // [Properties]
    bool IsTurn() const { return isTrun; }
    void SetIsTurn(bool value) { isTrun = value; }
    int SavePro() const { return savepro; }
    void SetSavePro(int value) { savepro = value; }
    const std::string& Scenes() const { return scenes; }
    void SetScenes(std::string value) { scenes = std::move(value); }
    // A stored empty text means the starting weapon.
    std::string Weaton() const { return weaton.empty() ? std::string(WeaponData::kStartingID) : weaton; }
    void SetWeaton(std::string value) { weaton = std::move(value); }
    bool Desable() const { return desable; }
    void SetDesable(bool value) { desable = value; }

    // [Level end] Show the failure and the victory panel through the panel manager.
    void GameFail();
    void GameVictory();

    // The level the next start enters as stored under StoreKeys::SavePro: an absent key or a stored 0
    // is level 1, and so is a negative value, since no level has a number below 1.
    static int StoredProgress();

    // [Fields]
private:
    bool isTrun = false;  // the lucky-wheel panel is open
public:
    int messagepanel = 0;  // set to 1 just before the out-of-power message shows
    int information = 0;   // information hints held
    int radar = 0;         // radar hints held
private:
    int savepro = 1;      // level progress, counting from 1
    std::string scenes;   // catalogue name of the level in play; empty before the first level
    std::string weaton;   // equipped weapon ID as stored; may be empty
    bool desable = true;  // the player may turn the camera by dragging
};

}  // namespace Manager
