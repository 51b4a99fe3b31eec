#include "engine/physical_size.h"

#include <algorithm>

#include "engine/event_system.h"
#include "engine/world.h"

namespace engine {

PhysicalSize PhysicalSize::Of(const World& world) {
    PhysicalSize p;
    p.dpi = world.eventSystem().screenDpi;
    p.screenPx = glm::vec2(world.screenSize());
    return p;
}

float PhysicalSize::PixelsPerMillimetre() const {
    // A display that tells nonsense gets the usual phone density rather than a division by zero.
    const float d = dpi > 0.0f ? dpi : EventSystem::kDefaultDpi;
    return d / kMillimetresPerInch;
}

float PhysicalSize::MillimetresToUnits(float mm, float pixelsPerUnit) const {
    return MillimetresToPixels(mm) / std::max(pixelsPerUnit, 1e-6f);
}

}  // namespace engine
