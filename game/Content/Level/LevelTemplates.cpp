/*
 * Serves level models as templates: a level's name leads to its JSON file, the file to a layout,
 * and the layout to game objects each time a copy is built. Loading happens once, in Make; the
 * template's build and prepare functions share the result, and the city pieces that prepare makes
 * wait there until the next build takes them. A level that cannot be used still gives a template,
 * whose build makes an empty level and is handed the reason.
 */
#include "Content/Level/LevelTemplates.h"

#include <memory>
#include <string>

#include "Content/Level/LevelBuilder.h"
#include "Content/Level/LevelParser.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/UI/LoadMainUI.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace game::level {

namespace {

void Report(std::string_view level, const std::string& what) {
    engine::Debug::Log("LEVEL: " + std::string(level) + ": " + what);
}

// The catalogue entry that plays this model: the one of the progress when it names this level,
// else the first that does; null when none does (tools and tests build levels without one).
const ScenesData* CatalogueEntry(std::string_view levelName) {
    // Tried first so that, should two entries name this level, the count checked is that of the
    // one the progress stands at.
    const ScenesData* current = ::LoadMainUI::LevelFor(Manager::GameManager::Instance().SavePro());
    if (current && current->Name == levelName) return current;
    // Bound by reference because the address of the entry is returned; a copy would be gone by
    // then.
    for (const auto& [key, scene] : Manager::DataManager::Instance().scenelist)
        if (scene.Name == levelName) return &scene;
    return nullptr;
}

}  // namespace

void LevelTemplates::Register() {
    engine::Resources::RegisterTemplateFactory(kFolder, [](std::string_view rest) { return Make(rest); });
}

// `problem` may be null; otherwise it receives the reason when there is no layout and is left
// alone when there is one.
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
    // These did not stop the level, so they go to the log and not to the caller. Inside this loop
    // `problem` is the text and hides the parameter.
    for (const std::string& problem : parsed.problems) Report(levelName, problem);
    return LevelLayout::From(*parsed.level);
}

// An empty result means no objection, also when there is no entry to compare with. For a file with
// 5 targets, counts of 1 to 5 pass, while 0 and 6 are refused.
std::string LevelTemplates::CountProblem(const ScenesData* entry, int targets) {
    if (!entry) return {};
    const std::string count = "Data/SceneDefine gives \"Count\" " + std::to_string(entry->Count);
    if (entry->Count < 1) return count + ", but a level needs at least one target";
    if (entry->Count > targets) return count + ", more than the " + std::to_string(targets) + " targets of the level file";
    return {};
}

engine::TemplatePtr LevelTemplates::Make(std::string_view levelName) {
    // Read once, when the template is first asked for; every copy is built from the same layout.
    // What a loading screen makes ahead waits here for the next copy, which takes it.
    struct Model {
        std::optional<LevelLayout> layout;
        std::string problem;
        std::vector<CityPiece> city;
    };
    auto model = std::make_shared<Model>();
    model->layout = LoadLayout(levelName, &model->problem);
    auto t = std::make_shared<engine::Template>();
    t->name = std::string(levelName);
    const std::string name(levelName);
    t->build = [model, name](engine::GameObject& root) {
        // Taken before the checks, so the pieces go to this copy alone and the next one starts
        // from an empty list. The clear() is there because a moved-from vector has no promised
        // content.
        std::vector<CityPiece> city = std::move(model->city);
        model->city.clear();
        if (!model->layout) return LevelBuilder::BuildEmpty(root, model->problem);
        // Checked at each copy: the catalogue may be read after the template.
        const LevelLayout& layout = *model->layout;
        const std::string countProblem = CountProblem(CatalogueEntry(name), layout.data.TargetCount());
        if (countProblem.empty()) return LevelBuilder::Build(root, layout, std::move(city));
        Report(name, countProblem + "; an empty level is built");
        LevelBuilder::BuildEmpty(root, std::string(kFolder) + "/" + name + ".json: " + countProblem);
    };
    t->prepare = [model]() -> engine::WorkStep {
        return [model]() -> float {
            if (!model->layout) return 1;
            const LevelLayout& layout = *model->layout;
            const int count = CityBuilder::PieceCount(layout.city, layout.data.buildings);
            // The length of the list is the index of the next piece, so each step resumes where
            // the last one stopped. With 10 pieces and 4 to a step, the results would be 0.4, 0.8
            // and 1.
            for (int i = 0; i < kCityPiecesPerStep && static_cast<int>(model->city.size()) < count; ++i)
                model->city.push_back(CityBuilder::MakePiece(layout.city, layout.data.buildings, *layout.place,
                                                             static_cast<int>(model->city.size())));
            // A city without pieces is done at once; the division would be 0 / 0.
            return count == 0 ? 1.0f : static_cast<float>(model->city.size()) / static_cast<float>(count);
        };
    };
    return t;
}

}  // namespace game::level
