/*
 * Lays pages out in a row, then on each fixed step finds the page nearest the content's position,
 * resizes the pages by their distance and glides the content towards the nearest one. Start has to
 * run first, since it fills panPos, the content offset at which each page sits in place. Dragging
 * stops only the glide; selection and scaling go on.
 */
#include "core/snap_scroller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/world.h"

namespace {

constexpr float kMinScale = 0.5f;
constexpr float kMaxScale = 1.0f;
constexpr float kScaleLift = 0.3f;

}  // namespace

// f = 0.2 gives e = 0.04 * 2.6 = 0.104, so a step covers about a tenth of the remaining way.
float SnapScroller::SmoothStep(float a, float b, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    const float e = f * f * (3.0f - 2.0f * f);
    return b * e + a * (1.0f - e);
}

void SnapScroller::scrolling(bool scrol) { isScrolling = scrol; }

int SnapScroller::Pages() const {
    return std::clamp(panCount, 0, static_cast<int>(std::min(instPans.size(), panPos.size())));
}

void SnapScroller::Start() {
    contentRect = gameObject().GetComponent<engine::RectTransform>();
    panCount = std::max(panCount, 0);
    panPos.assign(static_cast<std::size_t>(panCount), glm::vec2(0.0f));
    panScale.assign(static_cast<std::size_t>(panCount), glm::vec2(0.0f));
    if (static_cast<int>(instPans.size()) < panCount)
        world().log().Info("SnapScroller ", name(), ": ", panCount, " pages wanted, ", instPans.size(), " given");
    const float width = panTemplate ? panTemplate->rect().size.x : 0.0f;
    // Page 0 stays where it is and its target stays at zero. With page 0 at x = 0 and a width of
    // 300, page 1 goes to 300 and its target is -300: the content moves left to show it.
    for (int i = 1; i < Pages(); ++i) {
        engine::RectTransform* prev = instPans[static_cast<std::size_t>(i - 1)].get();
        engine::RectTransform* page = instPans[static_cast<std::size_t>(i)].get();
        if (!prev || !page) continue;
        page->anchoredPosition.x = prev->anchoredPosition.x + width;
        panPos[static_cast<std::size_t>(i)] = -page->anchoredPosition;
    }
}

void SnapScroller::FindNearest() {
    // A page count changed since, or an offset too far out to measure, must not leave an
    // index past the pages.
    selectionPanID = std::clamp(selectionPanID, 0, Pages() - 1);
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; i < Pages(); ++i) {
        const float d = std::abs(contentRect->anchoredPosition.x - panPos[static_cast<std::size_t>(i)].x);
        if (d < nearest) {
            nearest = d;
            selectionPanID = i;
        }
    }
}

void SnapScroller::ScalePage(engine::RectTransform& page, int i, float dt) {
    const float d = std::abs(contentRect->anchoredPosition.x - panPos[static_cast<std::size_t>(i)].x);
    // A page dead on the spot gets the largest size rather than a division by zero.
    const float reach = static_cast<float>(panOffset) * scaleOffset;
    // With a reach of 1, a page at distance 0 or 1 aims for 1 + 0.3 = 1.3, while one 300 away is
    // held at the lower limit and aims for 0.5 + 0.3 = 0.8.
    const float ratio = d > 0.0f ? reach / d : kMaxScale;
    const float target = std::clamp(ratio, kMinScale, kMaxScale) + kScaleLift;
    const glm::vec3 now = page.transform().localScale();
    const glm::vec2 next{SmoothStep(now.x, target, scaleSpeed * dt), SmoothStep(now.y, target, scaleSpeed * dt)};
    panScale[static_cast<std::size_t>(i)] = next;
    // z stays 1: a flat z would make the page's world matrix singular for its children.
    page.transform().SetLocalScale({next.x, next.y, 1.0f});
}

void SnapScroller::FixedUpdate() {
    if (!contentRect || Pages() == 0) return;
    const float dt = world().time().fixedDeltaTime;
    FindNearest();
    for (int i = 0; i < Pages(); ++i)
        if (engine::RectTransform* page = instPans[static_cast<std::size_t>(i)].get()) ScalePage(*page, i, dt);
    if (isScrolling) return;
    contentVector.x =
        SmoothStep(contentRect->anchoredPosition.x, panPos[static_cast<std::size_t>(selectionPanID)].x, snapSpeed * dt);
    // The height comes from contentVector.y, which the glide never changes, so vertical drift is
    // undone here.
    contentRect->anchoredPosition = {contentVector.x, contentVector.y};
}
