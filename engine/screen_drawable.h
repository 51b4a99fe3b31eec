#pragma once

#include "engine/component.h"

namespace engine {

struct RenderContext;

// Drawn in screen space after every world drawable (UI canvases), by sortingOrder.
class ScreenDrawable : public Component {
public:
    int sortingOrder = 0;
    virtual void Draw(RenderContext& context) = 0;
    // True when this draws opaquely over the whole output: nothing drawn before it shows,
    // so the renderer skips the world and the screen drawables below it.
    virtual bool HidesWhatIsBehind(const RenderContext&) const { return false; }
};

}  // namespace engine
