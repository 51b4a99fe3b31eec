#pragma once

#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

namespace engine {

struct RenderContext;

// Carries a drawn picture out to the edges of the output: the strips beside, above and
// below its rectangle repeat the picture's own edge texels, stretched, so a background
// laid out for one screen shape continues its wall, floor and sky bands on a wider or
// taller screen without being scaled or cropped. lo/hi are the picture's drawn corners in
// output pixels (axis-aligned); nothing is drawn where the picture already reaches.
// sprite names the texture's file for a frame trace.
void DrawEdgeBleed(RenderContext& context, const std::string& sprite, SDL_Texture* texture, glm::vec2 lo,
                   glm::vec2 hi, SDL_Color tint);

}  // namespace engine
