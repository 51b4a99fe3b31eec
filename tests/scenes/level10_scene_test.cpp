// "Level10" played by touch: the car accident (the ambulance, the child carried onto the
// stretcher, the fire) and the towing of both wrecks. Set RC_SHOT_DIR to a folder to get a
// screenshot of every beat at four screen shapes, for looking.

#include "scenes/level10_scene.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/singleton.h"
#include "engine/box_collider.h"
#include "engine/box_collider_2d.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/world.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/car_acident_scene_manager.h"
#include "missions/rescue/drag_kid.h"
#include "missions/rescue/hook_car.h"
#include "tests/support/fueling_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/menu_child.h"
#include "tests/support/saved_mission.h"
#include "tests/support/screen_shapes.h"

namespace {

using harness::SceneRequested;

constexpr int kAccident = 8;
constexpr int kTowing = 9;

using harness::SavedMission;

using harness::kScreenShapes;

class RoadChild {
public:
    explicit RoadChild(harness::Harness& h) : h_(h), fingers_(h) {}

    CarAcidentSceneManager& M() const { return *CarAcidentSceneManager::Instance; }
    engine::GameObject& Object(const std::string& name) const { return fingers_.Object(name); }
    bool Shown(const std::string& name) const { return fingers_.Shown(name); }
    glm::vec3 Where(const std::string& name) const { return Object(name).transform().position(); }

    void Open(int vehicle) {
        Singleton::isSelected = true;
        Singleton::SelectedLevel = vehicle;
        ASSERT_TRUE(h_.Load("Level10"));
        ASSERT_TRUE(h_.Until([&] { return h_.world().Find("LoadingPanel") == nullptr; }, 5.0f));
    }

    void Shoot(const std::string& beat) {
        const char* dir = std::getenv("RC_SHOT_DIR");
        if (!dir || !*dir) return;
        const glm::ivec2 s = h_.world().screenSize();
        const auto file = std::filesystem::path(dir) /
                          ("level10_" + beat + "_" + std::to_string(s.x) + "x" + std::to_string(s.y) + ".png");
        EXPECT_TRUE(h_.Screenshot(file.string())) << file;
        h_.world().SetRenderer(nullptr);
    }

    // --- the accident ---
    void WaitForTheStretcher() {
        ASSERT_TRUE(h_.Until([&] { return Shown("DoorHint"); }, 14.0f));
    }
    // The finger that carries the child is half a unit below it.
    glm::vec2 FingerFor(glm::vec3 kidAt) const { return h_.ScreenOf(kidAt - glm::vec3(0, DragKid::kFingerGap, 0)); }
    glm::vec3 OnTheStretcher() const {
        return fingers_.Where("StretcherBed") + glm::vec3(0, 0.1f, 0);
    }
    // Picks the child up and holds it over the stretcher until it has been there `steps`
    // physics steps in all, then carries it away to `dropAt` and lets go (or lets go right
    // there when dropAt is null).
    void CarryKid(int steps, const glm::vec3* dropAt) {
        const glm::vec2 from = h_.ScreenOfObject("Kid");
        auto& kid = *Object("Kid").GetComponent<DragKid>();
        h_.Press(from);
        h_.Frames(1);
        const glm::vec2 over = FingerFor(OnTheStretcher());
        fingers_.Glide(from, over, 0.1f);
        h_.Until([&] { return kid.count >= steps; }, 1.0f);
        if (dropAt) {
            fingers_.Glide(over, FingerFor(*dropAt), 0.05f);
            h_.Frames(3);  // the finger comes to rest before it lifts
        }
        h_.Release();
        h_.Frames(2);
    }

    // --- the towing ---
    glm::vec2 Control(const std::string& name) const {
        return Object(name).GetComponent<engine::RectTransform>()->screenCenter();
    }
    // Holds a drive control down until `done` holds (or the time runs out), then lets go.
    template <class Pred>
    bool HoldUntil(const std::string& control, Pred done, float seconds) {
        h_.Press(Control(control));
        const bool held = h_.Until(done, seconds);
        h_.Release();
        h_.Frames(2);
        return held;
    }
    bool ControlsBack(float seconds) {
        return h_.Until([&] { return Shown("TowAccerlate") && Shown("TowReverse"); }, seconds);
    }

private:
    harness::Harness& h_;
    harness::FuelingChild fingers_;
};

class Level10Test : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }

    harness::Harness h{1, GetParam()};
    RoadChild child{h};
    harness::MenuChild menu{h, GetParam()};
    harness::FuelingChild fire{h};
};


// ---------------------------------------------------------------- the car accident

TEST_P(Level10Test, TheCrashTheStretcherTriedTwiceAndTheFireEndTheAccidentAtTheWashBay) {
    child.Open(kAccident);
    EXPECT_FALSE(child.Shown("AccidentSkipButton"));
    EXPECT_FALSE(child.Shown("TowTruck"));
    h.Seconds(1.0f);
    child.Shoot("1_crash");
    // The door does nothing while the ambulance is still on its way.
    ASSERT_TRUE(h.Until([&] { return child.Shown("Ambulance"); }, 6.0f));
    h.TapObject("GreenBody");
    h.Frames(2);
    EXPECT_FALSE(child.Shown("Kid"));
    child.WaitForTheStretcher();
    EXPECT_TRUE(h.Logged("Red Car Hit!"));
    EXPECT_TRUE(h.Logged("Green Car Hit!"));
    EXPECT_NEAR(child.Where("GreenCar").x, 67.15f, 0.01f);
    EXPECT_NEAR(child.Where("RedCar").x, 71.52f, 0.01f);
    for (const char* wreck : {"GreenDamage", "RedDamage", "GreenFire", "RedFire", "AmbulanceDoor"})
        EXPECT_TRUE(child.Shown(wreck)) << wreck;
    EXPECT_NEAR(child.Where("Ambulance").x, CarAcidentSceneManager::kAmbulanceStopX, 0.01f);
    // While the ambulance stands there the camera stays with it.
    EXPECT_NEAR(child.Where("Main Camera").x, CarAcidentSceneManager::kAmbulanceStopX - 4.0f, 0.01f);
    child.Shoot("2_stretcher_out");

    h.TapObject("GreenBody");
    h.Frames(2);
    ASSERT_TRUE(child.Shown("Kid"));
    EXPECT_TRUE(child.Shown("Interior"));
    child.Shoot("3_door_open");

    // A few moments on the stretcher, then dropped on the road: back into the seat.
    const glm::vec3 road = child.Where("GreenCar") + glm::vec3(-3.0f, -3.0f, 0);
    child.CarryKid(5, &road);
    auto& kid = *child.Object("Kid").GetComponent<DragKid>();
    ASSERT_GT(kid.count, 0);
    ASSERT_LT(kid.count, DragKid::kStepsToRescue);
    EXPECT_TRUE(kid.enabled());
    EXPECT_FLOAT_EQ(child.Object("Kid").transform().localScale().x, DragKid::kSeatedScale);
    EXPECT_EQ(child.Object("Kid").transform().localPosition(), kid.startPos);

    // The second try only needs what the first one left; let go over the stretcher.
    child.CarryKid(7, nullptr);
    ASSERT_TRUE(h.Until([&] { return !kid.enabled(); }, 1.0f));
    EXPECT_EQ(child.Object("Kid").transform().parent(), &child.Object("Strectcher").transform());
    child.Shoot("4_on_the_stretcher");
    // The camera stays where it is while the ambulance drives off.
    const float cameraX = child.Where("Main Camera").x;
    ASSERT_TRUE(h.Until([&] { return child.Where("Ambulance").x > 85.0f; }, 4.0f));
    EXPECT_FLOAT_EQ(child.Where("Main Camera").x, cameraX);
    ASSERT_TRUE(h.Until([&] { return child.Shown("FireScene"); }, 5.0f));
    EXPECT_FALSE(child.Shown("RoadButtons"));
    EXPECT_FALSE(child.Shown("Ambulance") && child.Where("Ambulance").x < 80.0f);

    ASSERT_TRUE(h.Until([&] { return FireSceneManager::Instance && FireSceneManager::Instance->startGame; }, 6.0f));
    child.Shoot("5_fire_engine");
    ASSERT_TRUE(menu.Tap("AccelerateButton"));
    ASSERT_TRUE(h.Until([&] { return !FireSceneManager::Instance->isLeft; }, 10.0f));
    h.Seconds(0.5f);
    h.TapObject("ControlPanel");
    h.Frames(1);
    ASSERT_TRUE(menu.Tap("WaterSwitch"));
    h.Seconds(1.1f);
    h.TapObject("Water");
    h.Frames(2);
    ASSERT_TRUE(child.Shown("Pipe"));
    for (const char* wreck : {"GreenFire", "RedFire"}) {
        h.Press(h.ScreenOfObject("Pipe"));
        h.Frames(1);
        const glm::vec3 at = child.Where(wreck);
        fire.Glide(h.ScreenOfObject("Pipe"), h.ScreenOf({at.x, at.y - 2.5f, 0}), 0.5f);
        if (std::string(wreck) == "RedFire") child.Shoot("6_hosing");
        h.Seconds(3.3f);
        h.Release();
        h.Frames(2);
    }
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 2);
    EXPECT_TRUE(SavedMission(h, kAccident));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 6.0f));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}


// The flames on the green wreck stand over the door's front edge: a finger there opens the door.
TEST(Level10Door, OpensFromThePartTheFlamesStandOver) {
    harness::ResetGameStatics();
    harness::Harness h;
    RoadChild child{h};
    child.Open(kAccident);
    child.WaitForTheStretcher();
    auto bounds = [&](const std::string& name, glm::vec2 size, glm::vec3 offset) {
        const glm::vec3 c = child.Object(name).transform().TransformPoint(offset);
        return std::pair{glm::vec2(c) - size / 2.0f, glm::vec2(c) + size / 2.0f};
    };
    const auto* door = child.Object("GreenBody").GetComponent<engine::BoxCollider>();
    const auto* flames = child.Object("GreenFireBox").GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(door && flames);
    const auto [doorLo, doorHi] = bounds("GreenBody", glm::vec2(door->size), door->offset);
    const auto [fireLo, fireHi] = bounds("GreenFireBox", flames->size, flames->offset);
    const glm::vec2 lo = glm::max(doorLo, fireLo), hi = glm::min(doorHi, fireHi);
    ASSERT_TRUE(lo.x < hi.x && lo.y < hi.y) << "the flames no longer stand over the door";
    h.TapWorld({(lo + hi) / 2.0f, 0.0f});
    h.Frames(2);
    EXPECT_TRUE(child.Shown("Kid"));
    EXPECT_TRUE(child.Shown("Interior"));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
    harness::ResetGameStatics();
}

// ---------------------------------------------------------------- the towing

TEST_P(Level10Test, TheTowTruckHooksTheGreenCarTakesItAwayThenBringsTheRedOneHome) {
    child.Open(kTowing);
    auto& m = child.M();
    EXPECT_FALSE(child.Shown("Ambulance"));
    EXPECT_FALSE(child.Shown("FireScene"));
    EXPECT_TRUE(child.Shown("GreenDamage"));
    EXPECT_FALSE(child.Shown("GreenFire"));
    EXPECT_NEAR(child.Where("GreenCar").x, 67.15f, 0.01f);
    EXPECT_NEAR(child.Where("RedCar").x, 71.52f, 0.01f);
    // The look along the road from the wrecks back to the truck.
    EXPECT_NEAR(child.Where("Main Camera").x, 71.52f, 0.01f);
    child.Shoot("t1_wrecks");
    ASSERT_TRUE(child.ControlsBack(8.0f));
    EXPECT_NEAR(child.Where("Main Camera").x, m.TowTruckStartPoint - 4.0f, 0.01f);
    EXPECT_TRUE(child.Shown("GreencarIndicator"));
    child.Shoot("t2_tow_truck");

    // Driving on, the truck meets its mark before the car: it stops and a hand shows the way.
    ASSERT_TRUE(child.HoldUntil("TowAccerlate", [&] { return child.Shown("TowTruckDragIndicator"); }, 10.0f));
    EXPECT_FALSE(m.isMoveTowTruck);
    EXPECT_FALSE(child.Shown("TowAccerlate"));
    h.Seconds(0.5f);
    child.Shoot("t3_drag_hint");
    ASSERT_TRUE(child.ControlsBack(6.0f));
    EXPECT_FALSE(child.Shown("TowTruckDragIndicator"));

    ASSERT_TRUE(child.HoldUntil("TowAccerlate", [&] { return HookCar::Instance->isCarHooked; }, 10.0f));
    EXPECT_TRUE(h.Logged("Lift Car"));
    EXPECT_EQ(child.Object("GreenCar").transform().parent(), &child.Object("Hook").transform());
    EXPECT_FALSE(child.Shown("GreencarIndicator"));
    EXPECT_FALSE(m.isMoveTowTruck);  // the controls went away under the finger
    h.Seconds(2.0f);
    child.Shoot("t4_lifted");
    ASSERT_TRUE(child.ControlsBack(3.0f));

    h.Press(child.Control("TowAccerlate"));
    ASSERT_TRUE(h.Until([&] { return m.isFirstRescue; }, 25.0f));
    // Still held, the truck stands once the first tow is done.
    const float doneAt = child.Where("TowTruck").x;
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(child.Where("TowTruck").x, doneAt);
    h.Release();
    h.Frames(2);
    EXPECT_FALSE(child.Shown("GreenCar"));
    EXPECT_FALSE(HookCar::Instance->isCarHooked);
    EXPECT_FLOAT_EQ(child.Object("TowTruck").transform().localEulerAngles().y, 180.0f);
    EXPECT_TRUE(child.Object("RedCar").GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(child.Shown("RedcarIndicator"));
    // Its forward control now drives left: it moved to the left, its arrow with it.
    EXPECT_LT(child.Control("TowAccerlate").x, child.Control("TowReverse").x);
    child.Shoot("t5_turned");

    // The same control now drives left, back along the road to the red car.
    const float turnedAt = child.Where("TowTruck").x;
    ASSERT_TRUE(child.HoldUntil("TowAccerlate", [&] { return HookCar::Instance->isCarHooked; }, 20.0f));
    EXPECT_LT(child.Where("TowTruck").x, turnedAt);
    EXPECT_EQ(child.Object("RedCar").transform().parent(), &child.Object("Hook").transform());
    h.Seconds(0.3f);
    child.Shoot("t6_red_hooked");
    ASSERT_TRUE(child.ControlsBack(2.0f));
    EXPECT_FALSE(SavedMission(h, kTowing));

    ASSERT_TRUE(child.HoldUntil("TowAccerlate", [&] { return m.isSecondLevelCompleted; }, 25.0f));
    EXPECT_FLOAT_EQ(child.Where("TowTruck").x, m.TowTruckStartPoint);
    EXPECT_TRUE(h.Logged("Level Completdc./././/."));
    EXPECT_TRUE(Singleton::Level.LevelStatus);
    EXPECT_TRUE(SavedMission(h, kTowing));
    EXPECT_EQ(h.world().currentScene(), "Level10");
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 2.5f));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

TEST_P(Level10Test, AHookThatLosesTheCarBeforeFifteenStepsStartsCountingAgain) {
    child.Open(kTowing);
    ASSERT_TRUE(child.ControlsBack(8.0f));
    ASSERT_TRUE(child.HoldUntil("TowAccerlate", [&] { return child.Shown("TowTruckDragIndicator"); }, 10.0f));
    ASSERT_TRUE(child.ControlsBack(6.0f));
    HookCar& hook = *HookCar::Instance;
    ASSERT_TRUE(child.HoldUntil("TowAccerlate", [&] { return hook.count >= 5; }, 10.0f));
    ASSERT_LT(hook.count, HookCar::kStepsToLift);
    // Backing off the car: contact lost, the count starts again, nothing is lifted.
    ASSERT_TRUE(child.HoldUntil("TowReverse", [&] { return hook.count == 0; }, 2.0f));
    EXPECT_LT(child.Where("TowTruck").x, 65.0f);
    h.Seconds(0.5f);
    EXPECT_FALSE(hook.isCarHooked);
    EXPECT_EQ(child.Object("GreenCar").transform().parent(), nullptr);
    // Before the green car has gone, the red one cannot be hooked at all.
    EXPECT_FALSE(child.Object("RedCar").GetComponent<engine::Collider>()->enabled());
}

// ---------------------------------------------------------------- Skip

class Level10Skip : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }
    harness::Harness h;
    RoadChild child{h};
    harness::MenuChild menu{h};
};

TEST_P(Level10Skip, ShownOnlyForAFinishedMissionAndGoesToTheWashWithoutSaving) {
    Singleton::Level.LevelStatus = true;
    child.Open(GetParam());
    ASSERT_TRUE(child.Shown("AccidentSkipButton"));
    ASSERT_TRUE(menu.Tap("AccidentSkipButton"));
    h.Frames(2);
    EXPECT_FALSE(child.Shown("AccidentSkipButton"));
    EXPECT_TRUE(h.Logged("Event: Users: key: " + Singleton::GetLevelNumber() + ": value: Skip"));
    h.Seconds(0.9f);
    EXPECT_EQ(h.world().currentScene(), "Level10");
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 0.3f));
    EXPECT_FALSE(SavedMission(h, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Vehicles, Level10Skip, ::testing::Values(kAccident, kTowing));

struct RoadExit {
    int vehicle;
    const char* button;
    const char* scene;
};

class Level10Leaving : public ::testing::TestWithParam<RoadExit> {
protected:
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }
    harness::Harness h;
    RoadChild child{h};
    harness::MenuChild menu{h};
};

TEST_P(Level10Leaving, BackAndHomeOnTheRoadLeaveForTheirScenes) {
    child.Open(GetParam().vehicle);
    ASSERT_TRUE(menu.Tap(GetParam().button));
    EXPECT_TRUE(h.Logged(std::string("value: ") + (GetParam().scene == std::string("MainMenu") ? "Home" : "Back")));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, GetParam().scene); }, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Buttons, Level10Leaving,
                         ::testing::Values(RoadExit{kAccident, "RoadBackButton", "Fueling"},
                                           RoadExit{kAccident, "RoadHomeButton", "MainMenu"},
                                           RoadExit{kTowing, "RoadBackButton", "Fueling"},
                                           RoadExit{kTowing, "RoadHomeButton", "MainMenu"}));

INSTANTIATE_TEST_SUITE_P(Shapes, Level10Test, ::testing::ValuesIn(kScreenShapes),
                         [](const auto& shape) { return harness::ShapeName(shape.param); });

}  // namespace
