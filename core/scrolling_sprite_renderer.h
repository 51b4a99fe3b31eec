#pragma once

#include <SDL2/SDL_pixels.h>
#include <glm/glm.hpp>

#include "engine/sprite_renderer.h"

// A sprite whose picture can slide inside its own frame and wrap round, like a tiled
// texture with an offset: an endless sky or road behind a scene. textureOffset is in
// picture widths and heights; x grows to the right, y upwards.
class ScrollingSpriteRenderer : public engine::SpriteRenderer {
public:
    glm::vec2 textureOffset{0.0f};

    void Draw(engine::RenderContext& context) override;

    // One stretch of the frame and the part of the picture that lands on it, both 0..1.
    struct Span {
        float from, to;  // along the frame
        float uFrom, uTo;  // along the picture
    };
    // The frame split where the wrapped picture starts again: one span, or two.
    static int Split(float offset, Span (&out)[2]);
    // The same in whole pixels of a side of n: where each stretch lands, where it starts
    // in the picture, and how long it is.
    struct PixelSpan {
        int at, from, length;
    };
    static int SplitPixels(float offset, int n, PixelSpan (&out)[2]);

private:
    glm::ivec2 restPx_{0};  // drawn size of the last draw: at rest it gets an exact texture
    void DrawUpright(engine::RenderContext& context, glm::vec2 topLeft, glm::ivec2 exact, SDL_Color tint);
};
