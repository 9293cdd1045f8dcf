// The level models as templates: "Scenes/<level name>" is built from the level file of that
// name (game/Resources/Scenes/<level name>.json) by the one generic level builder. A missing or
// broken file gives one "LEVEL:" log line and an empty level (no city, no targets), never a
// crash; a bad entry inside a good file is logged and left out. A template's preparation
// (engine::Resources::PrepareTemplate) makes its city's meshes ahead for the next copy.
#pragma once
#include <string>
#include <string_view>

#include "Content/Level/LevelLayout.h"
#include "Scripts/Data/ScenesData.h"
#include "engine/core/Template.h"

namespace game::level {

class LevelTemplates {
public:
    static constexpr const char* kFolder = "Scenes";
    static constexpr int kCityPiecesPerStep = 12;  // blocks of a preparation step: 2-3 ms on a slow machine

    // Registers the template factory for every path under "Scenes/".
    static void Register();
    // The template of one level, read now; never null.
    static engine::TemplatePtr Make(std::string_view levelName);
    // The level's layout from its file, or nullopt (with the log line, and `problem` set to
    // "<file>: <what is wrong>") when it has none.
    static std::optional<LevelLayout> LoadLayout(std::string_view levelName, std::string* problem = nullptr);
    // Why the catalogue's `Count` cannot be played with a file of `targets` targets: below one
    // (won on entry) or more than it holds (never won). Empty when it can, or without an entry.
    static std::string CountProblem(const ScenesData* entry, int targets);
};

}  // namespace game::level
