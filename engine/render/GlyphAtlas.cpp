/*
 * Packs bitmaps into pages on shelves, horizontal strips filled from left to right. Allocate tries
 * the pages in order and opens a new one when none has room; the caller then fills the slot with
 * Write. pages_ and state_ run in parallel and must grow together.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::optional<GlyphAtlas::Slot> GlyphAtlas::Allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width + kPadding > pageSize_ || height + kPadding > pageSize_) return std::nullopt;
    for (int p = 0; p < PageCount(); ++p)
        if (auto slot = AllocateIn(p, width, height)) return slot;
    pages_.push_back(std::make_unique<Image>(pageSize_, pageSize_, Color{1, 1, 1, 0}));
    state_.emplace_back();
    // Cannot fail: the page is empty and the size was checked at the top.
    return AllocateIn(PageCount() - 1, width, height);
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::AllocateIn(int page, int width, int height) {
    PageState& s = state_[page];
    // Padding goes to the right and below, while the slot keeps the bare size. By the rule below,
    // a shelf 30 high takes padded heights from 20 to 30.
    const int w = width + kPadding, h = height + kPadding;
    // The lowest shelf that fits without wasting more than a third of its height.
    for (Shelf& shelf : s.shelves)
        if (shelf.height >= h && shelf.height * 2 <= h * 3 && shelf.nextX + w <= pageSize_) {
            Slot slot{page, shelf.nextX, shelf.y, width, height};
            shelf.nextX += w;
            return slot;
        }
    if (s.nextY + h > pageSize_) return std::nullopt;
    s.shelves.push_back({s.nextY, h, w});
    Slot slot{page, 0, s.nextY, width, height};
    s.nextY += h;
    return slot;
}

void GlyphAtlas::Write(const Slot& slot, const std::uint8_t* rgba, int strideBytes) {
    Image& page = *pages_[slot.page];
    for (int row = 0; row < slot.height; ++row)
        std::memcpy(page.Row(slot.y + row) + slot.x * 4, rgba + static_cast<std::ptrdiff_t>(row) * strideBytes,
                    static_cast<std::size_t>(slot.width) * 4);
    page.MarkChanged();
}

}  // namespace engine
