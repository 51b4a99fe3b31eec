#pragma once

#include <glm/glm.hpp>

namespace engine {

class World;

// The screen as a hand meets it: its size in pixels and its density. Layouts ask it for
// lengths a finger can feel (a button's size, a distance from the edge) in millimetres.
struct PhysicalSize {
    static constexpr float kMillimetresPerInch = 25.4f;

    float dpi = 160.0f;
    glm::vec2 screenPx{0.0f};

    // The world's screen at the event system's density (the display's, else a default).
    static PhysicalSize Of(const World& world);

    float PixelsPerMillimetre() const;
    float MillimetresToPixels(float mm) const { return mm * PixelsPerMillimetre(); }
    float PixelsToMillimetres(float px) const { return px / PixelsPerMillimetre(); }
    glm::vec2 ScreenMillimetres() const { return screenPx / PixelsPerMillimetre(); }
    // A length on the glass in the units of a canvas drawn at pixelsPerUnit.
    float MillimetresToUnits(float mm, float pixelsPerUnit) const;
};

}  // namespace engine
