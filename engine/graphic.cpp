/*
 * Tests points against a UI element and draws its quads through SDL. DrawQuad carries the corners
 * to the screen, records the draw if a trace is on, and then takes the cheapest way that fits: a
 * filled rectangle, an unscaled copy, or two triangles for anything scaled, turned or mirrored.
 */
#include "engine/graphic.h"

#include <cmath>

#include <SDL.h>

#include "engine/sdl_color.h"
#include "engine/game_object.h"
#include "engine/render_context.h"
#include "engine/texture_copy.h"

namespace engine {

// Null if the object has no RectTransform.
RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::HitsAt(glm::vec2 local, const Rect& rect) const {
    if (!rect.Contains(local)) return false;
    if (!roundHitArea) return true;
    const glm::vec2 half = rect.size * 0.5f;
    // Guards the division below.
    if (half.x <= 0.0f || half.y <= 0.0f) return false;
    // Scales the ellipse that fills the rectangle to a unit circle. In a 200 by 100 rectangle, a
    // point (80, 40) from the centre becomes (0.8, 0.8), whose squared length 1.28 is a miss.
    const glm::vec2 d = (local - rect.center()) / half;
    return glm::dot(d, d) <= 1.0f;
}

Color Graphic::DrawColor(const UiDrawContext& context) const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * context.alpha};
    return c.Clamped();
}

void Graphic::DrawQuad(const UiDrawContext& context, const Rect& local, SDL_Texture* texture, Color c, glm::vec2 uvMin,
                       glm::vec2 uvMax, const std::string& sprite) {
    SDL_Renderer* sdl = context.render ? context.render->sdl : nullptr;
    if (!sdl || c.a <= 0.0f || local.size.x == 0.0f || local.size.y == 0.0f) return;
    const SDL_Color col = ToSdlColor(c);
    // Corners in the element's space (y up) and where they sit in the texture (v down).
    const glm::vec2 lo = local.min, hi = local.max();
    // Clockwise on screen from the top left; uv below and the indices rely on the same order.
    const glm::vec2 pos[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
    const glm::vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    glm::vec2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = RectTransform::Apply(context.toScreen, pos[i]);
    // Screen y runs down, so corner 1 must lie right of corner 0 and corner 3 below it. A mirrored
    // quad is axis aligned but fails this, as a plain rectangle could not show it.
    const bool upright = AxisAligned(screen) && screen[1].x > screen[0].x && screen[3].y > screen[0].y;
    if (context.render->trace) {
        TracedDraw d;
        d.sprite = sprite;
        // The texture is recorded only if there is no sprite name to identify the picture.
        d.texture = sprite.empty() ? texture : nullptr;
        const glm::vec2 a = glm::min(glm::min(screen[0], screen[1]), glm::min(screen[2], screen[3]));
        const glm::vec2 b = glm::max(glm::max(screen[0], screen[1]), glm::max(screen[2], screen[3]));
        d.rect = glm::vec4(a, b - a);
        d.color = {col.r, col.g, col.b, col.a};
        d.source = glm::vec4(uvMin, uvMax);
        // The picture size is the side length divided by the share of the texture it shows: 50
        // pixels across uv 0.25 to 0.5 means a picture 200 wide. The small floor avoids dividing
        // by a zero uv range.
        if (!upright) {
            // Turned or mirrored: its triangles, over a picture of its own size.
            d.picture = glm::max(glm::ivec2(glm::round(glm::vec2(glm::distance(screen[0], screen[1]),
                                                                 glm::distance(screen[0], screen[3])) /
                                                       glm::max(glm::abs(uvMax - uvMin), glm::vec2(1e-6f)))),
                                 glm::ivec2(1));
            for (int i = 0; i < 4; ++i) d.vertices.push_back({{screen[i].x, screen[i].y}, col, {uv[i].x, uv[i].y}});
            d.indices = {0, 1, 2, 0, 2, 3};
        }
        context.render->Trace(std::move(d));
    }

    if (upright) {
        const glm::vec2 size = screen[2] - screen[0];
        if (!texture) {
            // Nothing shows through an opaque fill: no blending to do.
            SDL_SetRenderDrawColor(sdl, col.r, col.g, col.b, col.a);
            SDL_SetRenderDrawBlendMode(sdl, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_FRect r{screen[0].x, screen[0].y, size.x, size.y};
            SDL_RenderFillRectF(sdl, &r);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // Flipped or empty uv ranges cannot be given as a source rectangle and go on to the
        // triangles.
        if (uvMin.x < uvMax.x && uvMin.y < uvMax.y) {
            SDL_Rect src{static_cast<int>(std::lround(uvMin.x * static_cast<float>(tw))),
                         static_cast<int>(std::lround(uvMin.y * static_cast<float>(th))), 0, 0};
            // Both edges are rounded and then subtracted, so neighbouring cells meet without a
            // gap. In a texture 10 wide, uv 0.25 to 0.5 runs from 3 to 5, and a cell starting at
            // 0.5 begins at 5.
            src.w = static_cast<int>(std::lround(uvMax.x * static_cast<float>(tw))) - src.x;
            src.h = static_cast<int>(std::lround(uvMax.y * static_cast<float>(th))) - src.y;
            const glm::vec2 srcSize(src.w, src.h);
            // A texture made at the drawn size (text, a resting image) is copied as it is.
            if (src.w > 0 && src.h > 0 && glm::all(glm::lessThanEqual(glm::abs(size - srcSize), glm::vec2(1.0f)))) {
                // Up to one pixel of difference is split evenly: a 100 pixel source in a 101 pixel
                // space starts half a pixel in.
                CopyUnscaled(sdl, texture, src, screen[0] + (size - srcSize) * 0.5f, col);
                return;
            }
        }
    }

    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {screen[i].x, screen[i].y};
        v[i].color = col;
        v[i].tex_coord = {uv[i].x, uv[i].y};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (texture)
        SDL_SetTextureBlendMode(texture, BlendFor(texture, col));
    else
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, texture, v, 4, indices, 6);
    // The blend mode stays with the texture, so it is put back for whoever draws with it next.
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
