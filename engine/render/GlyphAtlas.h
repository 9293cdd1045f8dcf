// Pages of rasterised glyphs packed in shelves. Pages never move or shrink, so the texture
// coordinates of a glyph stay valid for the life of the atlas; a full page opens the next one.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    struct Slot {
        int page;
        int x, y;  // top-left pixel in the page
        int width, height;
    };
    // Room for a width x height bitmap; nullopt when it is larger than a page.
    std::optional<Slot> Allocate(int width, int height);
    // Copies RGBA rows (top first) into the slot and marks the page changed.
    void Write(const Slot& slot, const std::uint8_t* rgba, int strideBytes);

    const Image& Page(int index) const { return *pages_[index]; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int pageSize() const { return pageSize_; }

private:
    static constexpr int kPadding = 1;  // keeps linear filtering from bleeding between glyphs
    struct Shelf {
        int y, height, nextX;
    };
    struct PageState {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    std::optional<Slot> AllocateIn(int page, int width, int height);

    int pageSize_;
    std::vector<std::unique_ptr<Image>> pages_;  // stable addresses: quads point at them
    std::vector<PageState> state_;
};

}  // namespace engine
