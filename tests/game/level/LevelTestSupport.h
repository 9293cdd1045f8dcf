// Shared by the level tests: the shipped level catalogue, a fresh engine that builds level
// models from the shipped files, and one that builds them from files the test writes.
#pragma once
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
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

// Level files written by the test into a resource root of its own, a temporary folder named by
// `tag` and the process (tests of one binary may run side by side in several processes).
class WrittenLevelFixture : public ::testing::Test {
protected:
    explicit WrittenLevelFixture(const std::string& tag)
        : root(std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(::getpid()))) {}

    engine::Engine engine;
    std::filesystem::path root;

    void SetUp() override {
        std::filesystem::create_directories(root / "Scenes");
        engine::Resources::Reset();
        engine::Resources::SetRoot(root);
        game::level::LevelTemplates::Register();
    }
    void TearDown() override {
        engine::Resources::Reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "Scenes" / (name + ".json"), std::ios::binary) << text;
    }
    engine::GameObject* Build(const std::string& name) {
        return engine::GameObject::Instantiate(engine::Resources::LoadTemplate("Scenes/" + name));
    }
};

}  // namespace level_test
