#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/event_system.h"
#include "engine/rect_mask_2d.h"
#include "engine/scroll_rect.h"
#include "tests/engine/ui_builder.h"
#include "tests/support/harness.h"

namespace {

using engine::ScrollRect;

// A 800x200 viewport in the middle of a 1280x720 screen (canvas 1920x1080, 1.5 units per
// pixel) holding 2400x600 of content hung from its top left: 1600 units hidden across,
// 400 down. A 300x200 button sits at the content's left end.
struct ScrollRectTest : ::testing::Test {
    harness::Harness h{1, {1280, 720}};
    uitest::UiBuilder ui{h.world()};
    engine::Canvas& canvas = ui.MakeCanvas("canvas");
    engine::RectTransform& view = ui.Panel("view", canvas.gameObject(), {0, 0}, {800, 200});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    engine::RectTransform& content = ui.Rect("content", view.gameObject(), {0, 0}, {2400, 600}, {0, 1}, {0, 1});
    engine::RectTransform& item = ui.Panel("item", content.gameObject(), {150, -100}, {300, 200}, {0, 1});
    engine::Button& button = item.gameObject().AddComponent<engine::Button>();
    int clicks = 0, releases = 0, begins = 0, ends = 0;

    static constexpr float kUnitsPerPixel = 1.5f;

    ScrollRectTest() {
        view.gameObject().AddComponent<engine::RectMask2D>();
        scroll.content = &content;
        button.onClick.AddListener([this] { ++clicks; });
        button.onRelease.AddListener([this] { ++releases; });
        scroll.onBeginDrag.AddListener([this] { ++begins; });
        scroll.onEndDrag.AddListener([this] { ++ends; });
        h.Frames(1);
    }
    // Drags horizontally by dx pixels in 20-pixel steps, one per frame, finger left down.
    void DragBy(glm::vec2 from, float dx) {
        const int steps = static_cast<int>(std::abs(dx) / 20.0f);
        h.Drag({from, from + glm::vec2(dx, 0)}, static_cast<float>(steps) * harness::Harness::kFrame, false);
    }
    glm::vec2 buttonCentre() const { return item.screenCenter(); }
};

TEST_F(ScrollRectTest, DragMovesContentAndMeasuresVelocityInCanvasUnits) {
    ASSERT_NEAR(buttonCentre().x, 710 / kUnitsPerPixel, 1e-3f);
    ASSERT_NEAR(buttonCentre().y, 360, 1e-3f);
    DragBy({760, 360}, -400);
    // The scroll takes over where the finger passed the threshold (two steps in): 360 px.
    EXPECT_NEAR(content.anchoredPosition.x, -360 * kUnitsPerPixel, 0.01f);
    EXPECT_EQ(content.anchoredPosition.y, 0.0f);
    // 20 px per frame at 60 frames per second is 1800 canvas units per second, leftwards.
    EXPECT_NEAR(scroll.velocity().x, -1800.0f, 90.0f);
    EXPECT_TRUE(scroll.dragging());
    EXPECT_EQ(begins, 1);

    // Inertia: released, it glides on and slows down, then stops.
    h.Release();
    h.Frames(1);
    EXPECT_EQ(ends, 1);
    float lastX = content.anchoredPosition.x, lastSpeed = std::abs(scroll.velocity().x);
    for (int i = 0; i < 20; ++i) {
        h.Frames(1);
        EXPECT_LT(content.anchoredPosition.x, lastX);
        EXPECT_LT(std::abs(scroll.velocity().x), lastSpeed);
        lastX = content.anchoredPosition.x;
        lastSpeed = std::abs(scroll.velocity().x);
    }
    h.Seconds(5);
    EXPECT_EQ(scroll.velocity(), glm::vec2(0.0f));
    const float rest = content.anchoredPosition.x;
    EXPECT_LT(rest, -900.0f);
    h.Frames(10);
    EXPECT_EQ(content.anchoredPosition.x, rest);

    // A finger laid on the gliding content stops it.
    scroll.SetVelocity({-1000, 0});
    h.Press({800, 360});
    h.Frames(1);
    EXPECT_EQ(scroll.velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollRectTest, PastTheEdgeElasticSpringsBackAndClampedStops) {
    DragBy({600, 360}, 200);  // rightwards, past the left end
    const float pulled = content.anchoredPosition.x;
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 180 * kUnitsPerPixel) << "it follows the finger less past the edge";
    h.Release();
    h.Seconds(1);
    EXPECT_NEAR(content.anchoredPosition.x, 0.0f, 0.5f);

    scroll.movementType = ScrollRect::MovementType::Clamped;
    DragBy({600, 360}, 200);
    EXPECT_NEAR(content.anchoredPosition.x, 0.0f, 0.01f);
    h.Release();
    h.Frames(1);
}

TEST_F(ScrollRectTest, PressOnAButtonClicksUnlessItTurnsIntoAScroll) {
    h.Tap(buttonCentre());
    EXPECT_EQ(clicks, 1);

    // A wobble below the threshold is still a tap.
    h.Press(buttonCentre());
    h.Frames(1);
    h.MoveTo(buttonCentre() + glm::vec2(6, 0));
    h.Frames(1);
    h.Release();
    h.Frames(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(content.anchoredPosition.x, 0.0f);

    // Past it, the content scrolls, the button lets go at once, and coming back is no click.
    releases = 0;
    h.Press(buttonCentre());
    h.Frames(1);
    h.MoveTo(buttonCentre() + glm::vec2(-30, 0));
    h.Frames(1);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(button.held());
    h.MoveTo(item.screenCenter());
    h.Frames(1);
    h.Release();
    h.Frames(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(releases, 1);
}

// On a phone a scroll starts after the finger has moved a few millimetres, whatever the
// screen's density.
TEST_F(ScrollRectTest, TheDragThresholdIsMeasuredOnTheGlass) {
    struct Case {
        float dpi;
        float move;  // pixels, in one frame
        bool scrolls;
    };
    // 4 mm is 25.2 px at 160 dpi and 50.4 px at 320 dpi.
    for (const Case c : {Case{160, 20, false}, Case{160, 30, true}, Case{320, 40, false}, Case{320, 60, true}}) {
        SCOPED_TRACE(::testing::Message() << c.dpi << " dpi, " << c.move << " px");
        h.world().eventSystem().screenDpi = c.dpi;
        content.anchoredPosition = {0, 0};
        h.Press(buttonCentre());
        h.Frames(1);
        h.MoveTo(buttonCentre() - glm::vec2(c.move, 0));
        h.Frames(1);
        EXPECT_EQ(scroll.dragging(), c.scrolls);
        EXPECT_EQ(button.held(), !c.scrolls);
        h.Release();
        h.Frames(1);
    }
}

// A sideways list lets a finger pull something up out of it: a drag that goes mostly the
// other way does not scroll, and the press it began with goes on.
TEST_F(ScrollRectTest, ASidewaysViewIgnoresADragThatGoesMostlyUp) {
    scroll.vertical = false;
    const glm::vec2 start = buttonCentre();
    h.Press(start);
    h.Frames(1);
    for (int frame = 1; frame <= 20; ++frame) {  // 8 px up and 2 px sideways a frame
        h.MoveTo(start + glm::vec2(2.0f * static_cast<float>(frame), -8.0f * static_cast<float>(frame)));
        h.Frames(1);
    }
    EXPECT_FALSE(scroll.dragging());
    EXPECT_EQ(content.anchoredPosition, glm::vec2(0.0f));
    EXPECT_TRUE(button.held()) << "the press is still the button's";
    h.Release();
    h.Frames(1);

    // Mostly sideways, it scrolls.
    h.Drag({start, start + glm::vec2(-120, -40)}, 6 * harness::Harness::kFrame, false);
    EXPECT_TRUE(scroll.dragging());
    EXPECT_LT(content.anchoredPosition.x, -50.0f);
    EXPECT_EQ(content.anchoredPosition.y, 0.0f);
    h.Release();
    h.Frames(1);
}

TEST_F(ScrollRectTest, NormalizedPositionReadsAndWritesBothAxes) {
    EXPECT_EQ(scroll.normalizedPosition(), glm::vec2(0, 1)) << "left end, top";
    scroll.SetNormalizedPosition({0.5f, 0.25f});
    EXPECT_NEAR(content.anchoredPosition.x, -800.0f, 0.01f);
    EXPECT_NEAR(content.anchoredPosition.y, 300.0f, 0.01f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-5f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.25f, 1e-5f);

    scroll.SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(content.anchoredPosition.x, -1600.0f, 0.01f);
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content.anchoredPosition.y, 400.0f, 0.01f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-5f);

    // A step past the end reads as past it; the spring then brings it back.
    scroll.SetHorizontalNormalizedPosition(1.02f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1.02f, 1e-4f);
    h.Seconds(1);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ScrollingSwitchedOffIgnoresDragsAndLeavesTheButtonItsPress) {
    scroll.SetScrollingEnabled(false);
    DragBy({760, 360}, -200);
    h.Release();
    h.Frames(10);
    EXPECT_EQ(content.anchoredPosition, glm::vec2(0.0f));
    EXPECT_EQ(scroll.velocity(), glm::vec2(0.0f));
    EXPECT_EQ(begins, 0);

    // The drag no longer belongs to the scroll view: a press that moves stays on the button.
    h.Press(buttonCentre());
    h.Frames(1);
    h.MoveTo(buttonCentre() + glm::vec2(40, 0));
    h.Frames(1);
    h.Release();
    h.Frames(1);
    EXPECT_EQ(clicks, 1);

    // Switched off in the middle of a drag: the drag ends there and nothing glides.
    scroll.SetScrollingEnabled(true);
    DragBy({760, 360}, -200);
    EXPECT_EQ(begins, 1);
    const float x = content.anchoredPosition.x;
    scroll.SetScrollingEnabled(false);
    EXPECT_EQ(ends, 1);
    h.MoveTo({200, 360});
    h.Frames(1);
    h.Release();
    h.Frames(30);
    EXPECT_EQ(content.anchoredPosition.x, x);
    EXPECT_EQ(ends, 1);
}

TEST_F(ScrollRectTest, ContentOutsideTheViewportCannotBeTapped) {
    scroll.SetHorizontalNormalizedPosition(1.0f);  // the button is scrolled out to the left
    const glm::vec2 where = buttonCentre();
    EXPECT_LT(where.x, view.screenRect().min.x);
    h.Tap(where);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(h.world().eventSystem().IsPointerOverGameObject());
}

}  // namespace
