#include "engine/render/detail/GlTextureCache.h"

#include "engine/core/Debug.h"
#include "engine/render/Image.h"

namespace engine::detail {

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
        glGenerateMipmap(GL_TEXTURE_2D);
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
