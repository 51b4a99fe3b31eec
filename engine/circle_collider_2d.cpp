/*
 * Places a circle in world space, with its centre carried through the matrix and its radius
 * through the scale.
 */
#include "engine/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/transform.h"

namespace engine {

bool CircleCollider2D::BuildShape(const glm::mat4& m) {
    const glm::vec3 scale = transform().lossyScale();
    const float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    const glm::vec4 c = m * glm::vec4(offset.x, offset.y, 0.0f, 1.0f);
    // The negated comparison also rejects a NaN radius.
    if (!(r > 0.0f) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    circle_.m_p.Set(c.x, c.y);
    circle_.m_radius = r;
    return true;
}

}  // namespace engine
