/*
 * Draws a sprite whose picture slides inside a fixed frame and wraps round. Draw projects the
 * frame's corners to pixels, then picks one of two paths: DrawUpright copies whole pixels from an
 * exact-size texture when the frame is upright and its size has settled, and otherwise textured
 * quads are drawn from a cached texture. Both cut the frame where the picture starts again,
 * through Split or SplitPixels, so up to two stretches per axis give up to four pieces. restPx_
 * carries the size from one draw to the next.
 */
#include "core/scrolling_sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/sprite_cache.h"
#include "engine/texture_copy.h"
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

int ScrollingSpriteRenderer::SplitPixels(float offset, int n, PixelSpan (&out)[2]) {
    Span spans[2];
    const float turn = Split(offset, spans) == 1 ? 0.0f : spans[0].uFrom;
    const int o = std::clamp(static_cast<int>(std::lround(turn * static_cast<float>(n))), 0, n);
    // A cut that rounds to either edge gives one whole span, so no piece has zero length. With n =
    // 200, an offset of 0.25 gives o = 50: 150 pixels from picture pixel 50, then 50 pixels from
    // 0, placed at 150.
    if (o == 0 || o == n) {
        out[0] = {0, 0, n};
        return 1;
    }
    out[0] = {0, o, n - o};
    out[1] = {n - o, 0, o};
    return 2;
}

void ScrollingSpriteRenderer::Draw(engine::RenderContext& context) {
    if (sprite.empty() || !context.sdl || !context.sprites || !context.camera) return;
    const engine::Color c = color.Clamped();
    if (c.a <= 0.0f || engine::Renderer::PixelsPerUnit(context) <= 0.0f) return;

    const glm::vec2 size = SizeIn(*context.sprites);
    const glm::mat4 m = transform().localToWorldMatrix();
    auto pixel = [&](float fx, float fy) {  // fx from the left, fy from the top, 0..1
        // Local space has its origin in the middle of the frame and y upwards, hence the half
        // shifts and the reversed fy.
        const glm::vec4 local{(fx - 0.5f) * size.x, (0.5f - fy) * size.y, 0.0f, 1.0f};
        return engine::Renderer::WorldToPixel(context, glm::vec3(m * local));
    };
    const glm::vec2 corners[4] = {pixel(0, 0), pixel(1, 0), pixel(1, 1), pixel(0, 1)};
    const float wPx = glm::distance(corners[0], corners[1]);
    const float hPx = glm::distance(corners[0], corners[3]);
    if (wPx < 1.0f || hPx < 1.0f) return;
    const SDL_Color tint{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};

    const glm::ivec2 exact = glm::max(glm::ivec2(std::lround(wPx), std::lround(hPx)), glm::ivec2(1));
    // The size counts as settled when it equals the last draw's, or on the first draw. While it
    // keeps changing, the exact path would ask for a new texture size on each frame.
    const bool resting = restPx_ == exact || restPx_ == glm::ivec2(0);
    restPx_ = exact;
    // The two comparisons keep out a frame that is mirrored or turned by half, whose edges are
    // still parallel to the axes.
    if (resting && engine::AxisAligned(corners) && corners[1].x > corners[0].x && corners[3].y > corners[0].y) {
        DrawUpright(context, corners[0], exact, tint);
        return;
    }
    SDL_Texture* texture =
        context.sprites->Get(sprite, static_cast<int>(std::ceil(wPx)), static_cast<int>(std::ceil(hPx)));
    if (!texture) return;

    // Picture v runs down while the offset's y runs up.
    Span xs[2], ys[2];
    const int nx = Split(textureOffset.x, xs);
    // With an offset y of 0.25 the frame's top quarter shows v from 0.75 to 1, and the rest shows
    // 0 to 0.75.
    const int ny = Split(-textureOffset.y, ys);
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            // With an x offset of 0.25 and flipX, the stretch {0, 0.75, 0.25, 1} becomes {0.25, 1,
            // 1, 0.25}.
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
            if (context.trace) {
                engine::TracedDraw d;
                d.sprite = sprite;
                d.picture = exact;
                d.vertices.assign(vertices, vertices + 4);
                d.indices.assign(kIndices, kIndices + 6);
                context.Trace(std::move(d));
            }
        }
    }
}

// Upright and at rest: each stretch is copied unscaled from a texture of the drawn size,
// mirrored beforehand, instead of scaled from a bucket every frame.
void ScrollingSpriteRenderer::DrawUpright(engine::RenderContext& context, glm::vec2 topLeft, glm::ivec2 exact,
                                          SDL_Color tint) {
    SDL_Texture* texture = context.sprites->GetExact(sprite, exact.x, exact.y, flipX, flipY);
    if (!texture) return;
    // A mirrored picture scrolls the other way through its mirrored texture; v runs down
    // while the offset's y runs up.
    PixelSpan xs[2], ys[2];
    // For a width of 200, an offset of 0.25 and flipX, the cut falls at 150: 50 pixels from 150,
    // then 150 pixels from 0, the same layout as the quads in Draw.
    const int nx = SplitPixels(flipX ? -textureOffset.x : textureOffset.x, exact.x, xs);
    const int ny = SplitPixels(flipY ? textureOffset.y : -textureOffset.y, exact.y, ys);
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            const SDL_Rect src{xs[i].from, ys[j].from, xs[i].length, ys[j].length};
            const glm::vec2 at = topLeft + glm::vec2(xs[i].at, ys[j].at);
            engine::CopyUnscaled(context.sdl, texture, src, at, tint);
            if (context.trace) {
                engine::TracedDraw d;
                d.sprite = sprite;
                d.picture = exact;
                d.flipX = flipX;
                d.flipY = flipY;
                d.rect = glm::vec4(at, static_cast<float>(src.w), static_cast<float>(src.h));
                d.color = {tint.r, tint.g, tint.b, tint.a};
                d.source = glm::vec4(src.x, src.y, src.x + src.w, src.y + src.h) / glm::vec4(glm::vec2(exact), glm::vec2(exact));
                context.Trace(std::move(d));
            }
        }
    }
}
