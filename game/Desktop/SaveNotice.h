// The banner that tells the player their progress is not being saved: shown over every screen
// for a few seconds, without taking presses, when the settings store reports trouble.
#pragma once

namespace engine {
enum class PrefsTrouble;
}

namespace game {

inline constexpr const char* kSaveNoticeName = "SaveNotice";  // found by scripts as SaveNotice/text
inline constexpr double kSaveNoticeSeconds = 8;

void ShowSaveNotice(engine::PrefsTrouble trouble);

}  // namespace game
