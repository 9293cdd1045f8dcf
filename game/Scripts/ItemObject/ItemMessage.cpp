/*
 * Shows a prize and, when closed, hands over to the wheel. ItemMe fills in the picture and amount,
 * enabling the object opens the panel, and Back closes it and may start the icon flight. That
 * flight uses the vector_ and prizeIndex_ stored beforehand, so both must be set before the player
 * presses back.
 */
#include "Scripts/ItemObject/ItemMessage.h"

#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/UI/TurntableUI.h"
#include "Scripts/UIControllers.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

engine::Handle<ItemMessage> ItemMessage::Instance;

// [SECTION] Lifecycle

void ItemMessage::Awake() {
    Instance = this;
    if (back) back->onClick.AddListener([this] { Back(); });
}

void ItemMessage::Start() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void ItemMessage::OnEnable() {
    Assets::Scripts::UIControllers::Instance().issuee1 = true;
    Assets::Scripts::UIControllers::Instance().OpenPanel(mains.Get());
}

void ItemMessage::Update() {
    // Scaled by the frame time, the turn keeps its speed at any frame rate: a frame of 0.02 s adds
    // 1.2 degrees.
    if (engine::GameObject* burst = main.Get())
        burst->transform().Rotate(engine::Vector3::forward(), kTurnDegreesPerSecond * engine::Time::deltaTime());
}

// [SECTION] Actions

void ItemMessage::ItemMe(std::shared_ptr<const engine::Picture> sprite, const std::string& it) {
    if (engine::ui::Image* picture = image.Get()) {
        // The widget shows the picture's pixels; the alias keeps the whole picture alive with them.
        picture->SetPicture(sprite ? std::shared_ptr<const engine::Image>(sprite, &sprite->image) : nullptr);
    }
    if (engine::ui::Text* label = text.Get()) label->SetText(it);
}

void ItemMessage::Back() {
    // Closing comes before the checks below, so the message is dismissed even when no icons can
    // fly.
    Manager::UIManager::Instance().CloseUI(Manager::uifaceName::ItemMessage);
    Assets::Scripts::UIControllers::Instance().ClosePanel(mains.Get());
    // Only the wheel flies icons; a message of the sign-in just closes.
    if (!Manager::GameManager::Instance().IsTurn()) return;
    TurntableUI* wheel = TurntableUI::Instance.Get();
    if (!wheel || !wheel->gameObject().activeInHierarchy()) {
        engine::Debug::Log("PRIZE: the wheel is not open; its prize icons cannot fly");
        return;
    }
    // Neither value is cleared afterwards; the next prize has to overwrite both.
    wheel->StartMoveTo(vector_, prizeIndex_);
}
