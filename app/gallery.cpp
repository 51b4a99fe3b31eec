/*
 * Draws the SVG files under a root folder onto one large picture and saves it as a PNG. Sprites
 * lists them in a fixed order, and Write needs that list first, because the number of sprites
 * decides the size of the drawing surface. Each cell is then filled in turn: its shade, the
 * picture, the name below. Finding no sprites, having no renderer or failing to save is logged and
 * ends in false.
 */
#include "app/gallery.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/font_cache.h"
#include "engine/headless_backend.h"
#include "engine/log.h"
#include "engine/png_file.h"
#include "engine/sprite_cache.h"

namespace app {

namespace {

constexpr SDL_Color kInk{0x2B, 0x2B, 0x3A, 0xFF};
constexpr SDL_Color kCellShade{0xE8, 0xEE, 0xF4, 0xFF};
constexpr int kLabelFontSize = 13;

void DrawLabel(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Rect area) {
    // Without a font the sheet is still drawn, only without names.
    if (!font) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), kInk);
    if (!s) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    // Long paths keep their end, where the file name is.
    int w = std::min(s->w, area.w);
    // Cuts from the left: a 200 pixel label in a 176 pixel area loses its first 24 pixels.
    SDL_Rect src{s->w - w, 0, w, s->h};
    SDL_Rect dst{area.x + (area.w - w) / 2, area.y, w, s->h};
    SDL_RenderCopy(r, t, &src, &dst);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
}

}  // namespace

Gallery::Gallery(engine::Log& log, std::filesystem::path assetRoot)
    : log_(log),
      root_(assetRoot.empty() ? std::filesystem::path(engine::SpriteCache::DefaultAssetRoot()) : assetRoot) {}

std::vector<std::string> Gallery::Sprites() const {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code forms keep the walk from throwing: a missing root gives an empty list, and a
    // failed step ends the walk with what was found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // A damaged entry (a link loop, a file it may not look at) is left out, not fatal.
        std::error_code entry;
        if (!it->is_regular_file(entry) || it->path().extension() != ".svg") continue;
        const auto relative = std::filesystem::relative(it->path(), root_, entry);
        // Forward slashes on every platform; the same string is the label and the name the sprite
        // cache is asked for.
        if (!entry) out.push_back(relative.generic_string());
    }
    // Directory order is unspecified, so sorting keeps a sprite's place the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

bool Gallery::Write(const std::string& pngPath) {
    const auto sprites = Sprites();
    if (sprites.empty()) {
        log_.Info("Gallery: no sprites under ", root_.string());
        return false;
    }
    // Rounds up so that a part-filled row counts: 23 sprites give (23 + 9) / 10 = 3 rows.
    const int rows = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
    const int cellH = kCell + kLabel;
    // Each cell brings one margin and the last one closes the far edge: 10 columns are 10 * 190 +
    // 10 = 1910 pixels wide, 3 rows 3 * 212 + 10 = 646 high.
    engine::HeadlessBackend backend({kColumns * (kCell + kMargin) + kMargin, rows * (cellH + kMargin) + kMargin});
    SDL_Renderer* r = backend.sdl();
    if (!r) {
        log_.Info("Gallery: no software renderer");
        return false;
    }
    // Declared after the backend, so the cache is destroyed before the renderer it works with.
    engine::SpriteCache cache(r, log_, root_.string());
    engine::FontCache fonts(log_);
    TTF_Font* font = fonts.Get(engine::FontCache::DefaultFontPath(), kLabelFontSize);

    SDL_SetRenderDrawColor(r, 0xFF, 0xFF, 0xFF, 0xFF);
    SDL_RenderClear(r);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        SDL_Rect cell{kMargin + col * (kCell + kMargin), kMargin + row * (cellH + kMargin), kCell, cellH};
        SDL_SetRenderDrawColor(r, kCellShade.r, kCellShade.g, kCellShade.b, kCellShade.a);
        SDL_RenderFillRect(r, &cell);
        glm::vec2 size = cache.NaturalSize(sprites[i]);
        // The smaller ratio fits both sides and keeps the proportions: 320x80 scales by 0.5 to
        // 160x40, and a small 40x20 grows to 160x80. The floor of 1 avoids dividing by zero for a
        // sprite without a size.
        float fit = std::min(static_cast<float>(kCell - 2 * kMargin) / std::max(size.x, 1.0f),
                             static_cast<float>(kCell - 2 * kMargin) / std::max(size.y, 1.0f));
        // A very thin sprite would round down to nothing, so each side keeps at least one pixel.
        int w = std::max(1, static_cast<int>(size.x * fit)), h = std::max(1, static_cast<int>(size.y * fit));
        SDL_Rect dst{cell.x + (kCell - w) / 2, cell.y + (kCell - h) / 2, w, h};
        SDL_RenderCopy(r, cache.Get(sprites[i], w, h), nullptr, &dst);
        DrawLabel(r, font, sprites[i], {cell.x + 2, cell.y + kCell, kCell - 4, kLabel});
    }
    SDL_Surface* shot = backend.surface();
    std::string why;
    if (!engine::PngFile::Write(shot, pngPath, why)) {
        log_.Info("Gallery: could not write ", pngPath, ": ", why);
        return false;
    }
    log_.Info("Gallery: ", sprites.size(), " sprites written to ", pngPath);
    return true;
}

}  // namespace app
