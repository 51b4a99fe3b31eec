/*
 * Moves a content rectangle inside a viewport by drag, glide and spring. Drag events set the
 * content position directly from the finger, while LateUpdate moves it when no finger holds it,
 * measures the drag speed that a release glides on with, and reports changes. Both rely on Bounds,
 * which brings view and content into one space, and on Offset, which gives the correction back to
 * the edges. The position is written through anchoredPosition, so prevPosition_ is what tells one
 * frame's movement from the last.
 */
#include "engine/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

namespace {

// Pull of a finger dragging the content past an edge: it follows less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result stays below viewSize however far the pull goes: 100 past the edge of a 200 view
    // gives (1 - 1/1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0.0f ? -1.0f : 1.0f);
}

// Critically damped spring towards target (the game-gems formula).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (out > target)) {  // overshot
        out = target;
        velocity = 0.0f;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

// Fails when either rectangle is missing or the viewport's transform cannot be inverted, for
// instance when scaled to zero; callers then leave the content alone.
bool ScrollRect::Bounds(Rect& view, Rect& bounds) const {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    const UiLayout vl = v->layout();
    if (std::abs(glm::determinant(vl.toCanvas)) < 1e-12f) return false;
    view = vl.rect;
    const glm::mat3 toView = glm::inverse(vl.toCanvas);
    auto corners = c->GetCanvasCorners();
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (auto p : corners) {
        p = RectTransform::Apply(toView, p);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    glm::vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    // With a 300 view, content spanning 0 to 100 and pivot 0, the excess is 200 and the centre
    // moves from 50 to 150, giving bounds 0 to 300: the edge at the pivot stays put.
    for (int a = 0; a < 2; ++a) {
        const float excess = view.size[a] - size[a];
        if (excess > 0.0f) {
            centre[a] -= excess * (c->pivot[a] - 0.5f);
            size[a] = view.size[a];
        }
    }
    bounds = Rect{centre - size * 0.5f, size};
    return true;
}

// The correction to add once the content has moved by delta, so that no gap shows at an edge. With
// view 0 to 300, bounds 0 to 500 and delta 40, the left edge would land at 40, so the offset is
// -40. An axis that does not scroll gets 0.
glm::vec2 ScrollRect::Offset(const Rect& view, const Rect& b, glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const glm::vec2 lo = b.min + delta, hi = b.max() + delta;
    if (horizontal) {
        const float minOffset = view.min.x - lo.x, maxOffset = view.max().x - hi.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = view.min.y - lo.y, maxOffset = view.max().y - hi.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

void ScrollRect::SetScrollingEnabled(bool on) {
    scrollingEnabled = on;
    if (on) return;
    velocity_ = glm::vec2(0.0f);
    if (dragging_) {
        // Cleared before the event, so listeners see the drag as over and a later OnEndDrag does
        // not fire it twice.
        dragging_ = false;
        onEndDrag.Invoke();
    }
}

float ScrollRect::NormalizedAxis(int axis) const {
    Rect view, b;
    if (!Bounds(view, b)) return 0.0f;
    const float hidden = b.size[axis] - view.size[axis];
    // With nothing hidden there is no range to divide by, so the answer is just one end or the
    // other.
    if (hidden <= 0.001f) return view.min[axis] > b.min[axis] + 0.001f ? 1.0f : 0.0f;
    // A 500 content in a 300 view hides 200; with its left edge 50 before the view's, this gives
    // 0.25. Past an edge the value leaves 0 to 1.
    return (view.min[axis] - b.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    Rect view, b;
    RectTransform* c = content.get();
    if (!c || !Bounds(view, b)) return;
    const float hidden = b.size[axis] - view.size[axis];
    // The inverse of NormalizedAxis: 0.25 of 200 hidden puts the content's min 50 before the
    // view's. The value is not clamped.
    const float wantedMin = view.min[axis] - value * hidden;
    const float next = c->anchoredPosition[axis] + wantedMin - b.min[axis];
    if (std::abs(c->anchoredPosition[axis] - next) > 0.01f) {
        c->anchoredPosition[axis] = next;
        velocity_[axis] = 0.0f;
    }
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

glm::vec2 ScrollRect::velocityMillimetres() const {
    const RectTransform* rect = viewRect();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
    // Units per second times pixels per unit, divided by pixels per millimetre: 600 units at scale
    // 2 and 10 pixels per millimetre make 120.
    return velocity_ * pixelsPerUnit / world().eventSystem().MillimetresToPixels(1.0f);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    velocity_ = glm::vec2(0.0f);  // a finger on the content stops its glide
    e.dragThreshold = world().eventSystem().MillimetresToPixels(dragThresholdMm);
}

// An exact diagonal counts as the view's own direction.
bool ScrollRect::AcceptsDragDirection(glm::vec2 motion) const {
    if (horizontal && !vertical) return std::abs(motion.x) >= std::abs(motion.y);
    if (vertical && !horizontal) return std::abs(motion.y) >= std::abs(motion.x);
    return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = viewRect();
    // ScreenToLocal comes last because it writes pointerStart_; a second finger during a drag must
    // not replace the first one's start.
    if (!scrollingEnabled || dragging_ || !content || !v || !v->ScreenToLocal(e.position, pointerStart_)) return;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
    dragFinger_ = e.fingerId;
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = viewRect();
    glm::vec2 local;
    if (!dragging_ || e.fingerId != dragFinger_ || !scrollingEnabled || !content || !v ||
        !v->ScreenToLocal(e.position, local))
        return;
    Rect view, b;
    if (!Bounds(view, b)) return;
    // Taken from the start of the drag rather than added up per event, so the edge resistance does
    // not accumulate and the content returns under the finger.
    glm::vec2 p = contentStart_ + (local - pointerStart_);
    // Bounds sees the content where it is now, so delta is the step from there, not from the start
    // of the drag.
    const glm::vec2 offset = Offset(view, b, p - content->anchoredPosition);
    p += offset;
    // The offset has just put the content at the edge; this lets it out again by the softened
    // distance.
    if (movementType == MovementType::Elastic)
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) p[a] -= RubberDelta(offset[a], view.size[a]);
    SetContentPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (!dragging_ || e.fingerId != dragFinger_) return;
    dragging_ = false;
    onEndDrag.Invoke();
}

void ScrollRect::Start() {
    // Without this baseline the first LateUpdate could report a move that never happened.
    if (content) prevPosition_ = content->anchoredPosition;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    // Unscaled time keeps the view gliding and springing when game time is slowed or stopped.
    const float dt = world().time().unscaledDeltaTime;
    if (!c || dt <= 0.0f) return;
    if (!scrollingEnabled) {
        velocity_ = glm::vec2(0.0f);
        // Followed even while off, so switching on again does not report old movement as a change.
        prevPosition_ = c->anchoredPosition;
        return;
    }
    Rect view, b;
    if (!Bounds(view, b)) return;
    const glm::vec2 offset = Offset(view, b, glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 p = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            // Decided per axis: one may spring back while the other still glides.
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity_[a];
                p[a] = SmoothDamp(p[a], p[a] + offset[a], speed, elasticity, dt);
                velocity_[a] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed
                // of 1000 is 135 after one second.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                p[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) p += Offset(view, b, p - c->anchoredPosition);
        SetContentPosition(p);
    }
    if (dragging_ && inertia) {
        const glm::vec2 measured = (c->anchoredPosition - prevPosition_) / dt;
        // Blends towards the measured speed, by 0.2 for a 0.02 s frame and fully from 0.1 s, so
        // one uneven frame does not decide the glide.
        velocity_ = glm::mix(velocity_, measured, std::min(dt * 10.0f, 1.0f));
    }
    // Has to follow the speed measurement, which needs last frame's position. Moves made by other
    // code are reported too.
    if (c->anchoredPosition != prevPosition_) {
        prevPosition_ = c->anchoredPosition;
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnDisable() {
    velocity_ = glm::vec2(0.0f);
    dragging_ = false;
}

}  // namespace engine
