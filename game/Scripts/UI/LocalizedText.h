// Keeps a label in the player's language: it holds the text's key (and the values put into it)
// and writes the looked-up text into the label's Text whenever the language changes.
//
//   LocalizedText::Show(label, "hud.level", {"3"});  // "关卡 3", or "Level 3" in English
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace UI {

class LocalizedText : public engine::Component {
public:
    // Sets the label's text from the table, now and after every language change.
    static void Show(engine::ui::Text& label, std::string key, std::vector<std::string> args = {});
    // For labels whose text code writes by other means: the table no longer owns it.
    static void Release(engine::ui::Text& label);

    const std::string& key() const { return key_; }

    void Update() override;

private:
    void Apply();

    std::string key_;
    std::vector<std::string> args_;
    int appliedVersion_ = -1;
};

}  // namespace UI
