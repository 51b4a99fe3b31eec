/*
 * Plays the filling station by simulated touch and checks what each job leaves behind: counters,
 * progress bar, log lines, the saved stage and the scene asked for next. Open writes the chosen
 * vehicle into the Singleton statics, loads the scene and waits for the vehicle to arrive; only
 * then do the tests touch anything. Further suites repeat the play over frame lengths and screen
 * shapes. The game keeps state in statics, so the fixtures reset them before and after each test.
 */
#include "scenes/fueling_scene.h"

#include <string>

#include <gtest/gtest.h>

#include "core/singleton.h"
#include "engine/box_collider_2d.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "stages/fueling/fuel_scene_manager.h"
#include "stages/fueling/item_drag.h"
#include "tests/support/fueling_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace {

using harness::SavedFueling;
using harness::SceneRequested;

// vehicleId goes into Singleton::SelectedLevel, kind is what the manager must make of it, and
// mission is the scene that has to be requested at the end. waterFirst is read only when water is
// true.
struct Visit {
    int vehicleId;
    Vehicles kind;
    const char* mission;
    bool water;
    bool waterFirst;
};

// One vehicle of each fuelled kind; the trucks take their two jobs in both orders.
const Visit kVisits[] = {
    {0, Vehicles::Truck1, "Level1", true, true},       {1, Vehicles::Truck2, "Level2", true, false},
    {2, Vehicles::Truck3, "Level3", true, true},       {9, Vehicles::TowTruck, "Level10", false, false},
    {4, Vehicles::Helicopter, "Level5", false, false},
};

// The enum value is the index, so this array has to follow the order of Vehicles. gtest also wants
// unique names within a suite, which means no two rows of kVisits may share a kind.
std::string Name(const ::testing::TestParamInfo<Visit>& info) {
    const char* names[] = {"Truck1", "Truck2", "Truck3", "TowTruck", "Helicopter"};
    return names[static_cast<int>(info.param.kind)];
}

class FuelingTest : public ::testing::Test {
protected:
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }

    // Anything that must be in place at load time, such as FuelingStatus for a replay, is set
    // before this call. The ASSERT ends only this helper: after a failed load the wait is skipped,
    // but the calling test goes on.
    void Open(int vehicleId) {
        Singleton::isSelected = true;
        Singleton::SelectedLevel = vehicleId;
        ASSERT_TRUE(h.Load("Fueling"));
        child.WaitForArrival();
    }
    // Dereferences Instance unchecked, so it is for use while the station is loaded. The wait for
    // departure in the play-through reads Instance.get() instead, as the station can vanish there.
    FuelSceneManager& M() { return *FuelSceneManager::Instance; }
    float Bar() { return M().ProgressBar->value(); }

    harness::Harness h;
    harness::FuelingChild child{h};
};

class FuelingPlayThrough : public FuelingTest, public ::testing::WithParamInterface<Visit> {};

// How many jobs lead to departure depends on the row. Truck1 takes water, is still there with one
// job counted, then leaves after petrol; Truck2 takes petrol, is still there, then leaves after
// water; TowTruck and Helicopter leave after petrol alone.
TEST_P(FuelingPlayThrough, EveryJobByTouchSavesTheStageAndLeavesForTheMission) {
    const Visit c = GetParam();
    Open(c.vehicleId);
    ASSERT_EQ(M().Vehicle, c.kind);
    EXPECT_FALSE(child.Object("SkipButton").activeSelf());
    EXPECT_NEAR(M().selectedTruck->transform().position().x, c.kind == Vehicles::Helicopter ? 0.59f : M().EndPosX,
                0.01f);
    EXPECT_EQ(child.Shown("Indicator"), c.water);
    if (!c.water) {
        // No water here: the pump does not answer and its hose stays away.
        h.TapObject("WaterPump");
        h.Frames(2);
        EXPECT_FALSE(child.Shown("WaterPipe"));
    }

    if (c.water && c.waterFirst) {
        child.DoWater();
        EXPECT_FALSE(child.Shown("WaterPipe"));
        EXPECT_EQ(M().levelcompleteCount, 1);
        EXPECT_TRUE(child.Shown("PetrolHint"));  // the other job's hint comes back
        EXPECT_FALSE(M().departed());
    }
    child.DoPetrol();
    EXPECT_TRUE(h.Logged("petrol....."));
    EXPECT_EQ(M().petrolcount, 3);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_EQ(child.Object("Lamp3").GetComponent<engine::SpriteRenderer>()->sprite, "fueling/lamp_green.svg");
    // Angles are compared with their sign: the same pose reported as 183.4 would fail.
    EXPECT_NEAR(child.Object("Needle").transform().localEulerAngles().z, -176.6f, 0.01f);
    if (c.water && !c.waterFirst) {
        EXPECT_FALSE(M().departed());
        EXPECT_TRUE(child.Shown("Indicator"));  // now the water pump
        child.DoWater();
    }
    EXPECT_TRUE(M().departed());
    EXPECT_TRUE(Singleton::Level.FuelingStatus);
    EXPECT_TRUE(SavedFueling(h));
    EXPECT_TRUE(h.Logged("Event: Users: key: Fueling-" + Singleton::GetLevelNumber() + ": value: Completed"));
    EXPECT_EQ(h.world().FindComponents<FuelSceneManager>().size(), 1u);

    // The mission may be built by now: the station is gone once it loads, so watch the
    // vehicle on its way out.
    float outAt = 0.0f;
    ASSERT_TRUE(h.Until(
        [&] {
            // Both pointers are looked up afresh on each poll, because the scene change can remove
            // the manager and the truck. outAt keeps the last x seen before that; it starts at 0,
            // so a truck never seen driving off fails the check below.
            if (FuelSceneManager* m = FuelSceneManager::Instance.get())
                if (engine::GameObject* truck = m->selectedTruck.get()) outAt = truck->transform().position().x;
            return SceneRequested(h, c.mission);
        },
        12.0f))
        << c.mission;
    EXPECT_GT(outAt, 15.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FuelingPlayThrough, ::testing::ValuesIn(kVisits), Name);

// The play-through gives this same vehicle its water first, so the pump can answer on arrival.
// Here the petrol nozzle has been picked up, and even a failed carry commits the visit to petrol
// until that job is done.
TEST_F(FuelingTest, APetrolNozzleLetGoShortOfTheCapGoesHomeAndKeepsThePumpWaiting) {
    Open(0);
    const glm::vec3 rest = child.Where("PetrolNozzle");
    const glm::vec3 hint = child.Where("PetrolHint");
    child.CarryNozzle("PetrolNozzle", {3.0f, 3.0f, 0.0f});
    EXPECT_FALSE(h.Logged("petrol....."));
    EXPECT_EQ(child.Where("PetrolNozzle"), rest);
    EXPECT_NEAR(child.Where("PetrolHint").x, hint.x, 0.3f);  // back from the cap (it bobs)
    EXPECT_FALSE(child.Shown("HydrantIndicator"));
    // The water pump waits until the petrol is in.
    h.TapObject("WaterPump");
    h.Frames(2);
    EXPECT_FALSE(child.Shown("WaterPipe"));

    child.DoPetrol();
    h.TapObject("WaterPump");
    h.Frames(2);
    EXPECT_TRUE(child.Shown("WaterPipe"));
}

// A quick child on a slow tablet: the nozzle reaches the cap and the finger lifts within one
// frame, so the lift is the only report of where the finger went.
class FuelingQuickCarry : public FuelingTest, public ::testing::WithParamInterface<float> {};

TEST_P(FuelingQuickCarry, ANozzleCarriedOntoItsCapAndLetGoInOneFrameFills) {
    Open(0);
    h.SetFrameStep(GetParam());
    // The nozzle rides at an offset from the finger, so the finger aims at the cap minus kCarry to
    // bring the nozzle itself onto the cap.
    const glm::vec2 cap = h.ScreenOf(child.Where("PetrolCap") - harness::FuelingChild::kCarry);
    h.Press(h.ScreenOfObject("PetrolNozzle"));
    h.Frames(2);
    // The press had two frames to take hold; from here no frame runs until the finger is up. A
    // frame between the move and the release would let the drag be seen on its way, and the case
    // would be lost.
    h.MoveTo(cap);
    h.Release();
    h.Frames(2);
    EXPECT_TRUE(h.Logged("petrol....."));
    EXPECT_TRUE(M().IsItemWorking);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, FuelingQuickCarry, ::testing::Values(harness::kFrame, 0.16f, 0.25f));

TEST_F(FuelingTest, AWaterNozzleLetGoShortGoesHomeButItsHintKeepsPointingAtTheCap) {
    Open(1);
    h.TapObject("WaterPump");
    h.Frames(2);
    const glm::vec3 rest = child.Where("WaterNozzle");
    child.CarryNozzle("WaterNozzle", {6.0f, 3.0f, 0.0f});
    EXPECT_EQ(child.Where("WaterNozzle"), rest);
    EXPECT_TRUE(child.Shown("Indicator"));
    // Accepts an x from the cap's own up to 0.6 to its right. The petrol hint, by contrast,
    // returns to where it started.
    EXPECT_NEAR(child.Where("Indicator").x, child.Where("WaterCap").x + 0.3f, 0.3f);
    child.NozzleToCap("WaterNozzle", "WaterCap");
    EXPECT_TRUE(h.Logged("Water....."));
    EXPECT_FALSE(child.Shown("Indicator"));
}

TEST_F(FuelingTest, ANozzleTouchedWhileTheOtherFillingRunsStaysPut) {
    Open(2);
    h.TapObject("WaterPump");
    h.Frames(2);
    child.NozzleToCap("WaterNozzle", "WaterCap");
    EXPECT_TRUE(M().IsItemWorking);
    const glm::vec3 petrolRest = child.Where("PetrolNozzle");
    child.CarryNozzle("PetrolNozzle", child.Where("PetrolCap"));
    EXPECT_EQ(child.Where("PetrolNozzle"), petrolRest);
    EXPECT_FALSE(h.Logged("petrol....."));
    // The seated water nozzle does not come loose either.
    child.WaitForTheSeat();
    // Read only after the seat is reached, since a nozzle still sliding into place would differ by
    // itself. Local position leaves out movement of the parent.
    const glm::vec3 seated = child.Object("WaterNozzle").transform().localPosition();
    child.CarryNozzle("WaterNozzle", {0, 3, 0});
    EXPECT_EQ(child.Object("WaterNozzle").transform().localPosition(), seated);

    child.Press("Lever", 3);
    child.WaitForTheWrapUp();
    EXPECT_FALSE(M().IsItemWorking);
    child.DoPetrol();
    EXPECT_TRUE(M().departed());
}

TEST_F(FuelingTest, TheLeverTakesOnePullInTwoSecondsAndTheWrongNozzleOpensNothing) {
    Open(0);
    h.TapObject("WaterPump");
    h.Frames(2);
    // The water nozzle on the petrol cap is just a nozzle in the wrong place.
    const glm::vec3 petrolCap = child.Where("PetrolCap");
    child.CarryNozzleVia("WaterNozzle", petrolCap + glm::vec3(0, 3, 0), petrolCap);
    EXPECT_FALSE(M().IsItemWorking);
    EXPECT_FALSE(h.Logged("Water....."));
    child.NozzleToCap("WaterNozzle", "WaterCap");
    child.WaitForTheSeat();
    ASSERT_TRUE(child.Shown("Lever"));
    // First pull at 0 s, second at 0.5 s inside the two-second lock, look at 2.2 s: one pull
    // counted, so watercount is 1 and the bar 1/3 rather than 2/3.
    h.TapObject("Lever");
    h.Seconds(0.5f);
    h.TapObject("Lever");  // too soon: not counted
    h.Seconds(1.7f);
    EXPECT_EQ(M().watercount, 1.0f);
    EXPECT_NEAR(Bar(), 1.0f / 3, 0.02f);
    EXPECT_NEAR(child.Object("Lever").transform().localEulerAngles().z, -180.0f, 0.01f);
}

TEST_F(FuelingTest, AReplayShowsSkipWhichSavesAndLeavesWithoutACompletedReport) {
    Singleton::Level.FuelingStatus = true;
    Open(8);
    ASSERT_TRUE(child.Shown("SkipButton"));
    // Skip in the middle of a filling.
    child.NozzleToCap("PetrolNozzle", "PetrolCap");
    child.TapButton("SkipButton");
    h.Frames(2);
    EXPECT_TRUE(M().departed());
    EXPECT_FALSE(child.Shown("Meter"));
    EXPECT_FALSE(child.Shown("PetrolPump"));
    EXPECT_TRUE(SavedFueling(h));
    EXPECT_TRUE(h.Logged("value: Skip"));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "Level10"); }, 10.0f));
    EXPECT_FALSE(h.Logged("value: Completed"));
}

TEST_F(FuelingTest, BackGoesToTheDressUpAndHomeToTheMenu) {
    Open(3);
    child.TapButton("BackButton");
    h.Frames(2);
    EXPECT_TRUE(SceneRequested(h, "DressUp"));
    EXPECT_TRUE(h.Logged("value: Back"));
    // Loaded directly, without Open, so the vehicle chosen by Open(3) has to survive in the
    // statics through the trip to DressUp.
    ASSERT_TRUE(h.Load("Fueling"));
    child.WaitForArrival();
    child.TapButton("HomeButton");
    h.Frames(2);
    EXPECT_TRUE(MainMenu::isHome);
    EXPECT_EQ(h.world().currentScene(), "MainMenu");
}

// Square, 4:3, 16:10, 16:9, 19.5:9 and 21:9: the station's controls and the vehicle's caps
// stay on screen, the corner buttons whole, and both jobs can be done by touch.
class FuelingShapeTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }
};

TEST_P(FuelingShapeTest, EverythingToTouchIsOnScreenAndBothJobsCanBeDone) {
    const glm::ivec2 screen = GetParam();
    harness::Harness h(1, screen);
    harness::FuelingChild child(h);
    Singleton::isSelected = true;
    Singleton::SelectedLevel = 3;
    Singleton::Level.FuelingStatus = true;  // so Skip shows too
    ASSERT_TRUE(h.Load("Fueling"));
    child.WaitForArrival();
    auto onScreen = [&](const std::string& name, glm::vec3 at) {
        const glm::vec2 p = h.ScreenOf(at);
        // Tests only the object's position, strictly inside the screen. The buttons further down
        // are measured by their whole rectangle, whose edges may lie on the border.
        EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < static_cast<float>(screen.x) && p.y < static_cast<float>(screen.y))
            << name << " at " << p.x << "," << p.y;
    };
    for (const char* name : {"WaterPump", "PetrolNozzle", "PetrolStation", "WaterCap", "PetrolCap"})
        onScreen(name, child.Where(name));
    for (const char* button : {"BackButton", "HomeButton", "SkipButton"}) {
        const engine::Rect r = child.Object(button).GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max().x <= static_cast<float>(screen.x) &&
                    r.max().y <= static_cast<float>(screen.y))
            << button;
    }
    child.DoWater();
    child.DoPetrol();
    EXPECT_TRUE(FuelSceneManager::Instance->departed());
}

INSTANTIATE_TEST_SUITE_P(Shapes, FuelingShapeTest,
                         ::testing::Values(glm::ivec2{720, 720}, glm::ivec2{1024, 768}, glm::ivec2{1280, 800},
                                           glm::ivec2{1280, 720}, glm::ivec2{1560, 720}, glm::ivec2{2520, 1080}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& shape) {
                             // gtest names allow only letters, digits and underscores, hence an x
                             // between the numbers: 1560x720.
                             return std::to_string(shape.param.x) + "x" + std::to_string(shape.param.y);
                         });

}  // namespace
