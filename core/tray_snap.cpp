#include "core/tray_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/wiring_check.h"
#include "engine/world.h"

namespace {

// Closer than this (canvas units) is on the stop.
constexpr float kOnStop = 0.5f;

}  // namespace

float TraySnap::StopFor(float x, float fromX, float minX, float pitch) {
    if (pitch <= 0.0f || minX >= 0.0f) return x;
    x = std::clamp(x, minX, 0.0f);
    // Stops are whole pitches from the start, and the end itself.
    auto stop = [&](float cards) { return std::max(-cards * pitch, minX); };
    const float cards = -x / pitch;
    const float before = stop(std::floor(cards)), after = stop(std::ceil(cards));
    float nearest = x - after < before - x ? after : before;
    if (std::abs(x - fromX) < kOnStop) return nearest;
    const bool leftwards = x < fromX;
    // A short swipe still moves the tray on by a card rather than springing back.
    if (leftwards && nearest >= fromX - kOnStop) nearest = after;
    if (!leftwards && nearest <= fromX + kOnStop) nearest = before;
    return nearest;
}

void TraySnap::Awake() { view_ = gameObject().GetComponent<engine::ScrollRect>(); }

void TraySnap::CheckWiring(engine::WiringCheck& check) const {
    check.Require(gameObject().GetComponent<engine::ScrollRect>() != nullptr, "no scroll view on this object");
    check.Require(pitch > 0.0f, "`pitch` is not set");
}

void TraySnap::LateUpdate() {
    engine::ScrollRect* view = view_.get();
    engine::RectTransform* content = view ? view->content.get() : nullptr;
    engine::RectTransform* window = view ? view->viewport.get() : nullptr;
    if (!content || !window) return;
    float& x = content->anchoredPosition.x;
    const bool dragging = view->dragging();
    if (dragging && !wasDragging_) dragStartX_ = x;
    if (!dragging && wasDragging_) settling_ = true;
    wasDragging_ = dragging;
    if (dragging) settling_ = false;
    // A finger on the glass holds the tray where it is (a hold picking a card locks it too);
    // it settles once the finger has let go.
    if (!settling_ || !view->scrollingEnabled || world().input().touchCount() > 0) return;
    if (std::abs(view->velocity().x) > kSettleSpeed) return;

    const float minX = window->rect().size.x - content->rect().size.x;
    if (x > 0.0f || x < minX) return;  // the scroll view springs it back inside first
    const float target = StopFor(x, dragStartX_, minX, pitch);
    view->StopMovement();
    const float dt = world().time().unscaledDeltaTime;
    x += (target - x) * std::min(1.0f, dt * kPull);
    if (std::abs(target - x) < kOnStop) {
        x = target;
        settling_ = false;
    }
}
