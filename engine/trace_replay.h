#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/render_context.h"
#include "engine/sprite_cache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Log;

// Draws recorded frames (Renderer::SetTrace) again with a plain loop of SDL calls, every
// picture rasterized beforehand at exactly the size it lands at: the ideal that frames of
// the game are measured against, and a check that the record holds all a frame drew.
class TraceReplay {
public:
    struct Frame {
        std::vector<TracedDraw> draws;
        Color background = Color::Black();
    };

    TraceReplay(SDL_Renderer* sdl, Log& log, const std::string& assetRoot, std::uint32_t textureFormat,
                std::vector<Frame> frames);

    // Clears to the frame's background and draws its records in order; does not present.
    void Draw(std::size_t frame = 0);
    std::size_t frames() const { return frames_.size(); }
    // Records over all frames.
    std::size_t draws() const;
    const std::vector<TracedDraw>& records(std::size_t frame = 0) const { return frames_.at(frame).draws; }
    SDL_Renderer* sdl() const { return sdl_; }

private:
    SDL_Texture* Picture(const TracedDraw& d);
    void DrawOne(const TracedDraw& d, SDL_Texture* texture);

    SDL_Renderer* sdl_;
    SpriteCache sprites_;
    std::vector<Frame> frames_;
    std::vector<std::vector<SDL_Texture*>> textures_;  // per frame, per record
};

}  // namespace engine
