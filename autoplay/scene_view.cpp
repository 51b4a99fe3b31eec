/*
 * Works out where things lie on the screen and what a finger there would meet, asking the world's
 * camera and event system anew on each call. TouchPoint joins the checks: the object must be
 * active, its point on the screen and, for a UI element, the front-most hit there must belong to
 * it. ButtonShowing puts its matches through TouchPoint, so a covered button is passed over.
 */
#include "autoplay/scene_view.h"

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace autoplay {

namespace {

// The walk starts at the child itself, so an object counts as inside itself.
bool IsInside(const engine::GameObject* child, const engine::GameObject* ancestor) {
    for (const engine::Transform* t = &child->transform(); t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

}  // namespace

glm::vec2 SceneView::screenSize() const { return glm::vec2(world_.screenSize()); }

bool SceneView::Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

bool SceneView::OnScreen(glm::vec2 p) const {
    const glm::vec2 s = screenSize();
    // The far edges are excluded: on a 1280-wide screen x = 1279.5 is on it, 1280 is not.
    return p.x >= 0 && p.y >= 0 && p.x < s.x && p.y < s.y;
}

glm::vec2 SceneView::ScreenOf(const glm::vec3& worldPoint) const {
    const engine::Camera* cam = world_.mainCamera();
    // Without a main camera the result is (-1, -1), which OnScreen rejects, so TouchPoint then
    // comes back empty for a world object.
    return cam ? cam->WorldToScreenPoint(worldPoint) : glm::vec2(-1.0f);
}

glm::vec3 SceneView::WorldOf(glm::vec2 screen) const {
    const engine::Camera* cam = world_.mainCamera();
    return cam ? cam->ScreenToWorldPoint(screen) : glm::vec3(0.0f);
}

engine::GameObject* SceneView::UiAt(glm::vec2 screen) const {
    auto hits = world_.eventSystem().RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

std::optional<glm::vec2> SceneView::TouchPoint(const engine::GameObject* o) const {
    if (!Shown(o)) return std::nullopt;
    if (const auto* rt = o->GetComponent<engine::RectTransform>()) {
        const glm::vec2 at = rt->screenCenter();
        if (!OnScreen(at)) return std::nullopt;
        const engine::GameObject* top = UiAt(at);
        // The hit may be a child drawn over the element, such as a button's label; no hit at all
        // also passes.
        if (top && !IsInside(top, o)) return std::nullopt;
        return at;
    }
    const glm::vec2 at = ScreenOf(o->transform().position());
    if (!OnScreen(at)) return std::nullopt;
    return at;
}

bool SceneView::ButtonAt(glm::vec2 screen) const {
    engine::GameObject* top = UiAt(screen);
    return top && top->GetComponentInParent<engine::Selectable>() != nullptr;
}

engine::GameObject* SceneView::ButtonShowing(std::string_view picture) const {
    for (engine::Button* b : world_.FindComponents<engine::Button>()) {
        engine::GameObject& go = b->gameObject();
        if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
        const auto* image = go.GetComponent<engine::Image>();
        if (image && image->sprite == picture && TouchPoint(&go)) return &go;
    }
    return nullptr;
}

}  // namespace autoplay
