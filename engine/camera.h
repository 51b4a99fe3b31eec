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

// Orthographic camera: orthographicSize is half the view height in world units. The
// first camera to wake becomes the world's main camera. It sits at z = -10 looking
// towards +z.
class Camera : public Component {
public:
    static constexpr float kDefaultSize = 5.0f;
    static constexpr float kDefaultZ = -10.0f;

    float orthographicSize = kDefaultSize;
    Color backgroundColor = Color::Hex(0x7EC8F0);

    void Awake() override;
    void OnDestroy() override;

    // Screen pixels (origin top left) to a world point on the z = 0 plane... and back.
    glm::vec3 ScreenToWorldPoint(const glm::vec2& screen) const;
    glm::vec2 WorldToScreenPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // World units visible horizontally and vertically.
    glm::vec2 viewSize() const;
    // World units per screen pixel.
    float unitsPerPixel() const;
};

}  // namespace engine
