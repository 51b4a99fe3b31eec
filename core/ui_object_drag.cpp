/*
 * Pointer drags and collider touches both end in MoveTo, which places the object by canvas or by
 * camera depending on whether it has a RectTransform.
 */
#include "core/ui_object_drag.h"

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

void UiObjectDrag::OnBeginDrag(engine::PointerEventData&) {}
void UiObjectDrag::OnEndDrag(engine::PointerEventData&) {}

void UiObjectDrag::OnDrag(engine::PointerEventData& e) { MoveTo(e.position); }

void UiObjectDrag::OnTouchDrag(const engine::Touch& touch) {
    // UI elements are left to OnDrag, so a single drag doesn't place them twice.
    if (!gameObject().GetComponent<engine::RectTransform>()) MoveTo(touch.position);
}

void UiObjectDrag::MoveTo(glm::vec2 screen) {
    if (auto* rt = gameObject().GetComponent<engine::RectTransform>()) {
        // An element without a canvas stays put; it never falls through to the world path.
        if (engine::Canvas* canvas = rt->canvas()) rt->SetCanvasPosition(canvas->ScreenToCanvas(screen));
        return;
    }
    const engine::Camera* camera = world().mainCamera();
    if (!camera) return;
    const glm::vec3 at = camera->ScreenToWorldPoint(screen);
    transform().SetLocalPosition({at.x, at.y, transform().localPosition().z});
}
