/*
 * Converts between screen pixels and world units for an orthographic view, with every scale
 * derived from HalfHeightOn and the current screen size.
 */
#include "engine/camera.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

void Camera::Awake() { world().AddCamera(this); }

void Camera::OnDestroy() {}

float Camera::HalfHeightOn(glm::vec2 screen) const {
    if (designAspect <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return orthographicSize;
    const float aspect = screen.x / screen.y;
    // Height grows as the screen narrows so that the design width stays: size 5 at 16:9 has a half
    // width of 8.89, and on 4:3 the half height becomes 6.67, again 8.89 wide.
    return aspect < designAspect ? orthographicSize * designAspect / aspect : orthographicSize;
}

float Camera::halfHeight() const { return HalfHeightOn(glm::vec2(world().screenSize())); }

glm::vec2 Camera::viewSize() const {
    glm::vec2 screen = world().screenSize();
    float h = 2.0f * halfHeight();
    return {screen.y > 0 ? h * screen.x / screen.y : h, h};
}

float Camera::unitsPerPixel() const {
    float sh = static_cast<float>(world().screenSize().y);
    return sh > 0 ? 2.0f * halfHeight() / sh : 0.0f;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec2& screen) const {
    glm::vec2 size = world().screenSize();
    float upp = unitsPerPixel();
    glm::vec3 c = transform().position();
    // Screen y grows downwards and world y upwards, hence the minus.
    return {c.x + (screen.x - size.x * 0.5f) * upp, c.y - (screen.y - size.y * 0.5f) * upp, 0.0f};
}

glm::vec2 Camera::WorldToScreenPoint(const glm::vec3& p) const {
    glm::vec2 size = world().screenSize();
    float upp = unitsPerPixel();
    // A screen without height gives 0 units per pixel, which must not be divided by.
    if (upp <= 0) return size * 0.5f;
    glm::vec3 c = transform().position();
    return {size.x * 0.5f + (p.x - c.x) / upp, size.y * 0.5f - (p.y - c.y) / upp};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 p = ScreenToWorldPoint(screen);
    return {{p.x, p.y, transform().position().z}, {0.0f, 0.0f, 1.0f}};
}

}  // namespace engine
