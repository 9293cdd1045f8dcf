// The start scene: the night city behind the main menu, the scene entry that brings up the
// profile bar and the menu, and, at the first visit only, the two process-wide scene objects:
// the audio manager with its four channels and the ad bridge. Both survive every later load of
// this scene, so building them again would make a second copy each visit.
#include "ADControlOrbitwall.h"
#include "Content/NightCity.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/UiKit.h"
#include "Scripts/Managers/AudioManager.h"
#include "Scripts/UI/StartInit.h"
#include "engine/audio/AudioSource.h"

namespace game {
namespace {

engine::AudioSource& Channel(engine::GameObject& manager, const char* name, bool loop) {
    engine::GameObject& channel = engine::GameObject::Create(name, &manager);
    auto& source = channel.AddComponent<engine::AudioSource>();
    source.SetLoop(loop);
    source.playOnAwake = false;
    return source;
}

void BuildAudioManager() {
    engine::GameObject& object = engine::GameObject::Create("AudioManager");
    auto& audio = object.AddComponent<AudioManager>();
    audio.music = &Channel(object, "music", true);
    audio.sound = &Channel(object, "sound", false);
    audio.auxiliarysound = &Channel(object, "auxiliarysound", false);
    audio.ailen = &Channel(object, "ailen", false);
    audio.music->SetVolume(0.6f);
}

}  // namespace

void BuildStartScene() {
    engine::GameObject& background = engine::GameObject::Create("MenuBackground");
    UiKit::MakePanelRoot(background, UiKit::kSortBackground, UiKit::Backdrop::None);
    MakeNightCity(background);

    if (!AudioManager::Instance) BuildAudioManager();
    if (!ADControlOrbitwall::Instance()) engine::GameObject::Create("ADControlOrbitwall").AddComponent<ADControlOrbitwall>();

    engine::GameObject::Create("StartInit").AddComponent<StartInit>();
}

}  // namespace game
