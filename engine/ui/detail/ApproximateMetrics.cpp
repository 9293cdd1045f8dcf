/*
 * Estimates glyph widths as fractions of the pixel size by character class, through one shared
 * instance whose fixed address lets Text use it in its layout key.
 */
#include "engine/ui/detail/ApproximateMetrics.h"

namespace engine::ui::detail {

namespace {

// Half-width forms from U+FF61 on lie outside these ranges and get a narrower estimate.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

ApproximateMetrics& ApproximateMetrics::Instance() {
    static ApproximateMetrics metrics;
    return metrics;
}

float ApproximateMetrics::Advance(char32_t c, int pixelSize) {
    float em = 0.55f;
    if (IsWide(c)) em = 1.0f;
    else if (c == U' ') em = 0.28f;
    else if (c == U'i' || c == U'l' || c == U'.' || c == U',' || c == U':' || c == U';' || c == U'!' || c == U'\'')
        em = 0.28f;
    else if (c >= U'A' && c <= U'Z') em = 0.65f;
    else if (c == U'm' || c == U'w' || c == U'M' || c == U'W') em = 0.85f;
    // At 20 pixels a wide character advances 20 and a lower-case a 11.
    return em * static_cast<float>(pixelSize);
}

}  // namespace engine::ui::detail
