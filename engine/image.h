#pragma once

#include <string>

#include "engine/graphic.h"

namespace engine {

// A picture (an SVG under assets/sprites/, rasterized at the size it is drawn) or, without
// one, a plain rectangle in its colour. preserveAspect fits the picture inside the
// rectangle without stretching; fillAmount below 1 shows only that much of it from the
// left (bars).
class Image : public Graphic {
public:
    std::string sprite;
    bool preserveAspect = false;
    float fillAmount = 1.0f;

    void DrawGraphic(const UiDrawContext& context) override;

private:
    glm::ivec2 lastPx_{0};  // drawn size of the last draw: a resting image gets an exact texture
};

}  // namespace engine
