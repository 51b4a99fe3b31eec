#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {

class RectTransform;
struct PhysicalSize;

// Keeps a corner control (a child of its canvas, anchored at a corner or an edge) where a
// finger finds it and the system's edge gestures do not: its rectangle stays a distance on
// the glass in from the screen edges it is anchored to, and a finger's gap clear of the
// control it follows in its row or column. The built position is the least distance, so a
// roomy screen keeps the design. Applied on waking and again when the screen or its density
// changes.
class EdgeClearance : public Component {
public:
    // A little over the 8 mm strip the system's edge gestures take.
    static constexpr float kEdgeMillimetres = 8.5f;
    // Between two controls: a little over 4 mm, less on a small screen (4.3% of its height).
    static constexpr float kGapMillimetres = 4.3f;
    static constexpr float kGapShareOfHeight = 0.043f;

    float edgeMillimetres = kEdgeMillimetres;
    float gapMillimetres = kGapMillimetres;
    // The control it stands beside, nearer the corner.
    Ref<EdgeClearance> follows;

    void Awake() override;
    void Update() override;
    // Moves the control where it must be on this screen, its followed control first.
    void Apply();
    // A layout that puts the control elsewhere on another screen shape builds it anew here.
    void Rebuild(glm::vec2 anchoredPosition);

private:
    RectTransform* Rect() const;
    // The centre of its rectangle from its anchor, as built and as placed now.
    glm::vec2 DesignCentre() const;
    glm::vec2 Centre() const;
    float Gap(const PhysicalSize& physical) const;

    bool captured_ = false;
    bool applying_ = false;  // a loop of follows ends here
    glm::vec2 designPosition_{0.0f};
    glm::ivec2 appliedScreen_{-1};
    float appliedDpi_ = -1.0f;
};

}  // namespace engine
