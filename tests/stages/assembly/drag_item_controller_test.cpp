/*
 * Plays picking a part from the tray of the first truck scene with simulated presses, and checks
 * how DragItemController turns a hold into a carried part and a missed drop back into a tray icon.
 * Other tests cover what prevents or cancels a hold and the delayed scene change after the level
 * is completed. SetUp waits until the overlay has gone and the tray is at rest, because presses
 * are aimed at the cards' current screen positions.
 */
#include "core/scene_names.h"
#include "stages/assembly/drag_item_controller.h"

#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "core/scroll_view_item.h"
#include "engine/camera.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "stages/assembly/truck_items_controller.h"
#include "tests/stages/assembly/assembly_test_support.h"

namespace {

using engine::GameObject;

class DragItemControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        assembly_test::ResetStatics();
        ASSERT_TRUE(assembly_test::LoadReady(h, SceneNames::Truck1Assembling));
        h.Seconds(2.5f);  // the tray has slid back to its start
        drag = h.world().FindComponent<DragItemController>();
        ASSERT_NE(drag, nullptr);
    }
    void TearDown() override { assembly_test::ResetStatics(); }

    GameObject& Card(const char* part) { return assembly_test::Object(h, std::string("Tray") + part); }
    // Reads the position at the moment of the call, so a value taken while the tray is still
    // sliding would soon miss the card.
    glm::vec2 At(const char* part) { return Card(part).GetComponent<engine::RectTransform>()->screenCenter(); }
    GameObject& Icon(const char* part) { return Card(part).transform().GetChild(0)->gameObject(); }
    GameObject& Detector() { return assembly_test::Object(h, "Detector"); }

    harness::Harness h;
    DragItemController* drag = nullptr;
};

TEST_F(DragItemControllerTest, NothingIsPickedBeforeTheLoadingScreenIsDone) {
    // Starts the scene over without the wait that SetUp makes, so the hold comes while the scene
    // is still loading.
    ASSERT_TRUE(h.Load(SceneNames::Truck1Assembling));
    h.Frames(30);
    h.Hold(At("FrontWheel"), 1.0f);
    EXPECT_FALSE(h.Logged("Item Picked"));
}

TEST_F(DragItemControllerTest, AShortPressPicksNothingAndAStillOneCarriesThePartAboveTheFinger) {
    h.Hold(At("FrontWheel"), drag->holdingTime * 0.5f);
    EXPECT_FALSE(h.Logged("Item Picked"));
    EXPECT_TRUE(Icon("FrontWheel").activeSelf());
    // The timer is back at its full length after an early release, so short presses do not add up
    // to one hold.
    EXPECT_FLOAT_EQ(drag->timer, drag->holdingTime);

    h.Press(At("FrontWheel"));
    h.Seconds(drag->holdingTime + 0.1f);
    ASSERT_TRUE(drag->pickItem);
    EXPECT_FALSE(Icon("FrontWheel").activeSelf());
    // The tray must not scroll while a part is carried, or moving the finger would drag the tray
    // along. The release below has to turn scrolling on again.
    EXPECT_FALSE(assembly_test::Object(h, "TrayView").GetComponent<engine::ScrollRect>()->scrollingEnabled);
    const glm::vec2 finger{400, 250};
    h.MoveTo(finger);
    h.Frames(1);
    const glm::vec3 under = h.world().mainCamera()->ScreenToWorldPoint(finger);
    const glm::vec3 at = Detector().transform().position();
    EXPECT_NEAR(at.x, under.x + drag->offset.x, 1e-3f);
    // The part rides one world unit higher than offset alone would put it, which keeps it clear of
    // the finger.
    EXPECT_NEAR(at.y, under.y + drag->offset.y + 1.0f, 1e-3f);
    EXPECT_EQ(Detector().GetComponent<engine::SpriteRenderer>()->sortingOrder, DragItemController::kDetectorOrder);
    EXPECT_EQ(Detector().GetComponent<engine::SpriteRenderer>()->sprite, "vehicles/truck1/front_wheel.svg");

    h.Release();
    h.Frames(1);
    EXPECT_FALSE(Detector().activeSelf());
    EXPECT_TRUE(Icon("FrontWheel").activeSelf());  // a miss: back in the tray
    EXPECT_TRUE(assembly_test::Object(h, "TrayView").GetComponent<engine::ScrollRect>()->scrollingEnabled);
    EXPECT_TRUE(h.Logged("On Pointer Up"));
}

TEST_F(DragItemControllerTest, AHoldWhileTheTrayDriftsIsCancelled) {
    auto& tray = *assembly_test::Object(h, "TrayView").GetComponent<engine::ScrollRect>();
    // The first drift is slow but negative and the second is positive and above ScrollSpeed;
    // either one must cancel the hold.
    for (float drift : {-0.5f, drag->ScrollSpeed + 1.0f}) {  // millimetres per second
        h.Press(At("BackWheel1"));
        h.Frames(1);
        // A velocity of 1 is set first only to read the scale to millimetres. If it reads as 0.25,
        // a drift of -0.5 needs a velocity of -2, which the next line sets.
        tray.SetVelocity({1.0f, 0});
        tray.SetVelocity({drift / tray.velocityMillimetres().x, 0});
        h.Seconds(drag->holdingTime + 0.2f);
        EXPECT_FALSE(drag->pickItem) << drift;
        EXPECT_FALSE(drag->isHolding) << drift;
        h.Release();
        h.Seconds(0.5f);
    }
    EXPECT_FALSE(h.Logged("Item Picked"));
}

TEST_F(DragItemControllerTest, AButtonWhosePartIsOnDoesNothing) {
    // Marks the part as already placed without dragging it. The press must then not even count as
    // a hold, so isHolding is checked as well as pickItem.
    Card("Light").GetComponent<ScrollViewItem>()->IsSelected = true;
    h.Press(At("Light"));
    h.Seconds(drag->holdingTime + 0.2f);
    EXPECT_FALSE(drag->isHolding);
    EXPECT_FALSE(drag->pickItem);
    h.Release();
    h.Frames(1);
}

TEST_F(DragItemControllerTest, TheNextSceneIsAskedForOneSecondAfterTheLevelIsDone) {
    drag->LevelName = SceneNames::MainMenu;
    EventManager::Instance->OnLevelCompleted.Invoke();
    EXPECT_TRUE(h.Logged("Level Completed!"));
    // The two waits bracket the delay: after 0.95 s the old scene is still current, and after 1.05
    // s the new one is.
    h.Seconds(0.95f);
    EXPECT_EQ(h.world().currentScene(), SceneNames::Truck1Assembling);
    h.Seconds(0.1f);
    EXPECT_EQ(h.world().currentScene(), SceneNames::MainMenu);
}

}  // namespace
