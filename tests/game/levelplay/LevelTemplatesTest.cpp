// The level's templates: a rifle of its own for every shipped weapon, the counter icon, the
// bullet, and the guide pointers' bobbing.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "Content/Templates/LevelItemTemplates.h"
#include "Scripts/ItemObject/Bullet.h"
#include "Scripts/ItemObject/Icon.h"
#include "Scripts/ItemObject/Steer.h"
#include "Scripts/Managers/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/FreshGame.h"

namespace {

using engine::GameObject;

// Instantiates the level's templates by path and inspects the resulting objects, without building
// a scene. SetUp registers the templates, and Make loads one and returns its copy. The weapon test
// also reads the shipped catalogue, so it must point the resources at the source tree first. Most
// checks need no frame at all; the guide pointer's does, since its motion unfolds over time.
class LevelTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { game::RegisterLevelTemplates(); }
    GameObject* Make(const std::string& path) { return GameObject::Instantiate(engine::Resources::LoadTemplate(path)); }

    // Declared before the engine, so it is constructed first and destroyed last.
    gametest::FreshGame fresh;
    engine::Engine engine;
};

TEST_F(LevelTemplatesTest, EveryShippedWeaponHasARifleOfItsOwnThatRecoils) {
    engine::Resources::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/game/Resources");
    Manager::DataManager::Instance().LoadData_weaton();
    // An empty catalogue would let the loop below pass without checking a single weapon.
    ASSERT_FALSE(Manager::DataManager::Instance().weaponlist.Empty());
    std::set<std::size_t> shapes;
    for (const auto& [key, weapon] : Manager::DataManager::Instance().weaponlist) {
        SCOPED_TRACE(weapon.ID);
        // Asked separately because a weapon without a model still receives a rifle, so a
        // successful Make does not prove that the model is its own.
        EXPECT_TRUE(game::HasWeaponModel(weapon.ID)) << "shown as another weapon's rifle";
        GameObject* rifle = Make("Weapon-Prefabs/Weapon/" + weapon.ID);
        ASSERT_NE(rifle, nullptr);
        auto* recoil = rifle->GetComponent<engine::Animator>();
        ASSERT_NE(recoil, nullptr);
        EXPECT_TRUE(recoil->HasTrigger("Weapon"));
        auto* body = rifle->GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(body->mesh);
        EXPECT_TRUE(body->mesh->Validate());
        // One material for each submesh, so no part of the rifle is left without one and none is
        // spare.
        EXPECT_EQ(body->materials.size(), static_cast<std::size_t>(body->mesh->SubMeshCount()));
        // Rifles differ in their parts, so their meshes differ in size or shape.
        std::size_t shape = body->mesh->positions.size();
        // Folds the positions into a hash that starts from their number. The factor 31 makes the
        // order of the vertices count, and 7 and 13 keep the axes apart, so swapping y and z gives
        // another value. Overflow simply wraps, as the type is unsigned.
        for (const engine::Vector3& p : body->mesh->positions)
            shape = shape * 31 + std::hash<float>{}(p.x) + 7 * std::hash<float>{}(p.y) + 13 * std::hash<float>{}(p.z);
        shapes.insert(shape);
    }
    // The set drops duplicates, so two weapons with the same mesh would leave it smaller than the
    // catalogue.
    EXPECT_EQ(shapes.size(), Manager::DataManager::Instance().weaponlist.Count());
}

TEST_F(LevelTemplatesTest, AWeaponWithoutAModelOfItsOwnStillGetsARifleInTheHand) {
    engine::ScopedLogCapture log;
    // No model exists for this ID. The replacement rifle still carries the requested ID in its
    // name, and the log tells of the substitution.
    GameObject* rifle = Make("Weapon-Prefabs/Weapon/99");
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->name(), "99(Clone)");
    EXPECT_NE(rifle->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
    EXPECT_TRUE(log->Contains("WEAPON: no model for weapon 99"));
}

TEST_F(LevelTemplatesTest, TheCounterIconShowsOneOfItsTwoMarksAtATime) {
    GameObject* made = Make("UI-Prefabs/ItemUIPrefabs/Icon");
    ASSERT_NE(made, nullptr);
    Icon* icon = made->GetComponent<Icon>();
    ASSERT_NE(icon, nullptr);
    // No frame has run yet, so the icon must have set Instance while it was being made.
    EXPECT_EQ(Icon::Instance.Get(), icon);
    icon->Openicon();
    EXPECT_TRUE(icon->openIcon->activeSelf());
    EXPECT_FALSE(icon->closeIcon->activeSelf());
    icon->Closeicon();
    EXPECT_FALSE(icon->openIcon->activeSelf());
    EXPECT_TRUE(icon->IsClosed());
}

TEST_F(LevelTemplatesTest, TheBulletIsAKinematicTriggerSoItsContactsAreReported) {
    GameObject* made = Make("Weapon-Prefabs/Bullet/Bullet");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<ItemObject::Bullet>(), nullptr);
    auto* capsule = made->GetComponent<engine::CapsuleCollider>();
    // Stops the test here, before the flag would be read through a null pointer.
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->isTrigger());
    auto* body = made->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
}

TEST_F(LevelTemplatesTest, AGuidePointerBobsAHundredUnitsUpAndBackOncePerSecond) {
    GameObject& canvas = GameObject::Create("canvas");
    engine::ui::RectTransform& pointer = engine::ui::RectTransform::Create("poiner", canvas);
    // A start away from zero shows that the bobbing is relative to the pointer's own place: y runs
    // from 300 to 400 and x stays at 40.
    pointer.SetAnchoredPosition({40, 300});
    pointer.gameObject().AddComponent<Steer>();
    // Runs the component's first frame, so that the half seconds below are counted from the start
    // of the motion.
    engine.Step();
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(pointer.anchoredPosition().y, 400, 0.5f);
    EXPECT_EQ(pointer.anchoredPosition().x, 40);
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(pointer.anchoredPosition().y, 300, 0.5f);
    // A quarter of the way into the second cycle the pointer is climbing again; had the motion
    // ended after one cycle, it would still be at 300.
    engine.RunSeconds(0.25f);
    EXPECT_GT(pointer.anchoredPosition().y, 320) << "the next cycle starts over from the bottom";
}

}  // namespace
