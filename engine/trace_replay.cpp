/*
 * Rebuilds recorded frames as direct SDL draws. The constructor resolves a texture for each
 * record, so that Draw has only to set state and issue calls. textures_ runs parallel to frames_
 * and its draws, index for index, and both stay unchanged afterwards. Draw clears the target and
 * passes each record with its texture to DrawOne, which handles geometry, solid rectangles and
 * pictures.
 */
#include "engine/trace_replay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <SDL2/SDL.h>

#include "engine/sdl_color.h"

namespace engine {

namespace {

// Every picture of every frame is kept, whatever the game's own budget: an eviction would
// leave the textures held below dangling. Half of what a size holds, so that sums of sizes
// cannot wrap, also where a size is 32 bits (the browser build).
constexpr std::size_t kReplayBudget = std::numeric_limits<std::size_t>::max() / 2;

// At least one pixel each way, so a tiny sprite still gets a valid size: (0.3, 12.6) becomes (1,
// 13).
glm::ivec2 Rounded(glm::vec2 v) { return glm::max(glm::ivec2(std::lround(v.x), std::lround(v.y)), glm::ivec2(1)); }

}  // namespace

TraceReplay::TraceReplay(SDL_Renderer* sdl, Log& log, const std::string& assetRoot, std::uint32_t textureFormat,
                         std::vector<Frame> frames)
    : sdl_(sdl), sprites_(sdl, log, assetRoot), frames_(std::move(frames)) {
    sprites_.SetTextureFormat(textureFormat);
    // Must come before the loop below, which keeps raw pointers to cached textures.
    sprites_.SetBudgetBytes(kReplayBudget);
    for (const Frame& f : frames_) {
        std::vector<SDL_Texture*>& textures = textures_.emplace_back();
        textures.reserve(f.draws.size());
        for (const TracedDraw& d : f.draws) textures.push_back(Picture(d));
    }
}

std::size_t TraceReplay::draws() const {
    std::size_t n = 0;
    for (const Frame& f : frames_) n += f.draws.size();
    return n;
}

SDL_Texture* TraceReplay::Picture(const TracedDraw& d) {
    // A record without a sprite name brings its own texture, or null for a plain fill. Only the
    // pointer is kept, so that texture has to outlive the replay.
    if (d.sprite.empty()) return d.texture;
    glm::ivec2 size = d.picture;
    if (size.x <= 0 || size.y <= 0) {
        const glm::vec2 part = glm::abs(glm::vec2(d.source.z - d.source.x, d.source.w - d.source.y));
        // The rectangle shows only the source part, so the whole picture is larger: 50 pixels
        // showing 0.25 to 0.75 need a picture 100 wide. The lower bound avoids dividing by zero.
        size = Rounded(glm::vec2(d.rect.z, d.rect.w) / glm::max(part, glm::vec2(1e-6f)));
    }
    return sprites_.GetExact(d.sprite, size.x, size.y, d.flipX, d.flipY);
}

void TraceReplay::Draw(std::size_t frame) {
    if (frame >= frames_.size()) return;
    const Frame& f = frames_[frame];
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, ColorByte(f.background.r), ColorByte(f.background.g), ColorByte(f.background.b),
                           255);
    SDL_RenderClear(sdl_);
    for (std::size_t i = 0; i < f.draws.size(); ++i) DrawOne(f.draws[i], textures_[frame][i]);
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void TraceReplay::DrawOne(const TracedDraw& d, SDL_Texture* t) {
    SDL_RenderSetClipRect(sdl_, d.clip ? &*d.clip : nullptr);
    if (!d.vertices.empty()) {
        if (t) {
            // The vertices carry their own colours, and an earlier picture draw may have left its
            // tint on this texture.
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
        } else {
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(sdl_, t, d.vertices.data(), static_cast<int>(d.vertices.size()), d.indices.data(),
                           static_cast<int>(d.indices.size()));
        return;
    }
    // Whole-pixel sizes match the rasterized picture; the position keeps its fraction.
    const SDL_FRect dst{d.rect.x, d.rect.y, std::round(d.rect.z), std::round(d.rect.w)};
    if (!t) {
        SDL_SetRenderDrawColor(sdl_, d.color.r, d.color.g, d.color.b, d.color.a);
        SDL_SetRenderDrawBlendMode(sdl_, d.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRectF(sdl_, &dst);
        return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    const glm::vec2 size(w, h);
    const glm::ivec2 a(glm::round(glm::vec2(d.source.x, d.source.y) * size));
    const glm::ivec2 b(glm::round(glm::vec2(d.source.z, d.source.w) * size));
    // A flipped source has its ends swapped. The flip is already in the picture, so the ends are
    // only put in order: 0.75 to 0.25 of 100 pixels gives x 25, width 50.
    const SDL_Rect src{std::min(a.x, b.x), std::min(a.y, b.y), std::max(1, std::abs(b.x - a.x)),
                       std::max(1, std::abs(b.y - a.y))};
    SDL_SetTextureColorMod(t, d.color.r, d.color.g, d.color.b);
    SDL_SetTextureAlphaMod(t, d.color.a);
    SDL_RenderCopyF(sdl_, t, &src, &dst);
}

}  // namespace engine
