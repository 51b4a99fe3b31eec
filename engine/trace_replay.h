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

// Draws a recorded frame (Renderer::SetTrace) again with a plain loop of SDL calls, every
// picture rasterized beforehand at exactly the size it lands at: the ideal that a frame of
// the game is measured against, and a check that the record holds all the frame drew.
class TraceReplay {
public:
    TraceReplay(SDL_Renderer* sdl, Log& log, const std::string& assetRoot, std::uint32_t textureFormat,
                std::vector<TracedDraw> draws, Color background);

    // Clears to the background and draws every record in order; does not present.
    void Draw();
    std::size_t draws() const { return draws_.size(); }
    SDL_Renderer* sdl() const { return sdl_; }

private:
    SDL_Texture* Picture(const TracedDraw& d);
    void DrawOne(const TracedDraw& d, SDL_Texture* texture);

    SDL_Renderer* sdl_;
    SpriteCache sprites_;
    std::vector<TracedDraw> draws_;
    std::vector<SDL_Texture*> textures_;
    Color background_;
};

}  // namespace engine
