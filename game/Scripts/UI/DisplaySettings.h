// The player's display choices beside the sound switches: the language of the texts and the
// size of the smallest letters. Both are stored (StoreKeys::Language, StoreKeys::TextSize) and
// take effect at once; a stored value the game does not know reads as the default, with one
// tagged log line.
#pragma once
#include "Scripts/Data/UiText.h"

namespace UI {

enum class TextSize { Normal, Large };

class DisplaySettings {
public:
    // No label is drawn under this many canvas units in large mode: 14 pixels on a 540 x 960
    // window, where a canvas unit is half a pixel.
    static constexpr float kLargeMinimumFontSize = 28;

    static game::Language StoredLanguage();
    static void ChooseLanguage(game::Language language);

    static TextSize StoredTextSize();
    static void ChooseTextSize(TextSize size);

    static void ApplyStored();  // at boot: the text size floor the store asks for
};

}  // namespace UI
