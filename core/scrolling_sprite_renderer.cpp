#include "core/scrolling_sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/sprite_cache.h"
#include "engine/transform.h"

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

int ScrollingSpriteRenderer::Split(float offset, Span (&out)[2]) {
    float o = offset - std::floor(offset);
    if (!(o > 0.0f && o < 1.0f)) o = 0.0f;  // whole turns, and NaN, show the picture as it is
    if (o == 0.0f) {
        out[0] = {0.0f, 1.0f, 0.0f, 1.0f};
        return 1;
    }
    out[0] = {0.0f, 1.0f - o, o, 1.0f};
    out[1] = {1.0f - o, 1.0f, 0.0f, o};
    return 2;
}

void ScrollingSpriteRenderer::Draw(engine::RenderContext& context) {
    if (sprite.empty() || !context.sdl || !context.sprites || !context.camera) return;
    const engine::Color c = color.Clamped();
    if (c.a <= 0.0f || engine::Renderer::PixelsPerUnit(context) <= 0.0f) return;

    const glm::vec2 size = SizeIn(*context.sprites);
    const glm::mat4 m = transform().localToWorldMatrix();
    auto pixel = [&](float fx, float fy) {  // fx from the left, fy from the top, 0..1
        const glm::vec4 local{(fx - 0.5f) * size.x, (0.5f - fy) * size.y, 0.0f, 1.0f};
        return engine::Renderer::WorldToPixel(context, glm::vec3(m * local));
    };
    const float wPx = glm::distance(pixel(0, 0), pixel(1, 0));
    const float hPx = glm::distance(pixel(0, 0), pixel(0, 1));
    if (wPx < 1.0f || hPx < 1.0f) return;
    SDL_Texture* texture =
        context.sprites->Get(sprite, static_cast<int>(std::ceil(wPx)), static_cast<int>(std::ceil(hPx)));
    if (!texture) return;

    // Picture v runs down while the offset's y runs up.
    Span xs[2], ys[2];
    const int nx = Split(textureOffset.x, xs);
    const int ny = Split(-textureOffset.y, ys);
    const SDL_Color tint{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            Span sx = xs[i], sy = ys[j];
            // A mirror moves each stretch to the other side and reads its picture backwards.
            if (flipX) sx = {1.0f - sx.to, 1.0f - sx.from, sx.uTo, sx.uFrom};
            if (flipY) sy = {1.0f - sy.to, 1.0f - sy.from, sy.uTo, sy.uFrom};
            const float u0 = sx.uFrom, u1 = sx.uTo, v0 = sy.uFrom, v1 = sy.uTo;
            const glm::vec2 p[4] = {pixel(sx.from, sy.from), pixel(sx.to, sy.from), pixel(sx.to, sy.to),
                                    pixel(sx.from, sy.to)};
            const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            SDL_Vertex vertices[4];
            for (int k = 0; k < 4; ++k) vertices[k] = {{p[k].x, p[k].y}, tint, {uv[k].x, uv[k].y}};
            SDL_RenderGeometry(context.sdl, texture, vertices, 4, kIndices, 6);
        }
    }
}
