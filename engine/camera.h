#pragma once

#include <glm/glm.hpp>

#include "engine/color.h"
#include "engine/component.h"

namespace engine {

// A ray from the camera into the scene, in world units.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// Orthographic camera: orthographicSize is half the view height in world units on a screen
// at least as wide as designAspect. A narrower screen (4:3, square) sees more height
// instead, so the design's width always fits: the design area of 2 * orthographicSize
// high by that times designAspect wide is always fully visible, and a wider screen sees
// more at the sides. designAspect 0 fits the height on every screen. The first camera to
// wake becomes the world's main camera. It sits at z = -10 looking towards +z.
class Camera : public Component {
public:
    static constexpr float kDefaultSize = 5.0f;
    static constexpr float kDefaultZ = -10.0f;

    static constexpr float kDesignAspect = 16.0f / 9.0f;

    float orthographicSize = kDefaultSize;
    float designAspect = kDesignAspect;
    Color backgroundColor = Color::Hex(0x7EC8F0);

    void Awake() override;
    void OnDestroy() override;

    // Screen pixels (origin top left) to a world point on the z = 0 plane... and back.
    glm::vec3 ScreenToWorldPoint(const glm::vec2& screen) const;
    glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // World units visible horizontally and vertically.
    glm::vec2 viewSize() const;
    // Half the visible height in world units on this screen (the world's if omitted).
    float HalfHeightOn(glm::vec2 screenPx) const;
    float halfHeight() const;
    // World units per screen pixel.
    float unitsPerPixel() const;
};

}  // namespace engine
