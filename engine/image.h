#pragma once

#include <string>

#include "engine/graphic.h"

namespace engine {

// A picture (an SVG under assets/sprites/, rasterized at the size it is drawn) or, without
// one, a plain rectangle in its colour. preserveAspect fits the picture inside the
// rectangle without stretching; fillAmount below 1 shows only that much of it from the
// left (bars). bleedToEdges carries the picture's edges out to the screen's edges (see
// DrawEdgeBleed): a background drawn at its design size then covers any screen shape.
class Image : public Graphic {
public:
    std::string sprite;
    bool preserveAspect = false;
    float fillAmount = 1.0f;
    bool bleedToEdges = false;

    void DrawGraphic(const UiDrawContext& context) override;

private:
    glm::ivec2 lastPx_{0};  // drawn size of the last draw: a resting image gets an exact texture
    glm::vec2 lastAt_{0.0f};  // and where: a backdrop at rest keeps only what shows
    void Bleed(const UiDrawContext& context, const Rect& drawn, SDL_Texture* texture) const;
    bool DrawShownPart(const UiDrawContext& context, const Rect& drawn, glm::ivec2 size);
};

}  // namespace engine
