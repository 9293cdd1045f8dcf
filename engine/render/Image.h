// RGBA8 pictures: loaded from PNG (and the other formats stb_image reads), saved as PNG, used as
// textures and as screenshots. Rows run from the top of the picture down; pixels are straight
// (not premultiplied) alpha. Texture coordinates put (0, 0) at the bottom-left corner.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderResource.h"

namespace engine {

class Image : public RenderResource {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::clear());

    // [Files] A missing or undecodable file is a tagged log line and an empty result; so is one
    // larger than the limits, checked before decoding.
    static constexpr int kMaxSide = 4096;                         // pixels, either way
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    static std::optional<Image> LoadPng(const std::filesystem::path& path);
    static std::optional<Image> Decode(std::span<const std::uint8_t> encoded);  // PNG, JPEG, ...
    bool SavePng(const std::filesystem::path& path) const;  // false (and a log line) on failure

    // [Pixels] x from the left, y from the top.
    bool Empty() const { return width == 0 || height == 0; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    const std::uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    void FlipVertically();

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    // [Sampling] How the GPU copy is read; set before the first draw.
    bool repeat = false;   // wrap texture coordinates outside 0 ... 1 (tiled facades)
    bool mipmaps = false;  // for pictures seen small or at a slant in 3D
};

}  // namespace engine
