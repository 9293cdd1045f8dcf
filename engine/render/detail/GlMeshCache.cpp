/*
 * Uploads meshes on demand and keeps their GL objects by id. Get compares the stored revision with
 * the mesh's and validates and uploads again when they differ; Release drops the entry of a mesh
 * that has died. Get, Release and the destructor may make GL calls, so the context that owns the
 * objects must be current.
 */
#include "engine/render/detail/GlMeshCache.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"

namespace engine::detail {

namespace {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, entry] : entries_) Free(entry);
}

const GlMeshCache::Entry* GlMeshCache::Get(const Mesh& mesh, int* uploads) {
    // References to unordered_map elements survive rehashing, so a returned Entry stays valid
    // until its id is released or the cache dies.
    auto [it, fresh] = entries_.try_emplace(mesh.Id());
    Entry& entry = it->second;
    if (fresh || entry.revision != mesh.Revision()) {
        // Stored before validation, so a bad mesh is checked and logged once per revision, not at
        // each Get.
        entry.revision = mesh.Revision();
        std::string why;
        entry.valid = mesh.Validate(&why);
        if (entry.valid) {
            Upload(mesh, entry);
            ++*uploads;
        } else {
            Debug::Log("RENDER: mesh [" + mesh.name + "] not drawn: " + why);
        }
        // Marked even when invalid: the entry exists either way, and the mesh reports its id at
        // death only if marked.
        mesh.MarkUploaded();
    }
    return entry.valid ? &entry : nullptr;
}

bool GlMeshCache::NeedsUpload(const Mesh& mesh) const {
    auto it = entries_.find(mesh.Id());
    return it == entries_.end() || it->second.revision != mesh.Revision();
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    std::vector<float> vertices(mesh.positions.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        float* v = &vertices[i * kFloatsPerVertex];
        const Vector3 p = mesh.positions[i];
        // Optional attributes left empty get defaults, so each vertex has the same 12 floats and
        // one layout serves all meshes.
        const Vector3 n = mesh.normals.empty() ? Vector3::up() : mesh.normals[i];
        const Vector2 uv = mesh.uvs.empty() ? Vector2{} : mesh.uvs[i];
        const Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        const float values[kFloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + kFloatsPerVertex, v);
    }
    // A refresh keeps the GL names and replaces the contents of the buffers.
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[] = {3, 3, 2, 4};
    // Offsets run 0, 3, 6, 8 floats, or 0, 12, 24, 32 bytes within a 48-byte stride.
    std::size_t offset = 0;
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += sizes[attribute];
    }
    // Unbound so that later index buffer bindings do not alter this mesh.
    glBindVertexArray(0);
}

void GlMeshCache::Release(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Free(it->second);
    entries_.erase(it);
}

void GlMeshCache::Free(Entry& entry) {
    // Entries that were never uploaded own no GL objects.
    if (!entry.vao) return;
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    // Zeroed names make a second Free do nothing.
    entry = {};
}

}  // namespace engine::detail
