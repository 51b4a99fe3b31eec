#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

namespace engine {

// Carries a drawn picture out to the edges of the output: the strips beside, above and
// below its rectangle repeat the picture's own edge texels, stretched, so a background
// laid out for one screen shape continues its wall, floor and sky bands on a wider or
// taller screen without being scaled or cropped. lo/hi are the picture's drawn corners in
// output pixels (axis-aligned); nothing is drawn where the picture already reaches.
void DrawEdgeBleed(SDL_Renderer* sdl, SDL_Texture* texture, glm::vec2 lo, glm::vec2 hi, glm::ivec2 output,
                   SDL_Color tint);

}  // namespace engine
