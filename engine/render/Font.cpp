/*
 * Opens a font file through SDL_ttf and turns laid-out text into textured quads. LayoutText does
 * the line breaking and asks the font back for its metrics through the GlyphMetrics methods.
 * AppendQuads then walks the finished layout, has Rasterise draw a glyph into the atlas on its
 * first use, and emits a quad that points at the atlas page. The opened sizes, metrics and atlas
 * slots are cached in Impl without a lock; the mutex guards the shared default font's state alone.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/render/detail/ReadAll.h"

namespace engine {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

// The size fills the upper 32 bits and the code point the lower 32, so two different pairs cannot
// share a key: 'A' at size 32 is 32 * 2^32 + 65.
std::uint64_t Key(int size, char32_t cp) { return (static_cast<std::uint64_t>(size) << 32) | cp; }

struct GlyphInfo {
    float advance = 0;
};

// Where a rasterised glyph sits in the atlas and relative to the pen.
struct AtlasGlyph {
    // Stays false for a glyph with nothing to draw or one that failed; the entry is cached all the
    // same, so it is not tried again.
    bool visible = false;
    GlyphAtlas::Slot slot{};
    float left = 0;  // bitmap's left edge right of the pen
    float top = 0;   // bitmap's top edge above the baseline
};

}  // namespace

struct Font::Impl {
    std::filesystem::path file;
    int faceIndex = 0;
    // SDL_RWFromConstMem does not copy, so these bytes must stay in place, unchanged, as long as a
    // size is open.
    std::vector<std::uint8_t> data;  // the whole font file; every size reads from this copy
    std::unordered_map<int, TTF_Font*> sizes;
    std::unordered_map<std::uint64_t, GlyphInfo> metrics;
    std::unordered_map<std::uint64_t, AtlasGlyph> rasterised;
    GlyphAtlas atlas;

    // Fonts are closed before TTF_Quit, and in the destructor's body, while the data they read
    // from still exists.
    ~Impl() {
        for (auto& [size, font] : sizes) TTF_CloseFont(font);
        TTF_Quit();
    }

    TTF_Font* At(int size) {
        // Clamped before the lookup, so out-of-range sizes share an entry: 0 uses size 1, and 1000
        // uses size 512.
        size = std::clamp(size, kMinSize, kMaxSize);
        if (auto it = sizes.find(size); it != sizes.end()) return it->second;
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        // The argument 1 hands the stream to SDL_ttf, which closes it with the font or when
        // opening fails; it must not be closed here.
        TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, size, faceIndex) : nullptr;
        if (!font) {
            Debug::Log("FONT: [" + file.string() + "] cannot be opened at size " + std::to_string(size) + ": " + TTF_GetError());
            return nullptr;
        }
        sizes[size] = font;
        return font;
    }

    const AtlasGlyph& Rasterise(char32_t cp, int size);
};

std::shared_ptr<Font> Font::Open(const std::filesystem::path& file, int faceIndex) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::Log("FONT: [" + file.string() + "] cannot be read");
        return nullptr;
    }
    std::vector<std::uint8_t> data = detail::ReadAll(in);
    // The upper limit is there because SDL_RWFromConstMem takes the length as an int.
    if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX)) {
        Debug::Log("FONT: [" + file.string() + "] is empty or too large");
        return nullptr;
    }
    if (TTF_Init() != 0) {
        Debug::Log(std::string("FONT: the font library does not start: ") + TTF_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();  // from here on its destructor balances TTF_Init
    impl->file = file;
    impl->faceIndex = faceIndex;
    impl->data = std::move(data);
    if (!impl->At(32)) return nullptr;  // not a font, or no such face
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

namespace {

std::mutex defaultMutex;
// Weak, so this static does not keep the font open: it closes when its last user lets go, and the
// next Default() opens it anew.
std::weak_ptr<Font> defaultFont;
std::optional<Font::Location> defaultLocation;
bool defaultMissing = false;  // looked for and not found: do not search (and log) every frame

}  // namespace

// Dropping the cached font makes the next Default() open the new file; those who hold the old one
// keep it. Clearing defaultMissing gives a new path its chance after an earlier failed search.
void Font::SetDefaultPath(std::filesystem::path file, int faceIndex) {
    std::lock_guard lock(defaultMutex);
    defaultLocation = Location{std::move(file), faceIndex};
    defaultFont.reset();
    defaultMissing = false;
}

std::shared_ptr<Font> Font::Default() {
    // Held through the search and the opening, so that two threads asking at once do not open the
    // font twice.
    std::lock_guard lock(defaultMutex);
    if (auto font = defaultFont.lock()) return font;
    if (defaultMissing) return nullptr;
    // A location that was set wins outright: if its file fails to open there is no fall-back to
    // the system font.
    std::optional<Location> where = defaultLocation ? defaultLocation : FindSystemFont();
    if (!where) Debug::Log("FONT: no font with Chinese glyphs found (install fonts-wqy-microhei); text is not drawn");
    auto font = where ? Open(where->file, where->faceIndex) : nullptr;
    defaultMissing = !font;
    defaultFont = font;
    return font;
}

#ifdef __EMSCRIPTEN__
// The browser has no font to look up: the page's data carries the game's font at a fixed place.
std::optional<Font::Location> Font::FindSystemFont() {
    const std::filesystem::path shipped = "/fonts/game-font.ttf";
    std::error_code ec;
    // With an error code given, a missing path yields false instead of an exception.
    if (!std::filesystem::is_regular_file(shipped, ec)) return std::nullopt;
    return Location{shipped, 0};
}
#else
std::optional<Font::Location> Font::FindSystemFont() {
    if (!FcInit()) return std::nullopt;
    FcConfig* config = FcConfigGetCurrent();
    // Tried in order of preference. Fontconfig answers with the nearest font it has, even when the
    // named family is not installed, so a match alone proves nothing and its letters are checked
    // below.
    for (const char* query : {"WenQuanYi Micro Hei", ":lang=zh-cn", ":lang=zh"}) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
        if (!pattern) continue;
        // Both substitutions have to come before FcFontMatch: they add the user's configuration
        // and the default values that matching relies on.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) continue;
        std::optional<Location> found;
        FcCharSet* charset = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        // Only a font that really has Chinese and Latin letters will do ("关" and "A").
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && FcCharSetHasChar(charset, 0x5173) &&
            FcCharSetHasChar(charset, 'A') && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The path is copied into Location here because `file` points into the match, which is
            // destroyed next.
            found = Location{reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
        if (found) return found;
    }
    return std::nullopt;
}
#endif

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

const GlyphAtlas& Font::atlas() const { return impl_->atlas; }
const std::filesystem::path& Font::file() const { return impl_->file; }

bool Font::HasGlyph(char32_t cp) const {
    // Which glyphs a face has does not depend on the size, so this uses size 32, which Open has
    // already opened.
    TTF_Font* font = impl_->At(32);
    return font && TTF_GlyphIsProvided32(font, cp) != 0;
}

float Font::Advance(char32_t cp, int size) {
    // One lookup both finds and inserts. A glyph without metrics keeps the advance 0 and is not
    // asked for again.
    auto [it, fresh] = impl_->metrics.try_emplace(Key(size, cp));
    if (fresh) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_Font* font = impl_->At(size); font && TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
            it->second.advance = static_cast<float>(advance);
    }
    return it->second.advance;
}

float Font::Kerning(char32_t previous, char32_t cp, int size) {
    TTF_Font* font = impl_->At(size);
    return font ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, cp)) : 0.0f;
}

float Font::LineHeight(int size) {
    TTF_Font* font = impl_->At(size);
    // Without an opened size, the requested size stands in, so that lines still get a height.
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(size);
}

float Font::Ascent(int size) {
    TTF_Font* font = impl_->At(size);
    return font ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(size);
}

Vector2 Font::MeasureText(std::string_view utf8, float size, float maxWidth) {
    TextSettings settings;
    settings.size = size;
    // A maxWidth of 0 or less means unlimited: the text breaks only where the layout breaks it
    // without wrapping.
    settings.wrap = maxWidth > 0;
    return LayoutText(utf8, settings, {maxWidth, 0}, *this).size;
}

TextLayout Font::Layout(std::string_view utf8, const TextSettings& settings, Vector2 boxSize) {
    return LayoutText(utf8, settings, boxSize, *this);
}

const AtlasGlyph& Font::Impl::Rasterise(char32_t cp, int size) {
    // The entry is made before any drawing, so each early return leaves an invisible glyph in the
    // cache. The returned reference survives later insertions, since an unordered_map does not
    // move its elements when it grows.
    auto [it, fresh] = rasterised.try_emplace(Key(size, cp));
    AtlasGlyph& glyph = it->second;
    if (!fresh) return glyph;
    TTF_Font* font = At(size);
    if (!font) return glyph;
    // Drawn in white with the coverage in alpha, so one cached bitmap serves text of any colour;
    // the quad brings the colour.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    // RGBA32 means the byte order R, G, B, A on any machine, which the alpha test at offset 3 and
    // the atlas copy depend on.
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!rgba) return glyph;  // nothing to draw (a space, or a glyph the font cannot render)

    // Crop to the inked pixels so that the atlas holds no empty margins.
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Starts as an inside-out box, so the first inked pixel sets all four edges; x1 still at -1
    // afterwards means a blank glyph.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (pixels[y * rgba->pitch + x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        if (auto slot = atlas.Allocate(x1 - x0 + 1, y1 - y0 + 1)) {
            atlas.Write(*slot, pixels + y0 * rgba->pitch + x0 * 4, rgba->pitch);
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
            // The rendered surface starts at the leftmost ink (or the pen) and its top row is the
            // font's ascent above the baseline.
            glyph.visible = true;
            glyph.slot = *slot;
            // With minx = -2 the surface starts 2 pixels left of the pen, so x0 = 0 gives -2. With
            // minx = 3 it starts at the pen, and the ink found at x0 = 3 gives 3.
            glyph.left = static_cast<float>(std::min(0, minx) + x0);
            // With an ascent of 30 and the first inked row at 8, the top edge is 22 above the
            // baseline.
            glyph.top = static_cast<float>(TTF_FontAscent(font) - y0);
        } else {
            Debug::Log("FONT: glyph " + std::to_string(static_cast<unsigned>(cp)) + " at size " + std::to_string(size) +
                       " is larger than an atlas page; not drawn");
        }
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

void Font::AppendQuads(const TextLayout& layout, Vector2 origin, Color color, std::vector<UiQuad>& out, float rotation,
                       Vector2 pivot) {
    const float page = static_cast<float>(impl_->atlas.pageSize());
    for (const PlacedGlyph& g : layout.glyphs) {
        const AtlasGlyph& a = impl_->Rasterise(g.codepoint, layout.pixelSize);
        if (!a.visible) continue;
        UiQuad q;
        q.x = origin.x + g.x + a.left;
        q.height = static_cast<float>(a.slot.height);
        q.width = static_cast<float>(a.slot.width);
        // y runs upward and a quad is placed by its bottom edge: baseline 100, top 22 and height
        // 20 give 102.
        q.y = origin.y + g.baseline + a.top - q.height;
        q.rotation = rotation;
        q.pivot = pivot;
        q.color = color;
        // The quad holds a bare pointer to the page, so the font must outlive the quads made from
        // it.
        q.texture = &impl_->atlas.Page(a.slot.page);
        // Atlas rows count from the top but v from the bottom, hence the 1 - ...: on a 1024 page,
        // a slot at y = 0 with height 256 spans v from 0.75 to 1.
        q.uvRect = {a.slot.x / page, 1 - (a.slot.y + a.slot.height) / page, (a.slot.x + a.slot.width) / page,
                    1 - a.slot.y / page};
        out.push_back(q);
    }
}

}  // namespace engine
