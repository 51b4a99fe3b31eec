#pragma once

#include <glm/glm.hpp>

#include "engine/camera.h"

// How forgiving a drop place is. A small child lets go of a part roughly where it belongs, so
// a place takes what it is given anywhere within kDropReachMm of its centre on the smallest
// tablet the game is laid out for (8 inches, 4:3: the camera shows the design's width there,
// so a world unit is smallest on the glass). Drops are still counted by trigger overlap and
// rest steps; only the places' boxes grow.
namespace scenes::pieces {

inline constexpr float kDropReachMm = 10.0f;
// The 8-inch 4:3 tablet's screen, landscape.
inline constexpr float kSmallTabletHeightMm = 121.92f;
inline constexpr float kSmallTabletAspect = 4.0f / 3.0f;

// World units that cover `mm` on that tablet under a camera of this size.
float TabletMillimetresToWorld(float mm, float orthographicSize = engine::Camera::kDefaultSize);
float WorldToTabletMillimetres(float world, float orthographicSize = engine::Camera::kDefaultSize);

// A place's box side (its own units, drawn at world scale `scale`) grown, never shrunk, so
// that a carried thing of this world half side overlaps it anywhere within the reach.
float ForgivingSide(float side, float carriedHalf, float scale = 1.0f,
                    float orthographicSize = engine::Camera::kDefaultSize);
glm::vec2 ForgivingBox(glm::vec2 size, glm::vec2 carriedHalf, float scale = 1.0f,
                       float orthographicSize = engine::Camera::kDefaultSize);
// The same for a round place.
float ForgivingRadius(float radius, float carriedHalf, float scale = 1.0f,
                      float orthographicSize = engine::Camera::kDefaultSize);

}  // namespace scenes::pieces
