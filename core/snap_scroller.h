#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"

// A carousel on the scrolled content: pages are laid side by side one template width
// apart, the page nearest the middle grows, the others shrink, and once the finger lets go
// the content glides until the nearest page sits in place.
class SnapScroller : public engine::Component {
public:
    int panCount = 0;
    float snapSpeed = 10.0f;
    float scaleOffset = 1.0f;
    float scaleSpeed = 10.0f;
    int panOffset = 1;
    engine::Ref<engine::RectTransform> panTemplate;
    std::vector<engine::Ref<engine::RectTransform>> instPans;

    std::vector<glm::vec2> panPos;
    std::vector<glm::vec2> panScale;
    engine::Ref<engine::RectTransform> contentRect;
    int selectionPanID = 0;
    bool isScrolling = false;
    glm::vec2 contentVector{0.0f};

    // Bound to the scroll view's drag start (true) and end (false).
    void scrolling(bool scrol);

    void Start() override;
    void FixedUpdate() override;

    // a + (b - a) eased by 3f^2 - 2f^3, f clamped to 0..1.
    static float SmoothStep(float a, float b, float f);

private:
    // Pages that really exist: panCount, but never more than were given.
    int Pages() const;
    void FindNearest();
    void ScalePage(engine::RectTransform& page, int i, float dt);
};
