#include "engine/render/detail/GlTextureCache.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Image.h"

namespace engine::detail {

namespace {

// The next smaller mipmap level: each pixel the mean of the 2 x 2 it covers (of the one row or
// column left at the end of a thin picture).
std::vector<std::uint8_t> HalfSize(const std::uint8_t* pixels, int width, int height, int& outWidth, int& outHeight) {
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    std::vector<std::uint8_t> half(static_cast<std::size_t>(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int px, int py) { return pixels[(static_cast<std::size_t>(py) * width + px) * 4 + c]; };
                const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                half[(static_cast<std::size_t>(y) * outWidth + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    return half;
}

// Mipmaps made here rather than by glGenerateMipmap: a software driver builds and compiles a
// blit program for that on first use, which cost a level's first frame 100 ms for one small
// picture, where averaging a picture of the sizes used in 3D takes well under a millisecond.
void UploadMipmaps(const Image& image) {
    std::vector<std::uint8_t> level;
    const std::uint8_t* pixels = image.pixels.data();
    int width = image.width, height = image.height;
    for (GLint n = 1; width > 1 || height > 1; ++n) {
        int w = 0, h = 0;
        level = HalfSize(pixels, width, height, w, h);
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        pixels = level.data();
        width = w;
        height = h;
    }
}

}  // namespace

GlTextureCache::GlTextureCache() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : entries_)
        if (entry.texture) glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const Image* image, int* uploads) {
    if (!image) return white_;
    auto [it, fresh] = entries_.try_emplace(image->Id());
    Entry& entry = it->second;
    if (fresh || entry.revision != image->Revision()) {
        entry.revision = image->Revision();
        Upload(*image, entry);
        image->MarkUploaded();
        ++*uploads;
    }
    return entry.usable ? entry.texture : white_;
}

bool GlTextureCache::NeedsUpload(const Image* image) const {
    if (!image) return false;
    auto it = entries_.find(image->Id());
    return it == entries_.end() || it->second.revision != image->Revision();
}

void GlTextureCache::Upload(const Image& image, Entry& entry) {
    const bool sane = !image.Empty() && image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
    if (!sane || image.width > maxSize_ || image.height > maxSize_) {
        Debug::Log("RENDER: picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " cannot be a texture; drawn white");
        entry.usable = false;
        return;
    }
    if (!entry.texture) glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (entry.usable && entry.width == image.width && entry.height == image.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    }
    const GLint wrap = image.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (image.mipmaps) {
        UploadMipmaps(image);
        // Bilinear within the nearest level: trilinear costs twice the texel reads for a blur
        // that small props do not show.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    entry.width = image.width;
    entry.height = image.height;
    entry.usable = true;
}

void GlTextureCache::Release(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    if (it->second.texture) glDeleteTextures(1, &it->second.texture);
    entries_.erase(it);
}

}  // namespace engine::detail
