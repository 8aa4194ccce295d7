/*
 * Copies meshes into OpenGL buffers and hands out the resulting vertex arrays, keyed by the mesh's
 * address. An address can be reused once a mesh has died, so an entry also keeps a weak reference,
 * and a lookup accepts the entry when both sides share one owner. Get uploads on a miss, Collect
 * frees entries whose mesh is gone, and the destructor frees the rest. These paths call OpenGL, so
 * the context must be current.
 */
#include "platform/gl/GlMeshCache.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <vector>

namespace Engine {

namespace {

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// Compares ownership rather than pointers: equal when neither side orders before the other. This
// works on an expired weak pointer too, which lock() could not tell from an empty one.
bool SameOwner(const std::weak_ptr<const Mesh>& a, const std::shared_ptr<const Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries) Release(entry.gl);
}

const GlMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto it = entries.find(mesh.get());
    if (it != entries.end()) {
        if (SameOwner(it->second.owner, mesh)) return it->second.gl;
        // A different mesh now lives at this address. The old buffers go before the entry is
        // overwritten, or their names would be lost.
        Release(it->second.gl);
        it->second = Entry{mesh, Upload(*mesh)};
        return it->second.gl;
    }
    return entries.emplace(mesh.get(), Entry{mesh, Upload(*mesh)}).first->second.gl;
}

void GlMeshCache::Collect() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.owner.expired()) {
            Release(it->second.gl);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

GlMesh GlMeshCache::Upload(const Mesh& mesh) {
    std::vector<Vertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        // A mesh with fewer normals or uvs than positions is filled up with an upward normal and a
        // zero uv.
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        vertices[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }
    GlMesh gl;
    const glm::vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    gl.boundsCenter = 0.5f * (lo + hi);
    gl.boundsRadius = 0.5f * glm::length(hi - lo);
    gl.indexCount = static_cast<GLsizei>(mesh.indices.size());

    glGenVertexArrays(1, &gl.vertexArray);
    glBindVertexArray(gl.vertexArray);
    glGenBuffers(1, &gl.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gl.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // These attributes advance once per instance (divisor 1). They are only enabled here; where
    // they read from is set by BindInstances.
    for (GLuint i = 0; i < kInstanceAttributeCount; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
    glBindVertexArray(0);
    return gl;
}

void GlMeshCache::BindInstances(GLuint buffer, GLsizei stride, std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Byte offset of the first instance. With a stride of 112 and first = 3 the base is 336, and
    // attribute 2 of the group starts at 336 + 32 = 368.
    const std::size_t base = first * static_cast<std::size_t>(stride);
    for (GLuint i = 0; i < kInstanceAttributeCount; ++i)
        glVertexAttribPointer(kFirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
}

void GlMeshCache::Release(GlMesh& mesh) {
    if (mesh.vertexArray) glDeleteVertexArrays(1, &mesh.vertexArray);
    if (mesh.vertexBuffer) glDeleteBuffers(1, &mesh.vertexBuffer);
    if (mesh.indexBuffer) glDeleteBuffers(1, &mesh.indexBuffer);
    mesh = GlMesh{};
}

}  // namespace Engine
