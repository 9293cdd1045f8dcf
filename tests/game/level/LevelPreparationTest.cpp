// A loading screen makes a level's city ahead, a few blocks a frame; the level built from that
// work must be the very level built without it: same objects, meshes and colliders, whether all,
// part or none of the city was made ahead, and the work must not leak into a later copy.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <typeinfo>

#include "LevelTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::GameObject;

// Every object's name and components, every mesh's size and the sum of its corners, every box.
void Describe(GameObject& go, std::ostringstream& out) {
    out << go.name() << "{";
    for (const auto& c : go.components()) {
        if (auto* r = dynamic_cast<engine::MeshRenderer*>(c.get()); r && r->mesh) {
            engine::Vector3 sum;
            for (const engine::Vector3& p : r->mesh->positions) sum = sum + p;
            out << "mesh " << r->mesh->name << " " << r->mesh->positions.size() << "/" << r->mesh->indices.size() << " "
                << sum.x << "," << sum.y << "," << sum.z << ";";
        } else if (auto* b = dynamic_cast<engine::BoxCollider*>(c.get())) {
            out << "box " << b->center().x << "," << b->center().y << "," << b->center().z << " " << b->size().x << ","
                << b->size().y << "," << b->size().z << ";";
        } else {
            out << typeid(*c).name() << ";";
        }
    }
    for (int i = 0; i < go.childCount(); ++i) Describe(*go.GetChild(i), out);
    out << "}";
}

class LevelPreparationTest : public level_test::LevelFixture {
protected:
    std::string BuildAndDescribe(const std::string& level) {
        GameObject* copy = Build(level);
        std::ostringstream out;
        Describe(*copy, out);
        GameObject::Destroy(copy);
        engine.Step();
        return out.str();
    }
};

TEST_F(LevelPreparationTest, ACityMadeAheadBuildsTheSameLevel) {
    const std::string level = "关卡10";  // the busiest city
    const std::string plain = BuildAndDescribe(level);
    ASSERT_NE(plain.find("Block "), std::string::npos);

    const struct {
        const char* what;
        int steps;  // -1: to the end
    } cases[] = {
        {"the whole city made ahead", -1},
        {"part of it made ahead, the rest at the build", 2},
        {"none made ahead after a prepared copy took its pieces", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::WorkStep step = engine::Resources::PrepareTemplate("Scenes/" + level);
        int taken = 0;
        while ((c.steps < 0 || taken < c.steps) && step() < 1) ++taken;
        if (c.steps < 0) EXPECT_GT(taken, 2) << "the work is spread over several frames";
        EXPECT_EQ(BuildAndDescribe(level), plain);
    }
}

}  // namespace
