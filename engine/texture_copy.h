#pragma once

#include <cmath>

#include <SDL.h>

#include <glm/glm.hpp>

namespace engine {

// Whether four screen corners (top left, top right, bottom right, bottom left of the
// picture) make a rectangle with sides along the screen axes, in either direction.
inline bool AxisAligned(const glm::vec2 (&p)[4]) {
    constexpr float kSlack = 1e-3f;
    return std::abs(p[0].y - p[1].y) < kSlack && std::abs(p[0].x - p[3].x) < kSlack &&
           std::abs(p[2].y - p[3].y) < kSlack && std::abs(p[2].x - p[1].x) < kSlack;
}

// A texture whose every pixel is opaque (marked by the sprite cache when it uploads one)
// overwrites what is under it at full alpha instead of blending: in software a plain row
// copy, several times cheaper than a blend, with the same pixels. The mark is the texture's
// user data pointing at itself, so nothing else has to be kept beside it.
inline void MarkOpaque(SDL_Texture* texture) { SDL_SetTextureUserData(texture, texture); }
inline bool IsOpaque(SDL_Texture* texture) { return texture && SDL_GetTextureUserData(texture) == texture; }

// The blend mode a draw of texture at tint needs; set it and put BLEND back after, so a
// later draw of the same texture fading out still blends.
inline SDL_BlendMode BlendFor(SDL_Texture* texture, SDL_Color tint) {
    return tint.a == 255 && IsOpaque(texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Copies part of a texture made at its drawn size to the screen without scaling: the
// software renderer then takes its plain blitters instead of stretching into a temporary
// surface on every draw. The tint goes through the texture's colour and alpha mod, put
// back after, so a later geometry draw of the same texture is not tinted twice.
inline void CopyUnscaled(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Rect& src, glm::vec2 at, SDL_Color tint) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, BlendFor(texture, tint));
    const SDL_FRect dst{at.x, at.y, static_cast<float>(src.w), static_cast<float>(src.h)};
    // The placeholder of a bad file is smaller than asked: it is stretched over the place.
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const bool fits = src.x + src.w <= w && src.y + src.h <= h;
    SDL_RenderCopyF(sdl, texture, fits ? &src : nullptr, &dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
