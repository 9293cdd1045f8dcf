// The engine's layering, checked on its sources: every include in engine/ stays inside its own
// module or reaches a module that cmake/EngineModules.cmake lets it use, and nothing in engine/
// reaches the game. The table comes from the build, so the test and the libraries agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Module -> the modules it names as uses.
using Layers = std::map<std::string, std::vector<std::string>>;

// "core= ui=core,render" -> {core: {}, ui: {core, render}}.
Layers ParseLayers(const std::string& text) {
    Layers layers;
    std::istringstream entries(text);
    std::string entry;
    while (entries >> entry) {
        const auto equals = entry.find('=');
        std::vector<std::string>& uses = layers[entry.substr(0, equals)];
        std::istringstream names(equals == std::string::npos ? "" : entry.substr(equals + 1));
        std::string name;
        while (std::getline(names, name, ','))
            if (!name.empty()) uses.push_back(name);
    }
    return layers;
}

// What a module may include: itself, its uses, and theirs.
std::set<std::string> Reachable(const Layers& layers, const std::string& module) {
    std::set<std::string> seen{module};
    std::vector<std::string> open{module};
    while (!open.empty()) {
        const std::string next = open.back();
        open.pop_back();
        const auto found = layers.find(next);
        if (found == layers.end()) continue;
        for (const std::string& use : found->second)
            if (seen.insert(use).second) open.push_back(use);
    }
    return seen;
}

// Why one source line of module `from` breaks the layering, or "" when it does not.
std::string CheckInclude(const Layers& layers, const std::string& from, const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
    std::smatch match;
    if (!std::regex_search(line, match, include)) return "";
    const bool quoted = match[1] == "\"";
    const std::string path = match[2];
    const bool intoEngine = path.rfind("engine/", 0) == 0;
    if (!intoEngine) {
        // Engine code names its own headers from the engine's root; anything else in quotes
        // (the game's "Scripts/...", "game/...", "../...") reaches outside the engine.
        if (quoted || path.rfind("game/", 0) == 0) return "reaches outside the engine: " + path;
        return "";
    }
    const std::string rest = path.substr(std::string("engine/").size());
    const std::string module = rest.substr(0, rest.find('/'));
    if (layers.find(module) == layers.end()) return "no such engine module: " + path;
    if (Reachable(layers, from).count(module) == 0) return from + " may not use " + module + ": " + path;
    return "";
}

const Layers& EngineLayers() {
    static const Layers layers = ParseLayers(SNIPER_ENGINE_LAYERS);
    return layers;
}

const fs::path kEngineDir = fs::path(SNIPER_SOURCE_DIR) / "engine";

// [SECTION] The checker

TEST(EngineLayeringTest, CheckerRefusesEveryWayOutOfTheAllowedTable) {
    const Layers layers = ParseLayers("core= render=core input=core ui=core,render,input anim=ui");
    struct Case {
        const char* what;
        const char* from;
        const char* line;
        bool allowed;
    };
    const Case cases[] = {
        {"its own module", "render", "#include \"engine/render/Mesh.h\"", true},
        {"a declared use", "ui", "#include \"engine/render/Mesh.h\"", true},
        {"a use of a use", "anim", "#include \"engine/core/Time.h\"", true},
        {"a system header", "core", "#include <vector>", true},
        {"not an include", "core", "int includes = 0;  // \"engine/ui/Text.h\"", true},
        {"spaced directive", "render", "  #  include \"engine/core/Math.h\"", true},
        {"upwards", "render", "#include \"engine/ui/Screen.h\"", false},
        {"sideways, undeclared", "input", "#include \"engine/ui/Text.h\"", false},
        {"upwards in angle brackets", "core", "#include <engine/render/Mesh.h>", false},
        {"into the game from the root", "core", "#include \"game/Scripts/Data/StoreKeys.h\"", false},
        {"into the game from its folder", "ui", "#include \"Scripts/UIControllers.h\"", false},
        {"into the game by a relative path", "ui", "#include \"../../game/Scripts/X.h\"", false},
        {"into the game in angle brackets", "ui", "#include <game/Scripts/X.h>", false},
        {"a module that is not declared", "ui", "#include \"engine/network/Socket.h\"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckInclude(layers, c.from, c.line).empty(), c.allowed) << c.what << ": " << c.line;
}

// [SECTION] The engine's sources

TEST(EngineLayeringTest, EveryEngineFolderIsADeclaredModuleAndEveryModuleAFolder) {
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(kEngineDir))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    std::set<std::string> modules;
    for (const auto& [module, uses] : EngineLayers()) {
        modules.insert(module);
        for (const std::string& use : uses)
            EXPECT_EQ(EngineLayers().count(use), 1u) << module << " uses " << use << ", which is not a module";
    }
    // A folder missing from the table would not be built into any library.
    EXPECT_EQ(folders, modules);
}

TEST(EngineLayeringTest, NoEngineIncludeCrossesTheDeclaredLayers) {
    std::vector<std::string> breaks;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kEngineDir)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const fs::path relative = fs::relative(entry.path(), kEngineDir);
        const std::string module = relative.begin()->string();
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            const std::string why = CheckInclude(EngineLayers(), module, line);
            if (!why.empty()) breaks.push_back("engine/" + relative.generic_string() + ":" + std::to_string(number) + ": " + why);
        }
    }
    std::string listed;
    for (const std::string& b : breaks) listed += "\n  " + b;
    EXPECT_TRUE(breaks.empty()) << "includes that cross the engine's layers:" << listed;
}

}  // namespace
