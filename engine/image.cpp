#include "engine/image.h"

#include <algorithm>
#include <cmath>

#include "engine/edge_bleed.h"
#include "engine/render_context.h"
#include "engine/sdl_color.h"
#include "engine/sprite_cache.h"
#include "engine/texture_copy.h"

namespace engine {

namespace {

// Texels kept past the screen's edge on a side cut off, so a renderer that places or
// filters the picture's edge a little otherwise still finds picture there.
constexpr int kShownMargin = 2;
// DrawEdgeBleed draws no band thinner than this.
constexpr float kThinnestBand = 0.5f;

}  // namespace

void Image::DrawGraphic(const UiDrawContext& context) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    Rect r = context.rect;
    SDL_Texture* texture = nullptr;
    if (!sprite.empty()) {
        SpriteCache* sprites = context.render ? context.render->sprites : nullptr;
        if (!sprites) return;
        if (preserveAspect) {
            const glm::vec2 natural = sprites->NaturalSize(sprite);
            if (natural.x > 0.0f && natural.y > 0.0f && r.size.x != 0.0f && r.size.y != 0.0f) {
                const float k = std::min(std::abs(r.size.x) / natural.x, std::abs(r.size.y) / natural.y);
                const glm::vec2 fitted = natural * k;
                r = Rect{r.center() - fitted * 0.5f, fitted};
            }
        }
        const glm::mat3& m = context.toScreen;
        const glm::vec2 perUnit(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
        const glm::vec2 px = glm::abs(r.size) * perUnit;
        const glm::ivec2 size = glm::max(glm::ivec2(std::lround(px.x), std::lround(px.y)), glm::ivec2(1));
        // Upright on screen (canvas y runs up, the screen's down), not turned or mirrored.
        constexpr float kSlack = 1e-4f;
        const bool upright = std::abs(m[0][1]) < kSlack && std::abs(m[1][0]) < kSlack && m[0][0] > 0.0f &&
                             m[1][1] < 0.0f && r.size.x > 0.0f && r.size.y > 0.0f;
        const bool firstDraw = lastPx_ == glm::ivec2(0);
        const bool resting = lastPx_ == size || firstDraw;
        lastPx_ = size;
        // A moving backdrop would need a new part every frame: it is drawn whole until it rests.
        const glm::vec2 at = RectTransform::Apply(m, r.min);
        const bool still = resting && (at == lastAt_ || firstDraw);
        lastAt_ = at;
        if (bleedToEdges && upright && still && fill >= 1.0f && DrawShownPart(context, r, size)) return;
        texture = upright && resting ? sprites->GetExact(sprite, size.x, size.y) : sprites->Get(sprite, size.x, size.y);
    }
    Rect part = r;
    part.size.x *= fill;
    DrawQuad(context, part, texture, DrawColor(context), glm::vec2(0.0f), glm::vec2(fill, 1.0f), sprite);
    if (bleedToEdges && texture && fill >= 1.0f) Bleed(context, part, texture);
}

// A backdrop larger than the screen (laid out for every screen shape) at rest is made, kept
// on disk and read back with only the part that shows, drawn where that part of the whole
// picture lands, so every pixel is the whole picture's. Only while it covers the screen: on
// a screen it does not cover, the edge bands sample its borders. False: draw it whole.
bool Image::DrawShownPart(const UiDrawContext& context, const Rect& drawn, glm::ivec2 size) {
    RenderContext& render = *context.render;
    const glm::vec2 topLeft = RectTransform::Apply(context.toScreen, {drawn.min.x, drawn.max().y});
    const glm::vec2 bottomRight = RectTransform::Apply(context.toScreen, {drawn.max().x, drawn.min.y});
    const glm::vec2 onScreen = bottomRight - topLeft;
    const glm::vec2 whole(size);
    // Where an unscaled copy of the whole picture lands (as DrawQuad places it).
    const glm::vec2 at = topLeft + (onScreen - whole) * 0.5f;
    const glm::vec2 out(render.output);
    const bool covers = topLeft.x < kThinnestBand && topLeft.y < kThinnestBand &&
                        bottomRight.x > out.x - kThinnestBand && bottomRight.y > out.y - kThinnestBand;
    const bool unscaled = glm::all(glm::lessThanEqual(glm::abs(onScreen - whole), glm::vec2(1.0f)));
    if (!covers || !unscaled || !render.sdl) return false;
    const glm::ivec2 from = glm::max(glm::ivec2(-at) - kShownMargin, glm::ivec2(0));
    const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil(out - at)) + kShownMargin, size);
    if (from == glm::ivec2(0) && to == size) return false;  // all of it shows
    const Color c = DrawColor(context);
    if (c.a <= 0.0f) return true;
    const SDL_Color col = ToSdlColor(c);
    SDL_Texture* texture = render.sprites->GetExactPart(sprite, size.x, size.y, glm::ivec4(from, to - from));
    if (!texture) return false;
    if (render.trace) {
        // Traced as the whole picture: the same pixels land on the screen.
        TracedDraw d;
        d.sprite = sprite;
        d.rect = glm::vec4(topLeft, onScreen);
        d.color = {col.r, col.g, col.b, col.a};
        render.Trace(std::move(d));
    }
    // Whole pixels added to the whole picture's place: exact in floats, so it rounds alike.
    CopyUnscaled(render.sdl, texture, SDL_Rect{0, 0, to.x - from.x, to.y - from.y}, at + glm::vec2(from), col);
    return true;
}

void Image::Bleed(const UiDrawContext& context, const Rect& drawn, SDL_Texture* texture) const {
    const glm::mat3& m = context.toScreen;
    if (std::abs(m[0][1]) > 1e-4f || std::abs(m[1][0]) > 1e-4f) return;  // turned: no edges to carry
    const glm::vec2 a = RectTransform::Apply(m, drawn.min), b = RectTransform::Apply(m, drawn.max());
    const Color c = DrawColor(context);
    if (c.a <= 0.0f) return;
    DrawEdgeBleed(*context.render, sprite, texture, glm::min(a, b), glm::max(a, b), ToSdlColor(c));
}

}  // namespace engine
