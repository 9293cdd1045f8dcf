// A TrueType font (SDL2_ttf) with a glyph atlas: measures and lays out UTF-8 text in Chinese and
// Latin, and turns a layout into overlay quads. Measuring needs no GL; the atlas pages are plain
// Images that the render device uploads when they change.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Font : public GlyphMetrics {
public:
    // [Opening] Failures are a tagged log line and nullptr.
    static std::shared_ptr<Font> Open(const std::filesystem::path& file, int faceIndex = 0);
    // The font set with SetDefaultPath, else a system font with Chinese glyphs (WenQuanYi Micro
    // Hei preferred), shared while anyone holds it.
    static std::shared_ptr<Font> Default();
    static void SetDefaultPath(std::filesystem::path file, int faceIndex = 0);
    struct Location {
        std::filesystem::path file;
        int faceIndex = 0;
    };
    static std::optional<Location> FindSystemFont();  // through fontconfig

    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // [Measuring and layout]
    bool HasGlyph(char32_t codepoint) const;
    // Size of the text block; lines wider than maxWidth wrap when maxWidth > 0.
    Vector2 MeasureText(std::string_view utf8, float size, float maxWidth = 0);
    TextLayout Layout(std::string_view utf8, const TextSettings& settings, Vector2 boxSize);

    // [Drawing] Quads for a layout whose box has its bottom-left corner at `origin` (pixels, y up),
    // all turned by `rotation` degrees about `pivot`. Rasterises missing glyphs into the atlas.
    void AppendQuads(const TextLayout& layout, Vector2 origin, Color color, std::vector<UiQuad>& out,
                     float rotation = 0, Vector2 pivot = {});
    const GlyphAtlas& atlas() const;
    const std::filesystem::path& file() const;

    // [GlyphMetrics]
    float Advance(char32_t codepoint, int pixelSize) override;
    float Kerning(char32_t previous, char32_t codepoint, int pixelSize) override;
    float LineHeight(int pixelSize) override;
    float Ascent(int pixelSize) override;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
