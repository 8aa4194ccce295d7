#pragma once
// Meshes on the GPU: each mesh is uploaded once, the first time it is drawn,
// into a vertex array (interleaved position, normal, uv) with its index
// buffer, and kept while the mesh lives. The instance attributes of the
// vertex array (locations 3 to 9) are pointed at the renderer's instance
// buffer by BindInstances before each instanced draw.
#include "platform/gl/GlApi.h"
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace Engine {

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    glm::vec3 boundsCenter{0.0f};  // in the mesh's own space
    float boundsRadius = 0.0f;
};

class GlMeshCache {
public:
    static constexpr GLuint kFirstInstanceAttribute = 3;
    static constexpr GLuint kInstanceAttributeCount = 7;

    GlMeshCache() { entries.reserve(256); }
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    // The uploaded mesh; uploads it on first use (or again if the mesh at
    // that address is a new one).
    const GlMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    // Releases meshes nobody holds any more.
    void Collect();
    std::size_t Size() const { return entries.size(); }

    // Points the instance attributes of the bound vertex array at `buffer`,
    // starting at instance `first` (instances are `stride` bytes apart).
    static void BindInstances(GLuint buffer, GLsizei stride, std::size_t first);

private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        GlMesh gl;
    };
    static GlMesh Upload(const Mesh& mesh);
    static void Release(GlMesh& mesh);

    std::unordered_map<const Mesh*, Entry> entries;
};

}  // namespace Engine
