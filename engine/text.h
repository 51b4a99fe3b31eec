#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/graphic.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line or paragraph of text in a TrueType font (DejaVu Sans Bold unless `font` names a
// .ttf file), fontSize in canvas units, placed in its rectangle by alignment and wrapped at
// its width when wrap is on. The rendered texture is kept until the text, font, size or
// screen scale changes. A font that will not load is logged once and its text not drawn.
// shrinkToFit makes a line that would not fit the rectangle's width smaller until it does
// (for a one-line caption, with wrap off).
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    std::string font;
    bool wrap = true;
    bool shrinkToFit = false;

    ~Text() override;
    void OnDestroy() override;
    void DrawGraphic(const UiDrawContext& context) override;

    // Pixel size of the texture drawn last (zero when nothing was drawn).
    glm::ivec2 renderedSize() const { return cache_.size; }

private:
    bool Render(const UiDrawContext& context, int pixelSize, int wrapPx);
    int FittedPixelSize(int pixelSize, int widthPx);
    void Release();

    struct Cache {
        std::string text;
        std::string font;
        int pixelSize = 0;
        int wrapPx = 0;
        int align = 0;
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0};
        bool valid = false;  // the key above was rendered (texture may be null: nothing to draw)
    } cache_;
};

}  // namespace engine
