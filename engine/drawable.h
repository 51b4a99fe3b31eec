#pragma once

#include "engine/component.h"

namespace engine {

struct RenderContext;

// Anything drawn in world space (sprites, particles, ropes). The renderer draws every
// active, enabled drawable by sortingOrder, ties broken by creation order, under the
// canvases; overUi ones come after the canvases (a part a finger carries over a tray), in
// the same order, unless an opaque full-screen canvas hides the world.
class Drawable : public Component {
public:
    int sortingOrder = 0;
    bool overUi = false;
    virtual void Draw(RenderContext& context) = 0;
};

}  // namespace engine
