#include "Content/Level/LevelTemplates.h"

#include <memory>
#include <string>

#include "Content/Level/LevelBuilder.h"
#include "Content/Level/LevelParser.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace game::level {

namespace {

void Report(std::string_view level, const std::string& what) {
    engine::Debug::Log("LEVEL: " + std::string(level) + ": " + what);
}

}  // namespace

void LevelTemplates::Register() {
    engine::Resources::RegisterTemplateFactory(kFolder, [](std::string_view rest) { return Make(rest); });
}

std::optional<LevelLayout> LevelTemplates::LoadLayout(std::string_view levelName, std::string* problem) {
    const std::string path = std::string(kFolder) + "/" + std::string(levelName);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        Report(levelName, "no level file " + path + ".json; an empty level is built");
        if (problem) *problem = path + ".json: the file is missing";
        return std::nullopt;
    }
    LevelParseResult parsed = LevelParser::Parse(*text, levelName);
    if (!parsed.level) {
        const std::string what = parsed.problems.empty() ? std::string("unusable") : parsed.problems.front();
        Report(levelName, "the level file " + path + ".json is " + what + "; an empty level is built");
        if (problem) *problem = path + ".json: " + what;
        return std::nullopt;
    }
    for (const std::string& problem : parsed.problems) Report(levelName, problem);
    return LevelLayout::From(*parsed.level);
}

engine::TemplatePtr LevelTemplates::Make(std::string_view levelName) {
    // Read once, when the template is first asked for; every copy is built from the same layout.
    std::string problem;
    auto layout = std::make_shared<const std::optional<LevelLayout>>(LoadLayout(levelName, &problem));
    auto t = std::make_shared<engine::Template>();
    t->name = std::string(levelName);
    t->build = [layout, problem](engine::GameObject& root) {
        if (*layout)
            LevelBuilder::Build(root, **layout);
        else
            LevelBuilder::BuildEmpty(root, problem);
    };
    return t;
}

}  // namespace game::level
