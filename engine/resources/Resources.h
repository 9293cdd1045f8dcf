// Shipped data found by path: text assets, object templates, pictures, picture sets and audio
// clips. Paths are relative to the resource root ("Data/WeaponDefine", "Picture/Item/Group 3"),
// without extensions; every path is confined to the root (see ResourcePath.h).
//
// Loaded items are cached by path. A missing, refused or broken resource gives an empty result
// and one "RESOURCES:" log line for that path, however often it is asked for; nothing here
// throws. Main thread only, like the rest of the engine.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/WorkStep.h"
#include "engine/render/Image.h"
#include "engine/resources/Picture.h"
#include "engine/resources/TextAsset.h"

namespace engine {

class AudioClip;
class GameObject;

class Resources {
public:
    // [Root] The folder that paths are relative to; it may be a symlink. Unless set, the
    // "Resources" folder beside the executable (the build links the shipped one there).
    static void SetRoot(const std::filesystem::path& root);  // also drops the cache
    static std::filesystem::path Root();
    // Changes whenever the root may have changed (SetRoot, Reset): a cheap check for what keeps
    // things read from under it.
    static std::uint64_t RootVersion();

    // [Loading] Extensions tried in order: text .json .txt; picture .png; audio .ogg .wav; then
    // the path as it is, for an exact file name.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::shared_ptr<const TextAsset> LoadTextAsset(std::string_view path);
    static TemplatePtr LoadTemplate(std::string_view path);  // named after the last path element
    static std::shared_ptr<const Picture> LoadPicture(std::string_view path);
    // Every picture of a set: the .png files directly in that folder and the pictures registered
    // under it, in order of their names (plain byte order: "10" comes before "2").
    static std::vector<std::shared_ptr<const Picture>> LoadAllPictures(std::string_view folderPath);
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);

    // [Ahead of use] The same loads in steps small enough for a frame each, for a loading
    // screen's work (AsyncOperation::AddWork); the later Load* call then finds the item ready.
    // A template's step loads it, then runs its own preparation (Template::prepare); a clip's
    // decodes a piece a step into the cache. Failures are reported as the plain loads do.
    static WorkStep PrepareTemplate(std::string_view path);
    static WorkStep PrepareAudioClip(std::string_view path);

    // [Made in code] Registered items come before files of the same path; registering again
    // replaces the earlier one.
    static void RegisterTemplate(std::string_view path, std::function<void(GameObject&)> build);
    // Templates for every path under prefix that has no template of its own: "Scenes" with a
    // factory that builds "Scenes/<level>" from the level's file. The factory gets the rest of
    // the path ("<level>") and returns null when there is no such template.
    static void RegisterTemplateFactory(std::string_view prefix,
                                        std::function<TemplatePtr(std::string_view rest)> factory);
    static void RegisterPicture(std::string_view path, Image image);
    // A picture made only when it is first asked for (from a file of its own or painted): the
    // many registered at start-up then cost nothing until they are shown.
    static void RegisterPicture(std::string_view path, std::function<Image()> make);
    static void RegisterAudioClip(std::string_view path, std::shared_ptr<AudioClip> clip);

    // [Housekeeping]
    static void ClearCache();  // loaded items and failures; registrations stay
    static void Reset();       // back to the start: no root set, nothing registered (tests)
};

}  // namespace engine
