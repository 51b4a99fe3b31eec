/*
 * Draws a sprite as a textured quad by projecting its four corners to pixels and picking one of
 * two textures. An upright sprite whose size rests is copied unscaled from a texture of exactly
 * that size; a turned or resizing one is stretched over two triangles from a bucket texture. Draw
 * works out the size, hands over to DrawQuad and may then carry the edges outwards through Bleed.
 * lastPx_ holds the drawn pixel size between frames and decides whether the size rests, so Draw
 * must read it before DrawQuad overwrites it.
 */
#include "engine/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/sdl_color.h"
#include "engine/camera.h"
#include "engine/edge_bleed.h"
#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/sprite_cache.h"
#include "engine/texture_copy.h"
#include "engine/transform.h"

namespace engine {

namespace {

// A quad thinner than this many pixels shows nothing (edge-on or scaled to zero).
constexpr float kMinPixels = 1e-3f;

// Tests the box around the corners, so a turned quad can pass while only its box reaches the view.
// A quad just touching an edge counts as on screen.
bool OffScreen(const glm::vec2 (&p)[4], glm::ivec2 output) {
    glm::vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
    glm::vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
    return hi.x < 0 || hi.y < 0 || lo.x > static_cast<float>(output.x) || lo.y > static_cast<float>(output.y);
}

// What a sprite quad draws, for a frame trace: an upright picture on its rectangle, or a
// turned one as its two triangles.
void TraceQuad(RenderContext& context, const std::string& sprite, const glm::vec2 (&px)[4], glm::ivec2 exact,
               bool upright, bool mirrorX, bool mirrorY, bool flipX, bool flipY, SDL_Color tint) {
    TracedDraw d;
    d.sprite = sprite;
    d.color = {tint.r, tint.g, tint.b, tint.a};
    d.picture = exact;
    const glm::vec2 lo = glm::min(glm::min(px[0], px[1]), glm::min(px[2], px[3]));
    const glm::vec2 hi = glm::max(glm::max(px[0], px[1]), glm::max(px[2], px[3]));
    d.rect = glm::vec4(lo, hi - lo);
    // The upright record takes the mirrors that already include the transform's. The turned one
    // takes the bare flips, because its corner positions carry the transform's mirroring and would
    // otherwise count it twice.
    if (upright) {
        d.flipX = mirrorX;
        d.flipY = mirrorY;
    } else {
        const float u0 = flipX ? 1.0f : 0.0f, v0 = flipY ? 1.0f : 0.0f;
        const glm::vec2 uv[4] = {{u0, v0}, {1.0f - u0, v0}, {1.0f - u0, 1.0f - v0}, {u0, 1.0f - v0}};
        for (int i = 0; i < 4; ++i) d.vertices.push_back({{px[i].x, px[i].y}, tint, {uv[i].x, uv[i].y}});
        d.indices = {0, 1, 2, 0, 2, 3};
    }
    context.Trace(std::move(d));
}

}  // namespace

// Zero or less counts as unset. An SVG of 200 by 100 pixels is 2 by 1 units, so width 4 alone
// gives a height of 4 * 1 / 2 = 2.
glm::vec2 SpriteRenderer::SizeIn(SpriteCache& sprites) const {
    if (width > 0 && height > 0) return {width, height};
    glm::vec2 natural = sprites.NaturalSize(sprite) / kPixelsPerUnit;
    if (width > 0) return {width, width * natural.y / natural.x};
    if (height > 0) return {height * natural.x / natural.y, height};
    return natural;
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (sprite.empty() || !context.sprites) return;
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec2 size = SizeIn(*context.sprites);
    const glm::ivec2 before = lastPx_;
    DrawQuad(context, sprite, m, size, color, flipX, flipY, &lastPx_);
    // The same test DrawQuad makes, on the size saved before it ran; (0, 0) stands for not drawn
    // yet.
    if (bleedToEdges) Bleed(context, m, size, before == lastPx_ || before == glm::ivec2(0));
}

void SpriteRenderer::Bleed(RenderContext& context, const glm::mat4& m, glm::vec2 size, bool resting) const {
    const Color c = color.Clamped();
    if (!context.sdl || !context.camera || c.a <= 0.0f || flipX || flipY) return;
    // These two entries are the off-diagonal part of the matrix, nonzero for a turn or a shear. A
    // quarter turn is refused too, although its edges stay parallel to the axes.
    if (std::abs(m[0][1]) > 1e-4f || std::abs(m[1][0]) > 1e-4f) return;
    const glm::vec2 h = size * 0.5f;
    // Without a turn two opposite corners fix the rectangle; min and max then put them in order
    // even when the transform mirrors.
    const glm::vec2 a = Renderer::WorldToPixel(context, glm::vec3(m * glm::vec4(-h.x, h.y, 0.0f, 1.0f)));
    const glm::vec2 b = Renderer::WorldToPixel(context, glm::vec3(m * glm::vec4(h.x, -h.y, 0.0f, 1.0f)));
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    // The texture DrawQuad just drew, so the backdrop is not rasterized a second time.
    const bool upright = m[0][0] > 0.0f && m[1][1] > 0.0f;
    // The exact texture is asked for without mirror flags, which matches what DrawQuad used only
    // when neither axis is mirrored.
    SDL_Texture* texture =
        resting && upright ? context.sprites->GetExact(sprite, lastPx_.x, lastPx_.y)
                           : context.sprites->Get(sprite, static_cast<int>(std::ceil(hi.x - lo.x)),
                                                  static_cast<int>(std::ceil(hi.y - lo.y)));
    DrawEdgeBleed(context, sprite, texture, lo, hi, ToSdlColor(c));
}

void SpriteRenderer::DrawQuad(RenderContext& context, const std::string& sprite, const glm::mat4& localToWorld,
                              glm::vec2 size, const Color& color, bool flipX, bool flipY, glm::ivec2* lastPx) {
    if (!context.sdl || !context.sprites || !context.camera || sprite.empty()) return;
    Color c = color.Clamped();
    if (c.a <= 0.0f || Renderer::PixelsPerUnit(context) <= 0.0f) return;

    // Top left, top right, bottom right, bottom left: v runs down the image, y up the world.
    glm::vec2 h = size * 0.5f;
    const glm::vec2 local[4] = {{-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}};
    glm::vec2 px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = Renderer::WorldToPixel(context, glm::vec3(localToWorld * glm::vec4(local[i], 0.0f, 1.0f)));
    // Edge lengths rather than the bounding box: a 100 by 50 sprite turned by 90 degrees still
    // asks for a 100 by 50 picture.
    float wPx = glm::distance(px[0], px[1]);
    float hPx = glm::distance(px[0], px[3]);
    if (wPx < kMinPixels || hPx < kMinPixels || OffScreen(px, context.output)) return;

    SDL_Color tint = ToSdlColor(c);
    // A side of 0.3 pixels rounds to 0 and is raised to 1, so no empty texture is asked for.
    const glm::ivec2 exact = glm::max(glm::ivec2(std::lround(wPx), std::lround(hPx)), glm::ivec2(1));
    const bool upright = AxisAligned(px);
    // A mirroring transform turns the corners round; the texture is mirrored instead.
    const bool mirrorX = flipX != (px[1].x < px[0].x);
    // A flip and a mirroring transform cancel out: with flipY set and corner 3 above corner 0 both
    // sides are true, and the picture is not mirrored.
    const bool mirrorY = flipY != (px[3].y < px[0].y);
    if (context.trace) TraceQuad(context, sprite, px, exact, upright, mirrorX, mirrorY, flipX, flipY, tint);
    if (lastPx && upright) {
        // While a sprite grows from 100 to 101 to 102 pixels each draw differs from the last and
        // uses a bucket texture; the first draw that repeats 102 switches to the exact one. A
        // first draw counts as resting, so a still sprite is exact at once.
        const bool resting = *lastPx == exact || *lastPx == glm::ivec2(0);
        *lastPx = exact;
        if (resting) {
            SDL_Texture* texture = context.sprites->GetExact(sprite, exact.x, exact.y, mirrorX, mirrorY);
            if (!texture) return;
            // The midpoint of the diagonal keeps the picture centred where the quad is, although
            // its sides were rounded.
            const glm::vec2 centre = (px[0] + px[2]) * 0.5f;
            CopyUnscaled(context.sdl, texture, SDL_Rect{0, 0, exact.x, exact.y}, centre - glm::vec2(exact) * 0.5f,
                         tint);
            return;
        }
    }
    // Rounded up, so the size asked for is not below the size drawn.
    SDL_Texture* texture =
        context.sprites->Get(sprite, static_cast<int>(std::ceil(wPx)), static_cast<int>(std::ceil(hPx)));
    if (!texture) return;

    float u0 = flipX ? 1.0f : 0.0f, v0 = flipY ? 1.0f : 0.0f;
    float u1 = 1.0f - u0, v1 = 1.0f - v0;
    const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{px[i].x, px[i].y}, tint, {uv[i].x, uv[i].y}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // The blend mode is state of the texture, which the cache hands out again, so it is put back
    // to plain blending after the draw.
    SDL_SetTextureBlendMode(texture, BlendFor(texture, tint));
    SDL_RenderGeometry(context.sdl, texture, vertices, 4, kIndices, 6);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
