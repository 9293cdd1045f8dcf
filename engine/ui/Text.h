// A label: UTF-8 text in Chinese and Latin, laid out in the element's rectangle with one of nine
// alignments, wrapped at spaces and between Chinese characters. Sizes are canvas units; the
// glyphs are rasterised at the pixel size the text has on screen, so scaled and small-screen
// text stays sharp. Lines that do not fit the height overflow it (nothing is cut).
//
// The font is the engine's default font (one with Chinese glyphs) unless one is set. Where no
// font is installed the text is still measured, with approximate widths, but not drawn.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

enum class TextEffect { None, Shadow, Outline };

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;

    // [Effect] a copy behind the text: one offset copy (shadow) or four around it (outline)
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{2, -2};  // canvas units

    // [Sizing] A floor under every label's size, in canvas units (0: none), for players who want
    // larger letters; a label bigger than the floor keeps its own size.
    static void SetMinimumFontSize(float units);
    static float MinimumFontSize();
    float shownFontSize() const;  // fontSize, raised to the floor

    // [Font] nullptr means the default font.
    void SetFont(std::shared_ptr<Font> font);
    Font* font() const;  // the font in use; nullptr when none is installed

    // [Measuring] at the element's present width and screen size, canvas units
    Vector2 preferredSize() const;  // the laid-out block (wrapped when wrap is on)
    int lineCount() const;

    void AppendQuads(const UiPlacement& where, std::vector<UiQuad>& out) override;

private:
    struct LayoutKey {
        std::string text;
        int pixelSize = 0;
        Vector2 box;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1;
        const void* metrics = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };
    // The layout for a box of `boxPixels` at the given scale of canvas units to pixels.
    const TextLayout& LayoutAt(Vector2 boxPixels, float pixelsPerUnit) const;

    std::string text_;
    mutable std::shared_ptr<Font> font_;
    mutable bool fontResolved_ = false;
    mutable LayoutKey cachedKey_;
    mutable TextLayout cachedLayout_;
    mutable bool cached_ = false;
};

}  // namespace engine::ui
