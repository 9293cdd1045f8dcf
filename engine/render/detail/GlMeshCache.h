// GPU copies of meshes, keyed by RenderResource id and refreshed when the revision changes.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace engine::detail {

class GlMeshCache {
public:
    struct Entry {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        std::uint32_t revision = 0;
        bool valid = false;  // false: the mesh failed validation and is not drawn
    };

    ~GlMeshCache();
    // The uploaded mesh, uploading or refreshing it first; nullptr for a mesh that cannot be drawn.
    const Entry* Get(const Mesh& mesh, int* uploads);
    bool NeedsUpload(const Mesh& mesh) const;  // Get would upload it first
    void Release(std::uint64_t id);
    std::size_t Size() const { return entries_.size(); }

private:
    static void Upload(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace engine::detail
