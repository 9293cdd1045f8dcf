// GPU copies of pictures, keyed by RenderResource id and refreshed when the revision changes.
// A picture that cannot be used (empty, too large) is drawn as plain white, with one log line.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {
class Image;
}

namespace engine::detail {

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();

    GLuint Get(const Image* image, int* uploads);  // the white texture for nullptr
    bool NeedsUpload(const Image* image) const;    // Get would upload it first
    GLuint White() const { return white_; }
    void Release(std::uint64_t id);
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        GLuint texture = 0;
        std::uint32_t revision = 0;
        int width = 0, height = 0;
        bool usable = false;
    };
    void Upload(const Image& image, Entry& entry);

    std::unordered_map<std::uint64_t, Entry> entries_;
    GLuint white_ = 0;
    GLint maxSize_ = 0;
};

}  // namespace engine::detail
