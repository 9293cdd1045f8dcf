// Shared by the level tests: the shipped level catalogue, and a fresh engine that builds level
// models from the shipped files.
#pragma once
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Content/Level/LevelTemplates.h"
#include "Scripts/Data/CatalogueReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace level_test {

struct ShippedLevel {
    std::string name;
    int count = 0;
};

inline void PrintTo(const ShippedLevel& level, std::ostream* out) { *out << level.name; }

inline std::string ShippedResources() { return std::string(SNIPER_SOURCE_DIR) + "/game/Resources"; }

inline std::vector<ShippedLevel> ShippedLevels() {
    std::ifstream in(ShippedResources() + "/Data/SceneDefine.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ShippedLevel> levels;
    for (const auto& [key, scene] : game::CatalogueReader::ReadScenes(text.str(), "Data/SceneDefine"))
        levels.push_back({scene.Name, scene.Count});
    return levels;
}

class LevelFixture : public ::testing::Test {
protected:
    engine::Engine engine;

    void SetUp() override {
        engine::Resources::Reset();
        engine::Resources::SetRoot(ShippedResources());
        game::level::LevelTemplates::Register();
    }
    void TearDown() override { engine::Resources::Reset(); }

    // The level's model as the level controller makes it: a copy of "Scenes/<name>".
    engine::GameObject* Build(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Instantiate(engine::Resources::LoadTemplate("Scenes/" + name), parent);
    }
    static engine::Transform* Targets(engine::GameObject& level) {
        return level.transform().Find("Target-UFO");
    }
};

}  // namespace level_test
