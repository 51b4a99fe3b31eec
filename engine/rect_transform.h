#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle; y grows upwards in canvas space.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where one element sits: its rectangle in its own space (origin at its pivot, canvas
// units) and the 2D affine matrix from that space to canvas space.
struct UiLayout {
    Rect rect;
    glm::mat3 toCanvas{1.0f};
};

// The rectangle of a UI element, laid out in its parent's rectangle, in canvas units
// (1920x1080 reference pixels, origin bottom left, y up).
//
// The anchors are fractions of the parent rectangle; the pivot is a fraction of this one.
// The pivot lands at anchoredPosition from the anchor point; the size is the anchors' span
// plus sizeDelta. The object's Transform then works on top, around the pivot: its local
// position (x, y) is an extra offset in canvas units, its local scale and rotation scale and
// spin the element, so the usual move, scale and rotate tweens work on UI elements too.
// A child object without a RectTransform fills its parent.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at the parent's corners with the given insets: the element stretches with it.
    void Stretch(glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));

    // The canvas this element is drawn on (nearest ancestor canvas), or null.
    Canvas* canvas() const;
    UiLayout layout() const;
    // The rectangle in its own space, origin at the pivot.
    Rect rect() const { return layout().rect; }
    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> GetCanvasCorners() const;
    std::array<glm::vec2, 4> GetScreenCorners() const;
    // Bounding box on screen in pixels, min at the top left.
    Rect screenRect() const;
    glm::vec2 screenCenter() const;
    // The pivot in canvas space, and the inverse: moves the element so its pivot lands there.
    glm::vec2 canvasPosition() const;
    void SetCanvasPosition(glm::vec2 canvasPoint);
    // Screen pixel to this element's own space; false when the element is squashed flat.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // Lays out an element in its parent; rt null lays out one that fills the parent.
    static UiLayout Place(const UiLayout& parent, const RectTransform* rt, const Transform& transform);
    // Canvas space to screen pixels for a canvas of this scale on a screen of this height.
    static glm::mat3 CanvasToScreen(float scale, float screenHeight);
    static glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }
    static std::array<glm::vec2, 4> Corners(const Rect& r, const glm::mat3& m);

private:
    // Also hands out the parent's layout (the canvas root's for a top element).
    UiLayout LayoutWithParent(UiLayout* parent) const;
    // The canvas scale and screen mapping of this element's canvas (the reference canvas on a
    // 1920x1080 screen when there is none).
    glm::mat3 ToScreen(const UiLayout& l) const;
};

}  // namespace engine
