/*
 * Attaches a LocalizedText to the label's own object on first use and reuses it on later calls.
 * Show stores the key and values and writes the text at once; Update writes it again when the
 * table's version differs from the one last applied. Release only disables the component, so a
 * later Show can take the label back.
 */
#include "Scripts/UI/LocalizedText.h"

#include "Scripts/Data/UiText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace UI {

void LocalizedText::Show(engine::ui::Text& label, std::string key, std::vector<std::string> args) {
    engine::GameObject& owner = label.gameObject();
    LocalizedText* localized = owner.GetComponent<LocalizedText>();
    if (!localized) localized = &owner.AddComponent<LocalizedText>();
    localized->key_ = std::move(key);
    localized->args_ = std::move(args);
    localized->SetEnabled(true);
    localized->Apply();
}

void LocalizedText::Release(engine::ui::Text& label) {
    if (LocalizedText* localized = label.gameObject().GetComponent<LocalizedText>()) localized->SetEnabled(false);
}

// Disabled once released; the check per frame is one number compared.
void LocalizedText::Update() {
    if (appliedVersion_ != game::UiText::Version()) Apply();
}

void LocalizedText::Apply() {
    engine::ui::Text* label = gameObject().GetComponent<engine::ui::Text>();
    // Returning here leaves appliedVersion_ unchanged, so Update keeps trying until a Text exists.
    if (!label) return;
    std::string text = game::UiText::Get(key_);
    for (size_t i = 0; i < args_.size(); ++i) {
        // A value that is itself a key (a prize's name) is shown in the language too.
        const std::string value = game::UiText::IsKey(args_[i]) ? game::UiText::Get(args_[i]) : args_[i];
        const std::string mark = "{" + std::to_string(i) + "}";
        // With args {"3"}, each "{0}" becomes "3". The search resumes behind the inserted value,
        // so a value containing its own mark cannot loop forever.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    label->SetText(std::move(text));
    appliedVersion_ = game::UiText::Version();
}

}  // namespace UI
