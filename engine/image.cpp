#include "engine/image.h"

#include <algorithm>
#include <cmath>

#include "engine/edge_bleed.h"
#include "engine/render_context.h"
#include "engine/sdl_color.h"
#include "engine/sprite_cache.h"

namespace engine {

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
        const bool resting = lastPx_ == size || lastPx_ == glm::ivec2(0);
        lastPx_ = size;
        texture = upright && resting ? sprites->GetExact(sprite, size.x, size.y) : sprites->Get(sprite, size.x, size.y);
    }
    Rect part = r;
    part.size.x *= fill;
    DrawQuad(context, part, texture, DrawColor(context), glm::vec2(0.0f), glm::vec2(fill, 1.0f), sprite);
    if (bleedToEdges && texture && fill >= 1.0f) Bleed(context, part, texture);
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
