#pragma once

#include <string>

#include "engine/color.h"
#include "engine/drawable.h"

namespace engine {

// Draws one SVG sprite centred on its object, one world unit per 100 source pixels at
// the reference height. Sorted by sortingOrder, then by creation.
class SpriteRenderer : public Drawable {
public:
    // Path under assets/sprites/, e.g. "engine/star.svg"; empty draws nothing.
    std::string sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // Size in world units; zero takes the SVG's own size at 100 px per unit.
    float width = 0.0f;
    float height = 0.0f;

    void Draw(RenderContext& context) override;
};

}  // namespace engine
