#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/drag_handler.h"
#include "core/slot.h"
#include "core/ui_object_drag.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/rect_mask_2d.h"
#include "engine/scroll_rect.h"
#include "engine/world.h"
#include "scenes/pieces/ui_pieces.h"
#include "tests/support/harness.h"

namespace {

namespace ui = scenes::ui;
using engine::ScrollRect;

constexpr ui::Anchor kLeftMiddle{{0, 0.5f}, {0, 0.5f}};
constexpr float kHoldTime = 0.5f;
constexpr float kMaxScroll = 300.0f;
constexpr glm::vec2 kDragOffset{0, 60};  // canvas units: 40 px above the finger
// The 1280x720 test screen shows the 1920x1080 canvas at 1.5 units per pixel.
constexpr float kUnitsPerPixel = 1.5f;

void BuildTray(engine::World& w) {
    auto& canvas = ui::MakeCanvas(w, "Canvas", 0).gameObject();
    auto& tray = ui::Rect(w, "Tray", canvas, {0, -300}, {1200, 300});
    tray.gameObject().AddComponent<engine::RectMask2D>();
    auto& scroll = tray.gameObject().AddComponent<ScrollRect>();
    scroll.vertical = false;
    auto& content = ui::Rect(w, "Content", tray.gameObject(), {-900, 0}, {3000, 300}, kLeftMiddle);
    scroll.content = &content;
    auto& home = ui::Rect(w, "Holder", content.gameObject(), {1400, 0}, {200, 200}, kLeftMiddle);
    auto& item = ui::MakeButton(w, "Item", home.gameObject(), "", {0, 0}, {200, 200});
    ui::MakeImage(w, "Slot", canvas, "", {0, 250}, {300, 300}).gameObject().AddComponent<Slot>();
    auto& layer = ui::Fill(w, "DragLayer", canvas);

    auto& drag = item.gameObject().AddComponent<DragHandler>();
    drag.customerScrollRect = &tray.gameObject();
    drag.dragParent = &layer;
    drag.holdTime = kHoldTime;
    drag.maxScrollVelocityInDrag = kMaxScroll;
    drag.dragOffset = kDragOffset;
}

// A tray of 1200 units across, scrolled to its middle, holding one item in its home
// container (in the middle of the screen, low down); a slot at the top; the layer items
// are dragged in over everything.
class DragHandlerTest : public ::testing::Test {
protected:
    DragHandlerTest() {
        DragHandler::ResetForTests();
        h.world().scenes().Register("Drag", BuildTray);
        EXPECT_TRUE(h.Load("Drag"));
        h.Frames(1);
        item = h.world().FindComponent<DragHandler>();
        slot = h.world().FindComponent<Slot>();
        tray = h.world().FindComponent<ScrollRect>();
        home = h.world().Find("Holder")->GetComponent<engine::RectTransform>();
        itemRect = item->gameObject().GetComponent<engine::RectTransform>();
        itemAt = itemRect->screenCenter();
    }

    bool Picked() const {
        return DragHandler::itemBeingDragged == item && item->canDrag && DragHandler::isCustomerDragged;
    }
    bool CatchesPointer() const {
        auto* group = item->gameObject().GetComponent<engine::CanvasGroup>();
        return !group || group->blocksRaycasts;
    }
    engine::Transform* Parent(const engine::Component& c) const { return c.transform().parent(); }
    void ExpectHomeAndIdle() {
        EXPECT_EQ(Parent(*item), &home->transform());
        EXPECT_EQ(itemRect->anchoredPosition, item->StartPos());
        EXPECT_TRUE(CatchesPointer());
        EXPECT_FALSE(DragHandler::itemBeingDragged);
        EXPECT_FALSE(DragHandler::isCustomerDragged);
        EXPECT_FALSE(item->canDrag);
        EXPECT_TRUE(tray->scrollingEnabled);
        EXPECT_FLOAT_EQ(item->timer, kHoldTime);
    }
    void Pick() {
        h.Press(itemAt);
        h.Seconds(kHoldTime + 0.1f);
        ASSERT_TRUE(Picked());
    }

    harness::Harness h;
    DragHandler* item = nullptr;
    Slot* slot = nullptr;
    ScrollRect* tray = nullptr;
    engine::RectTransform* home = nullptr;
    engine::RectTransform* itemRect = nullptr;
    glm::vec2 itemAt{0.0f};
};

TEST_F(DragHandlerTest, OnlyAPressHeldForTheHoldTimePicks) {
    ASSERT_NEAR(itemAt.x, 640, 0.5f);
    h.Press(itemAt);
    h.Seconds(kHoldTime - 0.1f);
    EXPECT_FALSE(Picked());
    EXPECT_TRUE(item->isHolding);
    h.Release();
    h.Frames(1);
    EXPECT_FALSE(item->isHolding);
    ExpectHomeAndIdle();
    h.Seconds(1);
    EXPECT_FALSE(Picked());  // the lifted press does not go on counting

    Pick();
    EXPECT_TRUE(h.Logged("Mouse Button Down"));
    EXPECT_EQ(Parent(*item), &h.world().Find("DragLayer")->transform());
    EXPECT_FALSE(CatchesPointer());
    EXPECT_FALSE(tray->scrollingEnabled);
}

TEST_F(DragHandlerTest, PickedItemFollowsTheFingerAndGoesHomeWhenDroppedNowhere) {
    Pick();
    const glm::vec2 startPos = item->StartPos();
    for (glm::vec2 to : {glm::vec2{300, 400}, glm::vec2{1000, 450}}) {
        h.MoveTo(to);
        h.Frames(2);
        const glm::vec2 expected = to - glm::vec2(0, kDragOffset.y / kUnitsPerPixel);  // screen y runs down
        EXPECT_NEAR(itemRect->screenCenter().x, expected.x, 0.5f);
        EXPECT_NEAR(itemRect->screenCenter().y, expected.y, 0.5f);
    }
    EXPECT_FLOAT_EQ(tray->content->anchoredPosition.x, -900.0f);  // the tray stayed put under the drag
    h.Release();
    h.Frames(1);
    EXPECT_TRUE(h.Logged("Mouse Button Up"));
    EXPECT_EQ(item->StartPos(), startPos);
    ExpectHomeAndIdle();
    EXPECT_NEAR(itemRect->screenCenter().x, itemAt.x, 0.5f);
    EXPECT_NEAR(itemRect->screenCenter().y, itemAt.y, 0.5f);
}

TEST_F(DragHandlerTest, ReleaseOverTheSlotMovesTheHomeContainerUnderIt) {
    Pick();
    const glm::vec2 slotAt = slot->gameObject().GetComponent<engine::RectTransform>()->screenCenter();
    h.Drag({itemAt, slotAt}, 0.3f, false);
    EXPECT_TRUE(slot->isEntered);
    const glm::vec2 droppedAt = itemRect->canvasPosition();
    h.Release();
    h.Frames(1);
    EXPECT_EQ(Parent(*home), &slot->transform());
    EXPECT_EQ(Parent(*item), &home->transform());
    EXPECT_EQ(itemRect->anchoredPosition, item->StartPos());
    EXPECT_NEAR(home->canvasPosition().x, droppedAt.x, 0.01f);
    EXPECT_NEAR(home->canvasPosition().y, droppedAt.y, 0.01f);
    EXPECT_FALSE(slot->isEntered);
    EXPECT_FALSE(DragHandler::itemBeingDragged);
    EXPECT_FALSE(item->canDrag);
}

// The finger that picked is the finger until it lifts, whatever another finger does: its
// lift drops the item, over the slot or nowhere. (A press of any finger moves the UI
// selection the drag goes by, so a drag switches multi-touch off.)
class DragHandlerSecondFingerTest : public DragHandlerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DragHandlerSecondFingerTest, NeverTakesOverTheDrag) {
    const bool overSlot = GetParam();
    EXPECT_FALSE(h.world().input().multiTouchEnabled());
    Pick();
    const glm::vec2 slotAt = slot->gameObject().GetComponent<engine::RectTransform>()->screenCenter();
    h.Drag({itemAt, overSlot ? slotAt : glm::vec2{300, 400}}, 0.3f, false);
    h.Press({1200, 650}, 1);
    h.Frames(2);
    h.MoveTo({1100, 600}, 1);
    h.Release(0);
    h.Frames(1);
    EXPECT_FALSE(item->canDrag);
    EXPECT_FALSE(DragHandler::itemBeingDragged);
    EXPECT_EQ(Parent(*home), overSlot ? &slot->transform() : &tray->content->transform());
    EXPECT_EQ(Parent(*item), &home->transform());
    h.Release(1);
    h.Frames(2);
    EXPECT_EQ(Parent(*item), &home->transform());
}

INSTANTIATE_TEST_SUITE_P(Drops, DragHandlerSecondFingerTest, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "OverTheSlot" : "Nowhere"); });

TEST_F(DragHandlerTest, SlotIgnoresAReleaseWithNothingDragged) {
    const glm::vec2 slotAt = slot->gameObject().GetComponent<engine::RectTransform>()->screenCenter();
    h.Press(slotAt);
    h.Frames(2);
    EXPECT_TRUE(slot->isEntered);
    h.Release();
    h.Frames(1);
    EXPECT_FALSE(slot->isEntered);
    EXPECT_EQ(Parent(*home), &tray->content->transform());
}

TEST_F(DragHandlerTest, HidingTheItemEndsItsPress) {
    // Switched off in the middle of a hold: the hold never picks.
    h.Press(itemAt);
    h.Seconds(kHoldTime / 2);
    item->SetEnabled(false);
    h.Seconds(kHoldTime);
    EXPECT_FALSE(item->canDrag);
    EXPECT_FALSE(DragHandler::isCustomerDragged);
    h.Release();
    h.Frames(1);
    item->SetEnabled(true);

    // Hidden while picked: no release will come, so the tray is free again at once and
    // no slot can take the item.
    Pick();
    item->gameObject().SetActive(false);
    EXPECT_FALSE(DragHandler::itemBeingDragged);
    EXPECT_FALSE(DragHandler::isCustomerDragged);
    EXPECT_TRUE(tray->scrollingEnabled);
    h.Release();
    h.Frames(1);
    item->gameObject().SetActive(true);
    EXPECT_FALSE(item->canDrag);
    EXPECT_TRUE(CatchesPointer());
    EXPECT_FLOAT_EQ(item->timer, kHoldTime);
}

// The finger slides along the tray at a steady speed, then rests.
struct Swipe {
    float pixelsPerFrame;
    bool picks;
};
class DragHandlerSwipeTest : public DragHandlerTest, public ::testing::WithParamInterface<Swipe> {};

TEST_P(DragHandlerSwipeTest, OnlyASlowRightwardDriftStillPicks) {
    const Swipe s = GetParam();
    h.Press(itemAt);
    h.Frames(1);
    glm::vec2 at = itemAt;
    // Half a second: even the slow drift goes past the still press's few millimetres.
    for (int frame = 0; frame < 30; ++frame) {
        at.x += s.pixelsPerFrame;
        h.MoveTo(at);
        h.Frames(1);
    }
    h.Seconds(kHoldTime + 0.2f);  // resting on the item long enough for a fresh hold
    EXPECT_EQ(Picked(), s.picks);
    h.Release();
    h.Frames(1);
    EXPECT_FALSE(item->canDrag);
}

std::string SwipeName(const ::testing::TestParamInfo<Swipe>& info) {
    return std::string(info.param.pixelsPerFrame > 0 ? "Right" : "Left") +
           (std::abs(info.param.pixelsPerFrame) > 10 ? "Fast" : "Slow");
}

INSTANTIATE_TEST_SUITE_P(Swipes, DragHandlerSwipeTest,
                         ::testing::Values(Swipe{1.5f, true},  // 135 units/s rightwards
                                           Swipe{-1.5f, false},  // any leftward scroll
                                           Swipe{20.0f, false},  // 1800 units/s rightwards
                                           Swipe{-20.0f, false}),
                         SwipeName);

TEST_F(DragHandlerTest, LeavingTheItemEndsTheHold) {
    h.Press(itemAt);
    h.Frames(1);
    h.Drag({itemAt, itemAt - glm::vec2(0, 150)}, 0.15f, false);  // up and off, the tray does not follow
    EXPECT_FALSE(item->isPointerOverItem);
    EXPECT_FALSE(item->isHolding);
    h.MoveTo(itemAt);  // back over it without lifting
    h.Seconds(kHoldTime + 0.2f);
    EXPECT_FALSE(Picked());
}

// A sticker on the interface and a puck in the world, both dragged freely.
class UiObjectDragTest : public ::testing::Test {
protected:
    UiObjectDragTest() {
        h.world().scenes().Register("FreeDrag", [](engine::World& w) {
            auto& cam = w.CreateObject("Main Camera");
            cam.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
            cam.AddComponent<engine::Camera>();
            auto& puck = w.CreateObject("Puck");
            puck.transform().SetLocalPosition({-3, -2, 4});
            puck.AddComponent<engine::BoxCollider2D>();
            puck.AddComponent<UiObjectDrag>();
            auto& canvas = ui::MakeCanvas(w, "Canvas", 0).gameObject();
            ui::MakeImage(w, "Sticker", canvas, "", {-600, 300}, {150, 150}).gameObject().AddComponent<UiObjectDrag>();
        });
        EXPECT_TRUE(h.Load("FreeDrag"));
        h.Frames(1);
    }
    harness::Harness h;
};

TEST_F(UiObjectDragTest, InterfaceObjectStaysUnderTheFinger) {
    auto* sticker = h.world().Find("Sticker")->GetComponent<engine::RectTransform>();
    const glm::vec2 to{1000, 500};
    h.Drag({sticker->screenCenter(), {700, 200}, to}, 0.5f);
    EXPECT_NEAR(sticker->screenCenter().x, to.x, 0.5f);
    EXPECT_NEAR(sticker->screenCenter().y, to.y, 0.5f);
    h.Frames(5);
    EXPECT_NEAR(sticker->screenCenter().x, to.x, 0.5f);  // released, it stays
}

TEST_F(UiObjectDragTest, WorldObjectTakesTheFingersWorldPointAndKeepsItsDepth) {
    auto& puck = h.world().Find("Puck")->transform();
    h.DragWorld({{-3, -2, 0}, {2, 1, 0}}, 0.5f);
    EXPECT_NEAR(puck.localPosition().x, 2.0f, 0.01f);
    EXPECT_NEAR(puck.localPosition().y, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(puck.localPosition().z, 4.0f);
}

}  // namespace
