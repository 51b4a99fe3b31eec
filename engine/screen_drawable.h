#pragma once

#include "engine/component.h"

namespace engine {

struct RenderContext;

// Drawn in screen space after every world drawable (UI canvases), by sortingOrder.
class ScreenDrawable : public Component {
public:
    int sortingOrder = 0;
    virtual void Draw(RenderContext& context) = 0;
};

}  // namespace engine
