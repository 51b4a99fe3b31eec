/*
 * Carries the four corners of a rectangle centred on offset through the object's matrix, in order
 * round the outline, and builds the collision quad from the results.
 */
#include "engine/box_collider_2d.h"

namespace engine {

bool BoxCollider2D::BuildShape(const glm::mat4& m) {
    const glm::vec2 h = 0.5f * size;
    const glm::vec2 c(offset.x, offset.y);
    const glm::vec2 local[4] = {c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y),
                                c + glm::vec2(-h.x, h.y)};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
    return MakeQuad(corners, polygon_);
}

}  // namespace engine
