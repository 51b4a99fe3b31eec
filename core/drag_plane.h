#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "engine/camera.h"

// A plane as a normal and a distance: the points p with dot(normal, p) + distance = 0.
struct DragPlane {
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    float distance = 0.0f;

    // Signed distance along the ray to the plane; 0 when the ray runs parallel to it.
    float Raycast(const engine::Ray& ray) const {
        const float along = glm::dot(ray.direction, normal);
        if (std::abs(along) < 1e-6f) return 0.0f;
        return -(glm::dot(ray.origin, normal) + distance) / along;
    }
    glm::vec3 PointOn(const engine::Ray& ray) const { return ray.origin + ray.direction * Raycast(ray); }
};
