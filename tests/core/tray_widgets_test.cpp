/*
 * Drives the tray buttons, the two sweeping scroll views and the page carousel through real frames
 * of small scenes registered with the test harness. Each fixture's constructor registers a scene,
 * loads it and runs a frame, so every test starts from a live world. Tray tests raise events on
 * the shared EventManager and then read icon states and normalized scroll positions, mostly by
 * sampling one value per frame and counting steps. Carousel tests move the content by a drag or by
 * writing its position, then read the selected page, the content's x and the page scales.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "core/horizontal_normalized_right.h"
#include "core/scroll_view_item.h"
#include "core/snap_scroller.h"
#include "core/verical_normilized.h"
#include "engine/game_object.h"
#include "engine/rect_mask_2d.h"
#include "engine/scroll_rect.h"
#include "engine/world.h"
#include "scenes/pieces/ui_pieces.h"
#include "tests/support/harness.h"

namespace {

namespace ui = scenes::ui;
using engine::ScrollRect;

// The first pair is the point in the parent, the second the child's own point that hangs there.
// Here it is left middle on left middle, so x counts rightwards from the parent's left edge to the
// child's.
constexpr ui::Anchor kRowAnchor{{0, 0.5f}, {0, 0.5f}};
constexpr ui::Anchor kBottomMiddle{{0.5f, 0}, {0.5f, 0}};

// The tests reach this object through EventManager::Instance, so a tray scene has to contain it.
void MakeHub(engine::World& w) { w.CreateObject("EventManager").AddComponent<EventManager>(); }

// A scroll view of `view` canvas units in the middle of the screen, its content `content`
// units hung from `where`.
ScrollRect& MakeScrollView(engine::World& w, engine::GameObject& canvas, const char* name, glm::vec2 view,
                           glm::vec2 content, ui::Anchor where) {
    auto& v = ui::Rect(w, name, canvas, {0, 0}, view);
    v.gameObject().AddComponent<engine::RectMask2D>();
    auto& scroll = v.gameObject().AddComponent<ScrollRect>();
    scroll.content = &ui::Rect(w, std::string(name) + " Content", v.gameObject(), {0, 0}, content, where);
    // Positions may leave 0..1 here. The sweeps stop up to one step beyond the end, and the tests
    // read that overshoot, which a clamped view would hide.
    scroll.movementType = ScrollRect::MovementType::Unrestricted;
    return scroll;
}

// Tray buttons with an icon each, and both sweeping scroll views.
class TrayTest : public ::testing::Test {
protected:
    static constexpr TruckAssembly kParts[] = {TruckAssembly::FrontWheel, TruckAssembly::Light, TruckAssembly::Ladder};

    TrayTest() {
        h.world().scenes().Register("Tray", [](engine::World& w) {
            MakeHub(w);
            auto& canvas = ui::MakeCanvas(w, "Canvas", 0).gameObject();
            // 2400 units of content in an 800-unit view leave 1600 to travel, so one 0.03 step of
            // the sweep is 48 units.
            auto& across = MakeScrollView(w, canvas, "Across", {800, 200}, {2400, 200}, kRowAnchor);
            across.vertical = false;
            across.gameObject().AddComponent<HorizontalNormalizedRight>();
            auto& content = across.content->gameObject();
            // Left edges at 150, 450 and 750 with buttons 200 wide leave gaps of 100 units.
            float x = 150;
            for (TruckAssembly part : kParts) {
                auto& button = ui::MakeButton(w, "Button", content, "", {x, 0}, {200, 200}, kRowAnchor);
                button.gameObject().AddComponent<ScrollViewItem>(part);
                // IconShown looks at child 0, so the icon must stay the button's first child.
                ui::MakeImage(w, "Icon", button.gameObject(), "", {0, 0}, {150, 150});
                x += 300;
            }
            auto& upright = MakeScrollView(w, canvas, "Upright", {200, 600}, {200, 1800}, kBottomMiddle);
            upright.horizontal = false;
            upright.gameObject().AddComponent<VericalNormilized>();
        });
        EXPECT_TRUE(h.Load("Tray"));
        h.Frames(1);
    }

    // Throws when no item has the part, so a broken scene ends the test with a message instead of
    // a null dereference.
    ScrollViewItem& Item(TruckAssembly part) {
        for (auto* item : h.world().FindComponents<ScrollViewItem>())
            if (item->Truck == part) return *item;
        throw std::runtime_error("no tray item");
    }
    // Reads the icon's own flag, which hiding a parent would not change.
    static bool IconShown(const ScrollViewItem& item) {
        return item.transform().GetChild(0)->gameObject().activeSelf();
    }
    ScrollRect& View(const char* name) { return *h.world().Find(name)->GetComponent<ScrollRect>(); }

    // Runs frames until `read` settles, noting every 0.03 step it took towards `direction`.
    struct Sweep {
        // Counts only full steps in the asked direction; frames of pause or rest add nothing.
        int steps = 0;
        float end = 0;
    };
    template <class Read>
    Sweep Follow(Read read, float direction) {
        Sweep s;
        float last = read();
        // The loop has no early exit: all 240 frames run, so the caller's sweep, pause included,
        // has to fit into them.
        for (int frame = 0; frame < 240; ++frame) {
            h.Frames(1);
            const float now = read();
            // Multiplying by the direction makes a step the right way positive. A resting frame
            // gives |0 - 0.03| = 0.03 and two steps in one frame give |0.06 - 0.03| = 0.03, both
            // outside the 0.002 tolerance, so neither counts.
            if (std::abs((now - last) * direction - 0.03f) < 0.002f) ++s.steps;
            last = now;
        }
        s.end = last;
        return s;
    }

    harness::Harness h;
};

TEST_F(TrayTest, ItemHidesItsIconOnlyForItsOwnPart) {
    // No frame runs before the checks below, so the item has to react inside Invoke itself.
    EventManager::Instance->OnItemAssemble.Invoke(TruckAssembly::Light);
    EXPECT_FALSE(IconShown(Item(TruckAssembly::Light)));
    EXPECT_TRUE(Item(TruckAssembly::Light).IsSelected);
    EXPECT_TRUE(h.Logged("Light Item added"));
    for (TruckAssembly other : {TruckAssembly::FrontWheel, TruckAssembly::Ladder}) {
        EXPECT_TRUE(IconShown(Item(other)));
        EXPECT_FALSE(Item(other).IsSelected);
    }

    // Other parts later, and the same part again, leave it used up.
    EventManager::Instance->OnItemAssemble.Invoke(TruckAssembly::Ladder);
    EventManager::Instance->OnItemAssemble.Invoke(TruckAssembly::Light);
    h.Frames(2);
    EXPECT_FALSE(IconShown(Item(TruckAssembly::Light)));
    EXPECT_TRUE(Item(TruckAssembly::Light).IsSelected);
    EXPECT_FALSE(IconShown(Item(TruckAssembly::Ladder)));
    EXPECT_TRUE(IconShown(Item(TruckAssembly::FrontWheel)));
    EXPECT_FALSE(h.Logged("FrontWheel Item added"));
}

TEST_F(TrayTest, HorizontalTraySweepsOnceFromItsRightEndAfterLoading) {
    ScrollRect& across = View("Across");
    h.Seconds(1);
    EXPECT_FLOAT_EQ(across.horizontalNormalizedPosition(), 0.0f);  // nothing before the overlay is done

    EventManager::Instance->OnLoadingComplete.Invoke();
    // Read with no frame in between: the jump to the right end happens during the event, and only
    // the stepping waits.
    EXPECT_NEAR(across.horizontalNormalizedPosition(), 1.0f, 1e-4f);
    h.Seconds(0.18f);
    EXPECT_NEAR(across.horizontalNormalizedPosition(), 1.0f, 1e-4f);  // the pause

    const Sweep s = Follow([&] { return across.horizontalNormalizedPosition(); }, -1.0f);
    // 33 steps of 0.03 cover 0.99 and still fall short; the 34th reaches 1.02, leaving the
    // position near -0.02. The two bounds below allow exactly that: at or past the end, by less
    // than one step.
    EXPECT_EQ(s.steps, 34);
    EXPECT_LE(s.end, 0.0f);
    EXPECT_GT(s.end, -0.03f);
    h.Seconds(2);
    EXPECT_FLOAT_EQ(across.horizontalNormalizedPosition(), s.end);  // once only
}

TEST_F(TrayTest, HorizontalSweepRaisedTwiceRunsAtItsOwnPace) {
    ScrollRect& across = View("Across");
    EventManager::Instance->OnLoadingComplete.Invoke();
    h.Seconds(0.5f);
    // Half a second in, the first sweep is already past its pause and moving. This raise has to
    // send it back to 1 and start the pause again.
    EventManager::Instance->OnLoadingComplete.Invoke();
    h.Seconds(0.7f);
    // 0.5 s of stepping is 15 steps of 0.03; two sweeps at once would be twice as far.
    EXPECT_NEAR(across.horizontalNormalizedPosition(), 1.0f - 15 * 0.03f, 0.035f);
    // Steps are not counted here because about 15 were already taken before Follow began; only the
    // resting place matters.
    const Sweep s = Follow([&] { return across.horizontalNormalizedPosition(); }, -1.0f);
    EXPECT_LE(s.end, 0.0f);
    EXPECT_GT(s.end, -0.03f);
}

TEST_F(TrayTest, VerticalTraySweepsUpWhenShownAndAfterLoading) {
    ScrollRect& upright = View("Upright");
    auto read = [&] { return upright.verticalNormalizedPosition(); };
    // Shown with the scene: the first sweep is already under way.
    Sweep s = Follow(read, 1.0f);
    // All 34 steps are still to be seen after the fixture's own frame, since the sweep pauses
    // before it starts to move.
    EXPECT_EQ(s.steps, 34);
    EXPECT_GE(s.end, 1.0f);
    EXPECT_LT(s.end, 1.03f);

    for (int round = 0; round < 2; ++round) {
        // The two ways to start the sweep again: showing the object anew, then the loading event.
        // Both must return the position to 0 at once, even though the last sweep left it just
        // above 1.
        if (round == 0) {
            upright.gameObject().SetActive(false);
            upright.gameObject().SetActive(true);
        } else {
            EventManager::Instance->OnLoadingComplete.Invoke();
        }
        EXPECT_NEAR(read(), 0.0f, 1e-4f) << round;
        s = Follow(read, 1.0f);
        EXPECT_EQ(s.steps, 34) << round;
        EXPECT_GE(s.end, 1.0f) << round;
        EXPECT_LT(s.end, 1.03f) << round;
    }
}

// Three 600-unit pages in a 600-unit view; the content's left edge hangs at the view's
// middle, so content x = -600 i centres page i.
class SnapScrollerTest : public ::testing::Test {
protected:
    SnapScrollerTest() {
        h.world().scenes().Register("Carousel", [](engine::World& w) {
            auto& canvas = ui::MakeCanvas(w, "Canvas", 0).gameObject();
            auto& view = ui::Rect(w, "View", canvas, {0, 0}, {600, 400});
            auto& scroll = view.gameObject().AddComponent<ScrollRect>();
            scroll.vertical = false;
            // Without inertia the carousel alone moves the content after a release, so the resting
            // place doesn't depend on the speed of the drag.
            scroll.inertia = false;
            scroll.movementType = ScrollRect::MovementType::Unrestricted;
            auto& content = ui::Rect(w, "Content", view.gameObject(), {0, 0}, {1800, 400}, {{0.5f, 0.5f}, {0, 0.5f}});
            scroll.content = &content;
            auto& carousel = content.gameObject().AddComponent<SnapScroller>();
            carousel.panCount = 3;
            carousel.snapSpeed = 10;
            carousel.scaleOffset = 1;
            carousel.scaleSpeed = 10;
            carousel.panOffset = 300;
            for (int i = 0; i < 3; ++i)  // all at the start: the carousel lays them out
                carousel.instPans.push_back(
                    ui::MakeImage(w, "Page", content.gameObject(), "", {0, 25}, {600, 400}, {{0, 0.5f}, {0.5f, 0.5f}})
                        .rectTransform());
            carousel.panTemplate = carousel.instPans[0];
            // The listeners live on the scroll view while the carousel sits on its content, so
            // they hold a checked reference and do nothing once the carousel is gone.
            engine::Ref<SnapScroller> ref(carousel);
            scroll.onBeginDrag.AddListener([ref] {
                if (ref) ref->scrolling(true);
            });
            scroll.onEndDrag.AddListener([ref] {
                if (ref) ref->scrolling(false);
            });
        });
        EXPECT_TRUE(h.Load("Carousel"));
        snap = h.world().FindComponent<SnapScroller>();
        // The pages are laid out by the time this frame is over; the layout test reads them
        // without running another.
        h.Frames(1);
    }

    float ContentX() const { return snap->contentRect->anchoredPosition.x; }
    float PageScale(int i) const { return snap->instPans[static_cast<std::size_t>(i)]->transform().localScale().x; }

    harness::Harness h;
    SnapScroller* snap = nullptr;
};

TEST_F(SnapScrollerTest, LaysPagesOutOneTemplateWidthApart) {
    ASSERT_EQ(snap->panPos.size(), 3u);
    ASSERT_EQ(snap->panScale.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& page = *snap->instPans[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(page.anchoredPosition.x, 600.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(page.anchoredPosition.y, 25.0f) << i;
    }
    // Each entry is the content position that centres its page, hence the negated page position.
    // The first stays zero in y too, although its page sits at 25.
    EXPECT_EQ(snap->panPos[0], glm::vec2(0.0f));
    EXPECT_EQ(snap->panPos[1], glm::vec2(-600, -25));
    EXPECT_EQ(snap->panPos[2], glm::vec2(-1200, -25));
}

TEST_F(SnapScrollerTest, SmoothStepEasesAndClamps) {
    struct Case {
        // The wanted values follow 3f² - 2f³: at 0.25 that is 0.1875 - 0.03125 = 0.15625 of the
        // way from 10 to 20. Factors below 0 or above 1 give the ends.
        float f, want;
    } cases[] = {{-1, 10}, {0, 10}, {0.5f, 15}, {0.25f, 10 + 10 * 0.15625f}, {1, 20}, {3, 20}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SnapScroller::SmoothStep(10, 20, c.f), c.want) << c.f;
}

TEST_F(SnapScrollerTest, SnapsToTheNearestPageOnlyAfterTheFingerLetsGo) {
    // 700 units (467 px) to the left, then the finger rests.
    h.Drag({{640, 360}, {640 - 467, 360}}, 0.4f, false);
    h.Seconds(1);
    const float held = ContentX();
    EXPECT_TRUE(snap->isScrolling);
    EXPECT_LT(held, -640.0f);
    EXPECT_GT(held, -700.0f);
    EXPECT_EQ(snap->selectionPanID, 1);
    // Pages keep resizing while held: the near one grows, the farthest bottoms out at 0.8.
    EXPECT_GT(PageScale(1), 1.1f);
    // At a distance of more than 640 units, 0.3 + 300 / distance would fall below 0.77, so 0.8
    // shows the floor at work.
    EXPECT_NEAR(PageScale(0), 0.8f, 0.01f);
    EXPECT_NEAR(PageScale(2), 0.3f + 300.0f / (held + 1200.0f), 0.01f);

    h.Release();
    h.Seconds(3);
    EXPECT_FALSE(snap->isScrolling);
    EXPECT_NEAR(ContentX(), -600.0f, 0.5f);
    EXPECT_NEAR(PageScale(1), 1.3f, 0.01f);
    EXPECT_NEAR(PageScale(0), 0.8f, 0.01f);
    // Page 1's stored position has y = -25, but snapping moves the content in x only.
    EXPECT_FLOAT_EQ(snap->contentRect->anchoredPosition.y, 0.0f);
}

TEST_F(SnapScrollerTest, HalfwayBetweenTwoPagesGoesToTheFirst) {
    // 300 units from page 0 and from page 1 alike; the tie has to go to the lower index.
    snap->contentRect->anchoredPosition.x = -300;
    h.Seconds(3);
    EXPECT_EQ(snap->selectionPanID, 0);
    EXPECT_NEAR(ContentX(), 0.0f, 0.5f);
}

TEST_F(SnapScrollerTest, AnOffsetNoPageIsNearestToKeepsTheSelectionOnAPage) {
    // 7 is outside the three pages and an infinite offset is equally far from all of them, so the
    // step has to bring the index back into range without finding a nearest page.
    snap->selectionPanID = 7;
    snap->contentRect->anchoredPosition.x = INFINITY;
    snap->FixedUpdate();  // one step, so the odd position goes no further
    EXPECT_GE(snap->selectionPanID, 0);
    EXPECT_LT(snap->selectionPanID, 3);
    // A finite position again before the fixture tears the world down.
    snap->contentRect->anchoredPosition.x = 0;
}

}  // namespace
