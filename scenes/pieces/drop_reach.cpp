/*
 * Converts a reach in millimetres into world units and widens boxes and circles to it, both
 * through ForgivingSide, which holds the growing rule.
 */
#include "scenes/pieces/drop_reach.h"

#include <algorithm>

namespace scenes::pieces {

namespace {

// What the camera shows at 4:3: the design width, so more than the design height.
float TabletViewHeight(float orthographicSize) {
    const float aspect = engine::Camera::kDesignAspect;
    // Stays at 1 for a design no wider than 4:3, so the height never drops below the design's.
    const float grow = kSmallTabletAspect < aspect ? aspect / kSmallTabletAspect : 1.0f;
    return 2.0f * orthographicSize * grow;
}

}  // namespace

float TabletMillimetresToWorld(float mm, float orthographicSize) {
    return mm * TabletViewHeight(orthographicSize) / kSmallTabletHeightMm;
}

float WorldToTabletMillimetres(float world, float orthographicSize) {
    return world * kSmallTabletHeightMm / TabletViewHeight(orthographicSize);
}

float ForgivingSide(float side, float carriedHalf, float scale, float orthographicSize) {
    // Keeps the division by scale below from meeting zero or a negative.
    if (scale <= 0.0f) return side;
    const float reach = TabletMillimetresToWorld(kDropReachMm, orthographicSize);
    // Overlap starts carriedHalf early, and dividing by scale returns to the place's own units:
    // reach 1.0, carriedHalf 0.4 and scale 0.5 need 2.4, so a side of 2 grows.
    const float needed = 2.0f * std::max(0.0f, reach - carriedHalf) / scale;
    return std::max(side, needed);
}

glm::vec2 ForgivingBox(glm::vec2 size, glm::vec2 carriedHalf, float scale, float orthographicSize) {
    return {ForgivingSide(size.x, carriedHalf.x, scale, orthographicSize),
            ForgivingSide(size.y, carriedHalf.y, scale, orthographicSize)};
}

float ForgivingRadius(float radius, float carriedHalf, float scale, float orthographicSize) {
    // Goes in as a diameter, because ForgivingSide works on full sides.
    return ForgivingSide(2.0f * radius, carriedHalf, scale, orthographicSize) / 2.0f;
}

}  // namespace scenes::pieces
