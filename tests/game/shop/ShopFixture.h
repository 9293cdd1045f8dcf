// A fresh game with the shipped catalogue and pictures, the profile bar, the ad bridge over an
// instant stand-in (every video is watched and delivered on the next frame), and the shop's
// scenes and templates. Buttons are pressed the way a player does: a mouse press and release at
// the button's centre through the event system, so a covered or unbound button fails the test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../FreshGame.h"
#include "ADControlOrbitwall.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Templates/LevelItemTemplates.h"
#include "Content/Templates/ShopTemplates.h"
#include "Content/Templates/Templates.h"
#include "Desktop/AdManagerStandIn.h"
#include "Scripts/ItemObject/Weaton.h"
#include "Scripts/Managers/DataManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SceneInfo/StartInfo.h"
#include "Scripts/UI/WeaponControler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace shoptest {

inline const std::filesystem::path kShippedResources =
    std::filesystem::path(SNIPER_SOURCE_DIR) / "game" / "Resources";

// The shipped catalogue's weapons, in file order, with their prices.
struct CatalogueWeapon {
    const char* id;
    int price;
};
inline constexpr CatalogueWeapon kCatalogue[] = {{"01", 0},    {"02", 800},  {"03", 1500}, {"04", 2500},
                                                 {"05", 4000}, {"06", 6000}, {"07", 8800}};

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shop stores calendar days, so the clock must read a real date. FreshGame's moment
        // is a static built before the engine's own date tables may be, so set it again here.
        engine::WallClock::Set(engine::DateTime{2026, 3, 14, 9, 30, 0, 0, 60});
        engine::Resources::SetRoot(kShippedResources);
        game::RegisterStartTemplate();
        game::RegisterStarTemplate();
        game::RegisterShopTemplates();
        game::RegisterWeaponModels();
        Manager::DataManager::Instance().LoadData_weaton();
        ads = game::AdManagerStandIn::Register(game::AdMode::Instant);
        engine.AddHook(engine::FramePhase::Input, [this] { ads->Tick(engine); });
        engine.AddScene(game::kStartSceneName, [] {});
        engine.AddScene(game::kWeaponSceneName, game::BuildWeaponScene);
    }
    void TearDown() override { game::AdManagerStandIn::Unregister(); }

    // The start scene's survivors: the profile bar (with `coins` stored) and the ad bridge.
    SceneInfo::StartInfo& OpenBar(int coins = 100) {
        engine::PlayerPrefs::SetString("SaveMoney", std::to_string(coins));
        Manager::UIManager::Instance().ShowUI(Manager::uifaceName::Start);
        engine::GameObject::Create("ADControlOrbitwall").AddComponent<ADControlOrbitwall>();
        engine.Step();
        return *SceneInfo::StartInfo::Instance;
    }

    UI::WeaponControler& EnterShop() {
        engine.LoadSceneNow(engine.BuildIndexOf(game::kWeaponSceneName));
        engine.Step();
        UI::WeaponControler* shop = UI::WeaponControler::Instance.Get();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }

    // The listed items of a screen's Content, in list order.
    static std::vector<Weaton*> Items(const engine::Handle<engine::GameObject>& content) {
        std::vector<Weaton*> items;
        for (int i = 0; i < content->childCount(); ++i) {
            engine::GameObject* child = content->GetChild(i);
            if (child->IsDestroying()) continue;
            if (auto* item = child->GetComponent<Weaton>()) items.push_back(item);
        }
        return items;
    }
    static Weaton& Item(const engine::Handle<engine::GameObject>& content, const std::string& id) {
        for (Weaton* item : Items(content))
            if (item->ID == id) return *item;
        ADD_FAILURE() << "no item for weapon " << id;
        throw std::runtime_error("no item");
    }

    // A player's press: down and up at the button's centre, one frame each.
    void Press(const engine::Handle<engine::ui::Button>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().Path() << " is hidden";
        const engine::Vector2 at = engine::ui::RectTransform::Of(button->gameObject()).ScreenPosition();
        engine::Input::InjectMouseButton(0, true, at);
        engine.Step();
        engine::Input::InjectMouseButton(0, false, at);
        engine.Step();
    }

    static bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    template <class T>
    static bool Shown(const engine::Handle<T>& widget) {
        return widget && widget->gameObject().activeInHierarchy();
    }
    static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->text() : "<none>"; }

    gametest::FreshGame fresh;
    engine::Engine engine;
    std::shared_ptr<game::AdManagerStandIn> ads;
};

}  // namespace shoptest
