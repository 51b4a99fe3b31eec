#include "engine/sprite_renderer.h"

namespace engine {

// Drawing lands with the renderer.
void SpriteRenderer::Draw(RenderContext&) {}

}  // namespace engine
