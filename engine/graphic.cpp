#include "engine/graphic.h"

#include <SDL.h>

#include "engine/sdl_color.h"
#include "engine/game_object.h"
#include "engine/render_context.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Color Graphic::DrawColor(const UiDrawContext& context) const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * context.alpha};
    return c.Clamped();
}

void Graphic::DrawQuad(const UiDrawContext& context, const Rect& local, SDL_Texture* texture, Color c,
                       glm::vec2 uvMin, glm::vec2 uvMax) {
    SDL_Renderer* sdl = context.render ? context.render->sdl : nullptr;
    if (!sdl || c.a <= 0.0f || local.size.x == 0.0f || local.size.y == 0.0f) return;
    const SDL_Color col = ToSdlColor(c);
    // Corners in the element's space (y up) and where they sit in the texture (v down).
    const glm::vec2 lo = local.min, hi = local.max();
    const glm::vec2 pos[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
    const glm::vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        glm::vec2 s = RectTransform::Apply(context.toScreen, pos[i]);
        v[i].position = {s.x, s.y};
        v[i].color = col;
        v[i].tex_coord = {uv[i].x, uv[i].y};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, texture, v, 4, indices, 6);
}

}  // namespace engine
