#pragma once

#include "engine/component.h"

namespace engine {

struct RenderContext;

// Anything drawn in world space (sprites, particles, ropes). The renderer draws every
// active, enabled drawable by sortingOrder, ties broken by creation order.
class Drawable : public Component {
public:
    int sortingOrder = 0;
    virtual void Draw(RenderContext& context) = 0;
};

}  // namespace engine
