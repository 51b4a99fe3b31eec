#pragma once

#include "engine/component.h"

namespace engine {

// Clips the children of its element to the element's rectangle, for drawing and for ray
// casts (a scroll view's viewport). The clip is the rectangle's axis-aligned bounding box.
class RectMask2D : public Component {};

}  // namespace engine
