/*
 * Lays out UI elements by walking from the canvas down to the element and placing each rectangle
 * inside its parent's. A UiLayout holds a rectangle in the element's own space, with the pivot at
 * the origin, and the matrix from there to the canvas. Screen corners, hit tests and positioning
 * all derive from that pair. Layouts are computed anew on each call, so changes to anchors or
 * transforms show at once.
 */
#include "engine/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

namespace {

glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// The object's local matrix seen from the front: rotations about x and y squash (a
// y-rotation of 180 mirrors), z spins, scale scales, position offsets.
glm::mat3 Flatten(const glm::mat4& m) {
    glm::mat3 r(1.0f);
    r[0] = glm::vec3(m[0][0], m[0][1], 0.0f);
    r[1] = glm::vec3(m[1][0], m[1][1], 0.0f);
    r[2] = glm::vec3(m[3][0], m[3][1], 1.0f);
    return r;
}

// Without a canvas an element is laid out on a reference canvas matched to the height.
constexpr float kReferenceHeight = 1080.0f;

}  // namespace

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    // With stretched anchors the pivot sits between the insets: centre it there.
    sizeDelta = -(insetMin + insetMax);
    // Insets 10 and 30 in a parent 100 wide, pivot 0.5: sizeDelta is -40 and the position -10, so
    // the element is 60 wide around 40 and spans 10 to 70. The current pivot is used; changing it
    // afterwards shifts the element.
    anchoredPosition = glm::mix(insetMin, -insetMax, pivot);
}

// An object without a RectTransform fills its parent, so its children still get a rectangle to
// anchor to.
UiLayout RectTransform::Place(const UiLayout& parent, const RectTransform* rt, const Transform& transform) {
    const glm::vec2 aMinF = rt ? rt->anchorMin : glm::vec2(0.0f);
    const glm::vec2 aMaxF = rt ? rt->anchorMax : glm::vec2(1.0f);
    const glm::vec2 pv = rt ? rt->pivot : glm::vec2(0.5f);
    const glm::vec2 pr = parent.rect.min, ps = parent.rect.size;
    const glm::vec2 aMin = pr + aMinF * ps;
    const glm::vec2 aMax = pr + aMaxF * ps;
    const glm::vec2 size = aMax - aMin + (rt ? rt->sizeDelta : glm::vec2(0.0f));
    const glm::vec2 pivotAt = glm::mix(aMin, aMax, pv) + (rt ? rt->anchoredPosition : glm::vec2(0.0f));
    UiLayout out;
    // Putting the pivot at the origin makes the local rotation and scale act about it.
    out.rect = Rect{-pv * size, size};
    out.toCanvas = parent.toCanvas * Translate(pivotAt) * Flatten(transform.localMatrix());
    return out;
}

glm::mat3 RectTransform::CanvasToScreen(float scale, float screenHeight) {
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(scale, 0.0f, 0.0f);
    // Canvas y runs up and screen y down: at scale 2 and height 1000, (10, 100) lands on (20,
    // 800).
    m[1] = glm::vec3(0.0f, -scale, 0.0f);
    m[2] = glm::vec3(0.0f, screenHeight, 1.0f);
    return m;
}

std::array<glm::vec2, 4> RectTransform::Corners(const Rect& r, const glm::mat3& m) {
    const glm::vec2 lo = r.min, hi = r.max();
    return {Apply(m, lo), Apply(m, {lo.x, hi.y}), Apply(m, hi), Apply(m, {hi.x, lo.y})};
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

UiLayout RectTransform::layout() const { return LayoutWithParent(nullptr); }

// Collects the objects below the nearest Canvas, then places them from the top down. parent is
// overwritten on each pass and ends as the direct parent's layout; if this object carries the
// Canvas, the chain is empty and parent stays untouched.
UiLayout RectTransform::LayoutWithParent(UiLayout* parent) const {
    std::vector<const Transform*> chain;
    Canvas* root = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if ((root = t->gameObject().GetComponent<Canvas>())) break;
        chain.push_back(t);
    }
    const glm::vec2 screen = Canvas::ScreenOf(world());
    UiLayout l;
    if (root) {
        l = root->rootLayout(screen);
    } else {
        // A screen 2160 high gives s = 2 and a canvas 1080 high. ToScreen must use the same
        // fallback scale.
        const float s = std::max(screen.y, 1.0f) / kReferenceHeight;
        l.rect = Rect{glm::vec2(0.0f), screen / s};
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (parent) *parent = l;
        l = Place(l, (*it)->gameObject().GetComponent<RectTransform>(), **it);
    }
    return l;
}

glm::mat3 RectTransform::ToScreen(const UiLayout& l) const {
    const glm::vec2 screen = Canvas::ScreenOf(world());
    const Canvas* c = canvas();
    const float s = c ? c->ScaleFactor(screen) : std::max(screen.y, 1.0f) / kReferenceHeight;
    return CanvasToScreen(s, screen.y) * l.toCanvas;
}

std::array<glm::vec2, 4> RectTransform::GetCanvasCorners() const {
    const UiLayout l = layout();
    return Corners(l.rect, l.toCanvas);
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    const UiLayout l = layout();
    return Corners(l.rect, ToScreen(l));
}

Rect RectTransform::screenRect() const {
    auto c = GetScreenCorners();
    // Takes the extremes of all four corners, since rotation or mirroring can make any of them the
    // lowest.
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo, hi - lo};
}

glm::vec2 RectTransform::screenCenter() const {
    const UiLayout l = layout();
    return Apply(ToScreen(l), l.rect.center());
}

glm::vec2 RectTransform::canvasPosition() const { return Apply(layout().toCanvas, glm::vec2(0.0f)); }

void RectTransform::SetCanvasPosition(glm::vec2 canvasPoint) {
    UiLayout parent;
    const UiLayout l = LayoutWithParent(&parent);
    const glm::vec2 delta = canvasPoint - Apply(l.toCanvas, glm::vec2(0.0f));
    // anchoredPosition lives in the parent's space: undo the parent's scale and spin.
    const glm::mat2 lin(glm::vec2(parent.toCanvas[0]), glm::vec2(parent.toCanvas[1]));
    // A parent scaled to zero has no inverse, so the position is left alone. Otherwise, under a
    // parent scaled by 2, a canvas move of 20 adds 10.
    if (std::abs(glm::determinant(lin)) < 1e-12f) return;
    anchoredPosition += glm::inverse(lin) * delta;
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    const glm::mat3 m = ToScreen(layout());
    // An element squashed flat covers no area: local is not written and ContainsScreenPoint
    // reports a miss.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    local = Apply(glm::inverse(m), screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine
