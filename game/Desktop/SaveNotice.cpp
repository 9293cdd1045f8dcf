/*
 * Builds a banner on a root object of its own, worded by the kind of store trouble, with a timer
 * component on the same root that destroys the whole tree when its time is up. The text is logged
 * before the engine check, so the trouble is on record even when nothing can be drawn.
 */
#include "Desktop/SaveNotice.h"

#include "Content/UiKit.h"
#include "Scripts/Data/UiText.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefsWatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

using namespace UiKit;
using engine::GameObject;

// Removes the banner once it has been read.
class SaveNoticeTimer : public engine::Component {
public:
    double until = 0;
    void Update() override {
        // Unscaled time, so the banner also goes away while the game's clock is stopped.
        if (engine::Time::unscaledTime() >= until) GameObject::Destroy(&gameObject());
    }
};

}  // namespace

void ShowSaveNotice(engine::PrefsTrouble trouble) {
    const bool never = trouble == engine::PrefsTrouble::CannotSave;
    const std::string text = UiText::Get(never ? "notice.cannotSave" : "notice.saveFailed");
    engine::Debug::Log("NOTICE: " + text);
    if (!engine::Engine::CurrentOrNull()) return;

    GameObject& root = GameObject::Create(kSaveNoticeName);
    // Keeps the banner, and the timer that ends it, alive across a level change.
    GameObject::DontDestroyOnLoad(root);
    MakePanelRoot(root, kSortLoading + 10, Backdrop::None);
    engine::ui::Image& band = MakeBox(root, "band", {0, 0}, {1000, 150}, Palette::RedDark.WithAlpha(0.92f), 28);
    band.raycastTarget = false;
    Pin(band.gameObject(), Anchor::Top, {0, -190});
    engine::ui::Text& label = MakeLabel(root, "text", text, {0, 0}, {940, 130}, LabelLook{40, Palette::Text});
    label.raycastTarget = false;
    Pin(label.gameObject(), Anchor::Top, {0, -200});
    root.AddComponent<SaveNoticeTimer>().until = engine::Time::unscaledTime() + kSaveNoticeSeconds;
}

}  // namespace game
