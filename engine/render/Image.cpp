/*
 * Keeps pictures as rows of four bytes per pixel and moves them to and from files with the stb
 * libraries. LoadPng and Decode both end in DecodeBytes, which hands the reason for a failure back
 * as text, so that the caller can log it with the context it has. Colours are floats from 0 to 1
 * outside and bytes inside; ToByte does the conversion on the way in.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/render/detail/ReadAll.h"

namespace engine {

namespace {

// Clamps first, so values outside 0 to 1 cannot wrap around in the byte, then rounds to the
// nearest: 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Decodes to RGBA8; on failure leaves the reason in *why.
std::optional<Image> DecodeBytes(std::span<const std::uint8_t> encoded, std::string* why) {
    // The upper bound is there because stb takes the length as an int.
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(INT32_MAX)) {
        *why = "no data";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The header tells the size: a picture of a few kilobytes can claim gigabytes of pixels.
    if (stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels) &&
        (w > Image::kMaxSide || h > Image::kMaxSide)) {
        *why = std::to_string(w) + " x " + std::to_string(h) + " pixels is above the limit of " +
               std::to_string(Image::kMaxSide) + " x " + std::to_string(Image::kMaxSide);
        return std::nullopt;
    }
    // The final 4 makes stb deliver RGBA whatever the file holds; `channels` receives the file's
    // own count and is not needed further.
    stbi_uc* data = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels, 4);
    if (!data) {
        *why = stbi_failure_reason();
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    // The cast comes first so that the whole product is worked out in size_t and not in int.
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace

// Negative sizes become 0. The body uses the clamped members and not w and h, so the buffer
// matches the stored size.
Image::Image(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::copy(px, px + 4, pixels.begin() + i);
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::Log("IMAGE: [" + path.string() + "] cannot be opened");
        return std::nullopt;
    }
    std::error_code ec;
    // Checked before reading, so an oversized file is never pulled into memory. If the size cannot
    // be found out, the read goes ahead.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxFileBytes) {
        Debug::Log("IMAGE: [" + path.string() + "] cannot be read: " + std::to_string(size / (1 << 20)) +
                   " MB is above the limit of " + std::to_string(kMaxFileBytes >> 20) + " MB");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes = detail::ReadAll(in);
    std::string why;
    auto image = DecodeBytes(bytes, &why);
    if (!image) Debug::Log("IMAGE: [" + path.string() + "] cannot be read: " + why);
    return image;
}

std::optional<Image> Image::Decode(std::span<const std::uint8_t> encoded) {
    std::string why;
    auto image = DecodeBytes(encoded, &why);
    if (!image) Debug::Log("IMAGE: cannot decode picture data: " + why);
    return image;
}

bool Image::SavePng(const std::filesystem::path& path) const {
    if (Empty()) {
        Debug::Log("IMAGE: [" + path.string() + "] not saved: the picture is empty");
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
        Debug::Log("IMAGE: [" + path.string() + "] cannot be written");
        return false;
    }
    return true;
}

// Coordinates must lie inside the picture; the assert states that precondition and no clamping is
// done.
Color Image::GetPixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height && "Image::GetPixel outside the picture");
    const std::uint8_t* p = Row(y) + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Does not mark the picture as changed, unlike FlipVertically; after a run of writes the caller
// has to call MarkChanged() itself.
void Image::SetPixel(int x, int y, Color c) {
    assert(x >= 0 && y >= 0 && x < width && y < height && "Image::SetPixel outside the picture");
    std::uint8_t* p = Row(y) + x * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Image::FlipVertically() {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Swaps rows in place from the outside in: with height 5 it swaps 0 with 4 and 1 with 3, and
    // the middle row stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(Row(top), Row(top) + stride, Row(bottom));
    MarkChanged();
}

}  // namespace engine
