/*
 * Places a control by starting from its built position and pushing it only as far as the screen
 * edge and the followed control demand. Awake, Update and Rebuild lead to Apply, which works on
 * the rectangle's centre and converts back through the pivot. Starting from the saved design
 * position keeps repeated calls from adding up.
 */
#include "engine/edge_clearance.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/physical_size.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace engine {

RectTransform* EdgeClearance::Rect() const { return gameObject().GetComponent<RectTransform>(); }

glm::vec2 EdgeClearance::DesignCentre() const {
    const RectTransform* rt = Rect();
    return designPosition_ + (glm::vec2(0.5f) - rt->pivot) * rt->sizeDelta;
}

glm::vec2 EdgeClearance::Centre() const {
    const RectTransform* rt = Rect();
    return rt->anchoredPosition + (glm::vec2(0.5f) - rt->pivot) * rt->sizeDelta;
}

float EdgeClearance::Gap(const PhysicalSize& physical) const {
    const glm::vec2 screen = physical.ScreenMillimetres();
    // With a 60 mm shorter side the cap is 0.043 x 60 = 2.58 mm, below the default gap.
    return std::min(gapMillimetres, kGapShareOfHeight * std::min(screen.x, screen.y));
}

void EdgeClearance::Awake() { Apply(); }

void EdgeClearance::Update() {
    if (world().screenSize() != appliedScreen_ || world().eventSystem().screenDpi != appliedDpi_) Apply();
}

void EdgeClearance::Rebuild(glm::vec2 anchoredPosition) {
    designPosition_ = anchoredPosition;
    captured_ = true;
    Apply();
}

void EdgeClearance::Apply() {
    RectTransform* rt = Rect();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas || applying_) return;
    // Captured once: after placement anchoredPosition may hold a pushed value, not the design.
    if (!captured_) {
        designPosition_ = rt->anchoredPosition;
        captured_ = true;
    }
    appliedScreen_ = world().screenSize();
    appliedDpi_ = world().eventSystem().screenDpi;
    const PhysicalSize physical = PhysicalSize::Of(world());
    const float scale = canvas->scaleFactor();
    const float edge = physical.MillimetresToUnits(edgeMillimetres, scale);
    const glm::vec2 half = rt->sizeDelta * 0.5f;

    glm::vec2 centre = DesignCentre();
    for (int a = 0; a < 2; ++a) {
        // An axis stretched between two anchors is left as built.
        if (rt->anchorMin[a] != rt->anchorMax[a]) continue;
        // Inwards is positive from an anchor at 0 and negative at 1: edge 40 and half 50 give at
        // least 90, or at most -90.
        if (rt->anchorMin[a] <= 0.0f) centre[a] = std::max(centre[a], edge + half[a]);
        if (rt->anchorMin[a] >= 1.0f) centre[a] = std::min(centre[a], -(edge + half[a]));
    }
    if (EdgeClearance* other = follows.get()) {
        applying_ = true;
        other->Apply();
        applying_ = false;
        // Along the line the two were built on, outwards from the corner.
        const glm::vec2 built = DesignCentre() - other->DesignCentre();
        // The larger offset decides between row and column, ties going to x: (-120, 10) gives x
        // with away = -1.
        const int a = std::abs(built.x) >= std::abs(built.y) ? 0 : 1;
        const float away = built[a] >= 0.0f ? 1.0f : -1.0f;
        const float otherHalf = other->Rect()->sizeDelta[a] * 0.5f;
        const float need =
            other->Centre()[a] + away * (otherHalf + physical.MillimetresToUnits(Gap(physical), scale) + half[a]);
        centre[a] = away > 0.0f ? std::max(centre[a], need) : std::min(centre[a], need);
    }
    rt->anchoredPosition = centre - (glm::vec2(0.5f) - rt->pivot) * rt->sizeDelta;
}

}  // namespace engine
