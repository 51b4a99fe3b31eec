#include "engine/box_collider.h"

#include <cmath>

namespace engine {

bool BoxCollider::BuildShape(const glm::mat4& m) {
    const glm::vec3 h = 0.5f * size;
    // Turned about z only (the usual case), depth adds nothing on screen: the front face is
    // the outline.
    const float flat = 1e-6f * (std::abs(m[0].x) + std::abs(m[0].y) + std::abs(m[1].x) + std::abs(m[1].y));
    if (std::abs(m[2].x) <= flat && std::abs(m[2].y) <= flat) {
        const glm::vec3 local[4] = {offset + glm::vec3(-h.x, -h.y, 0), offset + glm::vec3(h.x, -h.y, 0),
                                    offset + glm::vec3(h.x, h.y, 0), offset + glm::vec3(-h.x, h.y, 0)};
        glm::vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(m * glm::vec4(local[i], 1.0f));
        return MakeQuad(corners, polygon_);
    }
    glm::vec2 corners[8];
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[i] = glm::vec2(m * glm::vec4(offset + sign * h, 1.0f));
    }
    return MakePolygon(corners, 8, polygon_);
}

}  // namespace engine
