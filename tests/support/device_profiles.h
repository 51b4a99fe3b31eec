#pragma once

#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace harness {

// A real screen a child plays on: its pixels (landscape) and its diagonal, and the touch
// figures a three-to-six-year-old needs on it.
//
// The figures: on a tablet every target is at least 15 mm on its smaller side with 4 mm to
// its nearest neighbour. A phone cannot give that and still show a scene, so it asks 9 mm,
// and the gap shrinks in the same ratio (4 mm x 9/15 = 2.4 mm). Corner controls keep 8 mm
// from every edge on every device: the strip the system's edge gestures take does not shrink
// with the screen.
struct DeviceProfile {
    const char* name;
    glm::ivec2 pixels;
    float diagonalInches;
    float minTargetMm;
    float minGapMm;

    float dpi() const { return std::hypot(float(pixels.x), float(pixels.y)) / diagonalInches; }
    float MillimetresPerPixel() const { return 25.4f / dpi(); }
    glm::vec2 ScreenMillimetres() const { return glm::vec2(pixels) * MillimetresPerPixel(); }
    // One 1080th of the screen height: a design unit where the canvas matches the height.
    float MillimetresPerDesignUnit() const { return ScreenMillimetres().y / 1080.0f; }
};

inline constexpr float kCornerInsetMm = 8.0f;

inline const std::array<DeviceProfile, 3> kDeviceProfiles{{
    {"Tablet10in16x10", {1920, 1200}, 10.1f, 15.0f, 4.0f},
    {"Tablet8in4x3", {2048, 1536}, 8.0f, 15.0f, 4.0f},
    {"Phone6in", {2532, 1170}, 6.1f, 9.0f, 2.4f},
}};

}  // namespace harness
