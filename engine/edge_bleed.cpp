#include "engine/edge_bleed.h"

#include <algorithm>

#include "engine/render_context.h"

namespace engine {

namespace {

// How far in from the border the stretched strips sample, as a share of the side: the
// outermost texels are often an outline stroke or anti-aliased against nothing.
constexpr float kEdgeInset = 0.01f;

}  // namespace

void DrawEdgeBleed(RenderContext& context, const std::string& sprite, SDL_Texture* texture, glm::vec2 lo,
                   glm::vec2 hi, SDL_Color tint) {
    SDL_Renderer* sdl = context.sdl;
    const glm::ivec2 output = context.output;
    if (!sdl || !texture || hi.x <= lo.x || hi.y <= lo.y) return;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    const glm::vec2 edge{std::max(kEdgeInset, 2.0f / static_cast<float>(tw)),
                         std::max(kEdgeInset, 2.0f / static_cast<float>(th))};
    const glm::vec2 out(output);
    // Three columns and three rows: before the picture, the picture, after it. Each band's
    // texture coordinates: the picture's own in the middle, one edge texel outside it.
    const float xs[4] = {std::min(0.0f, lo.x), lo.x, hi.x, std::max(out.x, hi.x)};
    const float ys[4] = {std::min(0.0f, lo.y), lo.y, hi.y, std::max(out.y, hi.y)};
    // A strip samples a one-texel band: SDL's software renderer draws a zero-width band blank.
    const glm::vec2 texel{1.0f / static_cast<float>(tw), 1.0f / static_cast<float>(th)};
    const float us[3][2] = {{edge.x, edge.x + texel.x}, {0.0f, 1.0f}, {1.0f - edge.x - texel.x, 1.0f - edge.x}};
    const float vs[3][2] = {{edge.y, edge.y + texel.y}, {0.0f, 1.0f}, {1.0f - edge.y - texel.y, 1.0f - edge.y}};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;
            const float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
            if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) continue;
            const float u0 = us[col][0], u1 = us[col][1], v0 = vs[row][0], v1 = vs[row][1];
            SDL_Vertex v[4] = {{{x0, y0}, tint, {u0, v0}},
                               {{x1, y0}, tint, {u1, v0}},
                               {{x1, y1}, tint, {u1, v1}},
                               {{x0, y1}, tint, {u0, v1}}};
            SDL_RenderGeometry(sdl, texture, v, 4, kIndices, 6);
            if (context.trace) {
                TracedDraw d;
                d.sprite = sprite;
                d.texture = sprite.empty() ? texture : nullptr;
                d.rect = {x0, y0, x1 - x0, y1 - y0};
                d.color = {tint.r, tint.g, tint.b, tint.a};
                d.source = {u0, v0, u1, v1};
                d.picture = {tw, th};
                context.Trace(std::move(d));
            }
        }
    }
}

}  // namespace engine
