#pragma once
// What a drawing backend implements. The RenderScene calls the attached
// renderer once per frame, last in the frame; headless runs attach none.
namespace Engine {

class World;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the cameras, renderers, texts and lights the World's RenderScene holds.
    virtual void Render(World& world) = 0;
};

}  // namespace Engine
