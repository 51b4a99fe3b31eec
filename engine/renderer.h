#pragma once

namespace engine {

class World;

// Draws a world's sprites and canvases through a backend (placeholder).
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(World& world) = 0;
};

}  // namespace engine
