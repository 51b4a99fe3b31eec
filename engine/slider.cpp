/*
 * Holds a clamped value and mirrors it in the anchors of the fill and the handle. Set is the one
 * place that stores the value; SetValue adds the event when it changed. A press or drag goes
 * through FollowPointer, which turns the finger's place into a fraction from 0 to 1 and hands it
 * to SetNormalizedValue.
 */
#include "engine/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace engine {

namespace {
bool Vertical(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
// Anchors count from the left and the bottom, so the directions that start at the right or the top
// are the mirrored ones.
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

bool Slider::Set(float v) {
    // minValue may be the larger one, but std::clamp needs its limits in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    return changed;
}

void Slider::SetValue(float v) {
    // The value is stored before listeners run, so value() already gives them the new one.
    if (Set(v)) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { Set(v); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero below; it shows as the start.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::Awake() { UpdateVisuals(); }

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();  // fill and handle may have been wired after the value was set
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = Vertical(direction) ? 1 : 0;
    const bool rev = Reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = glm::vec2(0.0f);
        fill->anchorMax = glm::vec2(1.0f);
        // Only this axis follows the value; the other spans the parent. At n = 0.25 the fill
        // covers 0 to 0.25, or 0.75 to 1 when reversed.
        fill->anchorMin[axis] = rev ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = rev ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = glm::vec2(0.0f);
        handle->anchorMax = glm::vec2(1.0f);
        // Equal anchors pin the handle to a single place along the axis.
        handle->anchorMin[axis] = handle->anchorMax[axis] = rev ? 1.0f - n : n;
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    RectTransform* area = nullptr;
    // A part is passed over when it is unset, has no parent, or its parent has no RectTransform.
    for (RectTransform* part : {handleRect.get(), fillRect.get()}) {
        Transform* parent = part ? part->transform().parent() : nullptr;
        if (parent && (area = parent->gameObject().GetComponent<RectTransform>())) break;
    }
    if (!area) area = gameObject().GetComponent<RectTransform>();
    glm::vec2 local;
    if (!area || !area->ScreenToLocal(e.position, local)) return;
    const Rect r = area->rect();
    const int axis = Vertical(direction) ? 1 : 0;
    if (r.size[axis] <= 0.0f) return;
    // With min -100 and size 200, a finger at 50 gives 0.75, or 0.25 when reversed. A finger
    // beyond either end gives that end.
    float n = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // Selection and the pressed state come first; FollowPointer checks IsInteractable itself,
    // because drags reach it without passing here.
    Selectable::OnPointerDown(e);
    FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) { FollowPointer(e); }

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.dragThreshold = 0.0f; }

}  // namespace engine
