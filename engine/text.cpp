/*
 * Renders a string into one white texture with SDL_ttf and draws it tinted inside the element's
 * rectangle. DrawGraphic turns canvas units into pixels, settles the font size, has Render bring
 * cache_ up to date and places the result by its anchor. Render makes a new texture only when part
 * of its key changes, so moving or recolouring the text reuses the old one.
 */
#include "engine/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/event_system.h"
#include "engine/font_cache.h"
#include "engine/render_context.h"
#include "engine/world.h"

namespace engine {

namespace {
// Column and Row rely on TextAnchor listing its values row by row: MiddleRight is 5, so column 5 %
// 3 = 2 and row 5 / 3 = 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower
}  // namespace

Text::~Text() { Release(); }

void Text::OnDestroy() { Release(); }

// Resetting the cache makes a second call harmless, as when the destructor follows OnDestroy.
void Text::Release() {
    if (cache_.texture) SDL_DestroyTexture(cache_.texture);
    cache_ = Cache{};
}

bool Text::Render(const UiDrawContext& context, int pixelSize, int wrapPx) {
    SDL_Renderer* sdl = context.render->sdl;
    const int align = Column(alignment);
    if (cache_.valid && cache_.renderer == sdl && cache_.text == text && cache_.font == font &&
        cache_.pixelSize == pixelSize && cache_.wrapPx == wrapPx && cache_.align == align)
        return cache_.texture != nullptr;
    // A texture of another renderer went with it (or will): forget it, never free it here.
    if (cache_.renderer != sdl) cache_.texture = nullptr;
    Release();
    // The key is stored after Release, which clears it, and before anything can fail. A failed
    // render is thus remembered and not tried again each frame until the key changes.
    cache_.valid = true;
    cache_.renderer = sdl;
    cache_.text = text;
    cache_.font = font;
    cache_.pixelSize = pixelSize;
    cache_.wrapPx = wrapPx;
    cache_.align = align;

    TTF_Font* f = world().eventSystem().fonts().Get(font, pixelSize);
    if (!f) return false;
    // The alignment is state of the font object, so it is set before each render.
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                            : TTF_WRAPPED_ALIGN_RIGHT);
    // White glyphs; the colour is applied when drawn, so a colour tween costs no re-render.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPx));
    if (!surface) return false;
    cache_.texture = SDL_CreateTextureFromSurface(sdl, surface);
    cache_.size = {surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!cache_.texture) cache_.size = glm::ivec2(0);
    return cache_.texture != nullptr;
}

int Text::FittedPixelSize(int pixelSize, int widthPx) {
    // Glyph widths do not scale exactly with the size: step down until the line fits.
    for (int tries = 0; tries < 4 && pixelSize > 1; ++tries) {
        TTF_Font* f = world().eventSystem().fonts().Get(font, pixelSize);
        int w = 0, h = 0;
        if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0 || w <= widthPx) break;
        // Scales by the overshoot: size 40 measuring 220 pixels for a width of 200 becomes 40 *
        // 200 / 220 = 36, and is then measured again.
        pixelSize = std::max(1, std::min(pixelSize - 1, pixelSize * widthPx / w));
    }
    return pixelSize;
}

void Text::DrawGraphic(const UiDrawContext& context) {
    if (!context.render || !context.render->sdl || text.empty()) return;
    // The lengths of the matrix columns are the pixels per canvas unit along each axis, whatever
    // the rotation.
    const glm::vec2 perUnit(glm::length(glm::vec2(context.toScreen[0])), glm::length(glm::vec2(context.toScreen[1])));
    if (perUnit.x <= 0.0f || perUnit.y <= 0.0f) return;
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * perUnit.y)));
    if (shrinkToFit)
        pixelSize =
            FittedPixelSize(pixelSize, std::max(1, static_cast<int>(std::abs(context.rect.size.x) * perUnit.x)));
    // A wrap width of 0 makes SDL_ttf break only at newlines.
    const int wrapPx = wrap ? std::max(1, static_cast<int>(std::lround(std::abs(context.rect.size.x) * perUnit.x))) : 0;
    if (!Render(context, pixelSize, wrapPx)) return;

    const Rect& r = context.rect;
    // Back to canvas units, so that one texel covers about one screen pixel.
    const glm::vec2 size = glm::vec2(cache_.size) / perUnit;
    const int col = Column(alignment), row = Row(alignment);
    glm::vec2 at;
    at.x = col == 0 ? r.min.x : col == 1 ? r.center().x - size.x * 0.5f : r.max().x - size.x;
    // y runs upwards and a Rect starts at its lower left corner, so the upper row subtracts the
    // text's height from the top.
    at.y = row == 0 ? r.max().y - size.y : row == 1 ? r.center().y - size.y * 0.5f : r.min.y;
    DrawQuad(context, Rect{at, size}, cache_.texture, DrawColor(context));
}

}  // namespace engine
