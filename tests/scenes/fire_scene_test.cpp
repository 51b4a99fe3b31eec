#include "scenes/fire_scene.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/singleton.h"
#include "engine/audio_source.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/slider.h"
#include "engine/world.h"
#include "missions/fire/drag_pipe.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/fire_scene_rules.h"
#include "missions/fire/ladder_indicator.h"
#include "missions/fire/rescue.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "tests/support/fueling_child.h"
#include "tests/support/scene_exits.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/menu_child.h"
#include "tests/support/saved_mission.h"
#include "tests/support/touch_targets.h"

namespace {

using harness::SavedMission;
using harness::SceneRequested;

class Level1Test : public ::testing::Test {
protected:
    explicit Level1Test(glm::ivec2 screen = {1280, 720}) : h(1, screen), menu(h, screen) {}

    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = 0;
    }
    void TearDown() override { harness::ResetGameStatics(); }

    void Open(const std::string& scene = "Level1") {
        ASSERT_TRUE(h.Load(scene));
        ASSERT_TRUE(h.Until([&] { return h.world().Find("LoadingPanel") == nullptr; }, 5.0f));
        // The opening look over the fire, then back to the truck.
        ASSERT_TRUE(h.Until([&] { return M().startGame; }, 8.0f));
    }
    FireSceneManager& M() { return *FireSceneManager::Instance; }
    float TruckX() { return child.Where("FireTruck").x; }
    float Alpha(const std::string& fire) {
        return child.Object(fire).GetComponent<engine::ParticleSystem>()->startColor.a;
    }
    void DriveToTheFire() {
        ASSERT_TRUE(menu.Tap("AccelerateButton"));
        ASSERT_TRUE(h.Until([&] { return !M().isLeft; }, 10.0f));
        h.Seconds(0.5f);
    }
    // A tap on the truck's own control panel, which opens or closes the switch board.
    void TapTheTrucksPanel() {
        h.TapObject("ControlPanel");
        h.Frames(1);
    }
    float ShutterY(const std::string& shutter) { return child.Object(shutter).transform().localScale().y; }
    void TurnTheWaterOn() {
        TapTheTrucksPanel();
        ASSERT_TRUE(child.Shown("ControlPanelBoard"));
        ASSERT_TRUE(menu.Tap("WaterSwitch"));
        h.Seconds(1.1f);
        ASSERT_TRUE(M().isWater);
    }
    void TakeTheHose() {
        h.TapObject("Water");
        h.Frames(2);
        ASSERT_TRUE(child.Shown("Pipe"));
    }
    engine::GameObject* CameraThirdChild() { return M().CameraThirdChild(); }
    // The panel's ladder switch, then the swing out and down.
    void LowerTheLadder() {
        TapTheTrucksPanel();
        ASSERT_TRUE(menu.Tap("LadderSwitch"));
        ASSERT_TRUE(h.Until([&] { return M().isLadderActive; }, 3.5f));
    }
    // Presses on the nozzle and brings it under the fire, holding the water on it.
    void Spray(const std::string& fire, float seconds) {
        h.Press(h.ScreenOfObject("Pipe"));
        h.Frames(1);
        const glm::vec3 at = child.Where(fire);
        // The nozzle rides a unit above the finger; the jet reaches up past the fire.
        child.Glide(h.ScreenOfObject("Pipe"), h.ScreenOf({at.x, at.y - 3.0f, 0}), 0.5f);
        h.Seconds(seconds);
        h.Release();
        h.Frames(2);
    }

    harness::Harness h;
    harness::FuelingChild child{h};
    harness::MenuChild menu;
};

TEST_F(Level1Test, DrivingToTheFireHosingItOutAndFetchingThePersonSavesTheMissionAndGoesToTheWash) {
    Open();
    EXPECT_FALSE(child.Shown("SkipButton"));
    EXPECT_TRUE(child.Shown("DriveUI"));
    EXPECT_NEAR(TruckX(), M().StartPos.x, 0.01f);
    DriveToTheFire();
    EXPECT_NEAR(TruckX(), M().EndPos.x, 0.01f);
    EXPECT_TRUE(h.Logged("Ok Hai"));
    // The hints lead from the truck's panel to the water switch to the outlet.
    EXPECT_TRUE(child.Shown("ControlPanelIndicator"));
    EXPECT_FALSE(child.Shown("WaterIndicator"));
    EXPECT_NEAR(ShutterY("Shutter1"), FireSceneManager::kShutterClosed, 1e-6f);

    TapTheTrucksPanel();
    EXPECT_TRUE(child.Shown("ControlPanelBoard"));
    EXPECT_FALSE(child.Shown("ControlPanelIndicator"));
    EXPECT_EQ(child.Object("WaterSwitch").GetComponent<engine::Image>()->sprite, M().offswitch);
    ASSERT_TRUE(menu.Tap("WaterSwitch"));
    EXPECT_FALSE(child.Shown("ControlPanelBoard"));
    EXPECT_EQ(child.Object("WaterSwitch").GetComponent<engine::Image>()->sprite, M().onswitch);
    EXPECT_TRUE(M().isWater && M().wateron);
    h.Seconds(1.1f);
    EXPECT_NEAR(ShutterY("Shutter1"), FireSceneManager::kShutterOpen, 1e-6f);
    EXPECT_TRUE(child.Shown("WaterIndicator"));

    TakeTheHose();
    EXPECT_TRUE(child.Shown("ProgressBar"));
    EXPECT_FALSE(child.Shown("WaterIndicator"));

    // The water may reach a neighbouring window too: spray each fire still burning.
    for (const char* fire : {"Fire1", "Fire2", "Fire3"})
        if (!h.Logged(std::string("Fire out: ") + fire)) Spray(fire, 3.3f);
    for (const char* fire : {"Fire1", "Fire2", "Fire3"}) {
        EXPECT_LE(Alpha(fire), 0.0f) << fire;
        EXPECT_TRUE(h.Logged(std::string("Fire out: ") + fire)) << fire;
    }
    EXPECT_TRUE(h.Logged(",.,.,.,.,.,Fire,.,.,.,,"));
    EXPECT_TRUE(h.Logged("Hide Trigger!"));
    // One zone out: on a street like this only every second zone brings an ad.
    EXPECT_EQ(M().adcount, 1);
    EXPECT_FALSE(h.Logged("Fire Extinguish"));
    // Three fires out; the person at the first window is free but still up there.
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 3);
    EXPECT_FALSE(Singleton::Level.LevelStatus);
    EXPECT_TRUE(child.Object("Person1").GetComponent<Rescue>()->AvailableForRescue);
    EXPECT_FALSE(child.Shown("LadderIndicator"));
    // With the ladder still up the hands lead to the panel, then to its ladder switch.
    EXPECT_TRUE(child.Shown("ControlPanelIndicator"));
    TapTheTrucksPanel();
    EXPECT_FALSE(child.Shown("ControlPanelIndicator"));
    EXPECT_TRUE(child.Shown("LadderSwitchIndicator"));
    ASSERT_TRUE(menu.Tap("LadderSwitch"));
    EXPECT_FALSE(child.Shown("LadderSwitchIndicator"));
    ASSERT_TRUE(h.Until([&] { return M().isLadderActive; }, 3.5f));
    // The ladder stands by the window: its tip takes them, and the drive waits for the climb.
    ASSERT_TRUE(h.Until([&] { return h.Logged("Rescue Character"); }, 1.0f));
    EXPECT_FALSE(child.Shown("Person1"));
    EXPECT_TRUE(child.Shown("Person1BackPose"));
    EXPECT_FALSE(child.Shown("DriveUI"));
    EXPECT_FALSE(child.Shown("LadderIndicator"));
    // The ladder stays put while they are on it.
    TapTheTrucksPanel();
    ASSERT_TRUE(menu.Tap("LadderSwitch"));
    EXPECT_TRUE(M().ladderon);
    EXPECT_TRUE(child.Shown("Person1BackPose"));
    ASSERT_TRUE(h.Until([&] { return child.Shown("Person1"); }, 3.5f));
    EXPECT_TRUE(child.Shown("Person1Legs"));
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 4);
    EXPECT_TRUE(Singleton::Level.LevelStatus);
    EXPECT_TRUE(SavedMission(h, 0));
    // Off along the pavement.
    const float from = child.Where("Person1").x;
    h.Seconds(0.75f);
    EXPECT_LT(child.Where("Person1").x, from - 3.0f);
    h.Frames(60);
    EXPECT_FLOAT_EQ(M().ProgressBar->value(), 1.0f);
    EXPECT_EQ(h.world().currentScene(), "Level1");
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 5.5f));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

TEST_F(Level1Test, TheLadderWaitsForTheFireToGoOutThenTheHintLeadsTheTruckToThePerson) {
    Open();
    DriveToTheFire();
    TurnTheWaterOn();
    // Back a little, so the ladder stands short of the window.
    ASSERT_TRUE(menu.Tap("ReverseButton"));
    h.Seconds(0.4f);
    ASSERT_TRUE(menu.Tap("StopButton"));
    h.Seconds(0.5f);
    LowerTheLadder();
    const float gap = child.Where("Person1").x - child.Where("LadderTip").x;
    EXPECT_GT(gap, 1.0f);
    h.Seconds(2.0f);
    EXPECT_FALSE(child.Object("Person1").GetComponent<Rescue>()->AvailableForRescue);
    EXPECT_FALSE(child.Shown("LadderIndicator"));

    TakeTheHose();
    Spray("Fire1", 3.3f);
    ASSERT_TRUE(h.Logged("Fire out: Fire1"));
    // Out, with the ladder already down: the hand slides from the ladder towards them.
    ASSERT_TRUE(child.Shown("LadderIndicator"));
    EXPECT_EQ(child.Object("LadderIndicator").GetComponent<LadderIndicator>()->Ch.get(),
              &child.Object("Person1").transform());
    // Over one slide it runs from the ladder's top right up to them.
    float nearest = 1e9f, farthest = 0.0f;
    for (int i = 0; i < 66; ++i) {
        h.Frames(1);
        const float d = glm::distance(child.Where("LadderIndicator"), child.Where("Person1"));
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    EXPECT_LT(nearest, 0.2f);
    EXPECT_GT(farthest, 1.0f);
    EXPECT_FALSE(h.Logged("Rescue Character"));
    const int before = RescueFireLevelManager::Instance->tempcount;

    // Forward to the window: the hint goes, the tip takes them.
    ASSERT_TRUE(menu.Tap("AccelerateButton"));
    h.Frames(2);
    EXPECT_FALSE(child.Shown("LadderIndicator"));
    ASSERT_TRUE(h.Until([&] { return h.Logged("Rescue Character"); }, 3.0f));
    ASSERT_TRUE(h.Until([&] { return child.Shown("DriveUI"); }, 5.0f));
    EXPECT_FALSE(child.Shown("Person1"));
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, before + 1);
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

TEST_F(Level1Test, AFireSprayedBrieflyKeepsBurningFaintlyAndCountsNothing) {
    Open();
    DriveToTheFire();
    TurnTheWaterOn();
    TakeTheHose();
    Spray("Fire1", 1.0f);
    EXPECT_GT(Alpha("Fire1"), 0.0f);
    EXPECT_LT(Alpha("Fire1"), 1.0f);
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 0);
    // Letting go stops the water: the fire stays as it was.
    const float left = Alpha("Fire1");
    h.Seconds(1.0f);
    EXPECT_FLOAT_EQ(Alpha("Fire1"), left);
}

TEST_F(Level1Test, TheTruckStaysBetweenItsLimitsAndDrivingPutsTheHoseAway) {
    Open();
    ASSERT_TRUE(menu.Tap("ReverseButton"));
    h.Seconds(2.0f);
    EXPECT_GE(TruckX(), M().StartPos.x - 0.01f);
    EXPECT_FALSE(M().isRight);  // stopped by the limit itself
    DriveToTheFire();
    EXPECT_LE(TruckX(), M().EndPos.x + 0.01f);
    TurnTheWaterOn();
    TakeTheHose();
    ASSERT_TRUE(menu.Tap("ReverseButton"));
    h.Frames(2);
    EXPECT_FALSE(child.Shown("Pipe"));
    h.Seconds(0.5f);
    ASSERT_TRUE(menu.Tap("StopButton"));
    h.Seconds(0.5f);
    EXPECT_LT(TruckX(), M().EndPos.x);
    // Moving or not, the hose comes out only when the truck stands.
    h.TapObject("Water");
    h.Frames(2);
    EXPECT_TRUE(child.Shown("Pipe"));
}

// A hit area on screen as a finger meets it (empty when nothing by that name is there).
engine::Rect HitBox(harness::Harness& h, const std::string& name) {
    for (const harness::TouchTarget& t : harness::ListTouchTargets(h.world(), false))
        if (t.name == name) return t.box;
    return {};
}

bool Meet(const engine::Rect& a, const engine::Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    return a.size.x > 0 && b.size.x > 0 && lo.x < hi.x && lo.y < hi.y;
}

TEST_F(Level1Test, ANozzleLetGoOverADriveButtonRisesClearAndEachKeepsItsOwnTouches) {
    Open();
    DriveToTheFire();
    TurnTheWaterOn();
    TakeTheHose();
    auto& pipe = *child.Object("Pipe").GetComponent<DragPipe>();
    // Brought down over the reverse button and let go there.
    const glm::vec2 from = h.ScreenOfObject("Pipe");
    const glm::vec2 button = child.Object("ReverseButton").GetComponent<engine::RectTransform>()->screenCenter();
    h.Press(from);
    h.Frames(1);
    child.Glide(from, button, 0.5f);
    ASSERT_TRUE(Meet(HitBox(h, "Pipe"), HitBox(h, "ReverseButton"))) << "the nozzle never came over the button";
    h.Release();
    h.Frames(2);
    EXPECT_FALSE(pipe.isDragged);
    for (const char* control : {"ReverseButton", "StopButton", "AccelerateButton"})
        EXPECT_FALSE(Meet(HitBox(h, "Pipe"), HitBox(h, control))) << control;

    // Where it rests now it is the nozzle's alone: it sprays, and the truck stands.
    const float standing = TruckX();
    h.Press(h.ScreenOfObject("Pipe"));
    h.Frames(2);
    EXPECT_TRUE(pipe.isDragged);
    EXPECT_TRUE(child.Shown("WaterJet"));
    h.Release();
    h.Frames(2);
    EXPECT_FLOAT_EQ(TruckX(), standing);
    // And where it was let go, the button's: the truck backs away and puts the hose away.
    h.Press(button);
    h.Frames(1);
    EXPECT_FALSE(pipe.isDragged);
    h.Release();
    h.Seconds(0.5f);
    EXPECT_FALSE(child.Shown("Pipe"));
    EXPECT_LT(TruckX(), standing);
}

TEST_F(Level1Test, WaterDropsFlyFromTheNozzleOnlyWhileTheFingerHoldsIt) {
    Open();
    DriveToTheFire();
    TurnTheWaterOn();
    TakeTheHose();
    EXPECT_FALSE(child.Shown("WaterDrops"));
    h.Press(h.ScreenOfObject("Pipe"));
    h.Seconds(0.3f);
    auto* drops = child.Object("WaterDrops").GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(child.Shown("WaterDrops"));
    EXPECT_GT(drops->particleCount(), 0);
    // They fly up out of the nozzle, towards the windows.
    const float tip = child.Where("WaterDrops").y;
    for (const auto& drop : drops->particles()) {
        if (drop.age > 0.05f && drop.age < 0.3f) {
            EXPECT_GT(drop.position.y, tip);
        }
    }
    if (const char* dir = std::getenv("RC_SHOT_DIR"); dir && *dir) {
        const glm::vec3 at = child.Where("Fire3");
        child.Glide(h.ScreenOfObject("Pipe"), h.ScreenOf({at.x, at.y - 3.0f, 0}), 0.5f);
        EXPECT_TRUE(h.Screenshot((std::filesystem::path(dir) / "fire_spray.png").string()));
    }
    h.Release();
    h.Frames(2);
    EXPECT_FALSE(child.Shown("WaterDrops"));
}

TEST_F(Level1Test, TheOutletWithTheWaterOffGivesNoHoseOnlyAPointerToThePanel) {
    Open();
    DriveToTheFire();
    TapTheTrucksPanel();
    // The board covers the truck: its close button shuts it again, water still off.
    ASSERT_TRUE(menu.Tap("CloseControlPanel"));
    EXPECT_FALSE(child.Shown("ControlPanelBoard"));
    EXPECT_FALSE(child.Shown("ControlPanelIndicator"));
    h.TapObject("Water");
    h.Frames(2);
    EXPECT_FALSE(child.Shown("Pipe"));
    EXPECT_FALSE(child.Shown("ProgressBar"));
    EXPECT_TRUE(child.Shown("ControlPanelIndicator"));
}

TEST_F(Level1Test, WaterOffClosesTheShutterAndHidesHoseBarAndHintButKeepsTheCount) {
    Open();
    ASSERT_NE(CameraThirdChild(), nullptr);
    EXPECT_TRUE(CameraThirdChild()->activeSelf());  // shown once the look over the street ends
    DriveToTheFire();
    EXPECT_FALSE(CameraThirdChild()->activeSelf());  // driving put it away
    TurnTheWaterOn();
    TakeTheHose();
    Spray("Fire1", 3.3f);
    ASSERT_TRUE(h.Logged("Fire out: Fire1"));
    h.Frames(40);
    const float bar = M().ProgressBar->value();
    EXPECT_GT(bar, 0.0f);
    CameraThirdChild()->SetActive(true);

    TapTheTrucksPanel();
    ASSERT_TRUE(menu.Tap("WaterSwitch"));
    EXPECT_FALSE(M().isWater);
    EXPECT_FALSE(child.Shown("ControlPanelBoard"));
    EXPECT_FALSE(child.Shown("Pipe"));
    EXPECT_FALSE(child.Shown("ProgressBar"));
    EXPECT_FALSE(child.Shown("WaterIndicator"));
    EXPECT_FALSE(CameraThirdChild()->activeSelf());
    h.Seconds(1.1f);
    EXPECT_NEAR(ShutterY("Shutter1"), FireSceneManager::kShutterClosed, 1e-6f);
    EXPECT_FLOAT_EQ(M().ProgressBar->value(), bar);
    h.TapObject("Water");
    h.Frames(2);
    EXPECT_FALSE(child.Shown("Pipe"));

    // Back on, the bar comes back where it was.
    TurnTheWaterOn();
    TakeTheHose();
    EXPECT_TRUE(child.Shown("ProgressBar"));
    EXPECT_FLOAT_EQ(M().ProgressBar->value(), bar);
}

struct ShutterSwitch {
    const char* button;
    const char* shutter;
    bool FireSceneManager::*state;
};

class Level1Switches : public Level1Test, public ::testing::WithParamInterface<ShutterSwitch> {};

TEST_P(Level1Switches, TheAxeAndFireSwitchesRollTheirShuttersUpAndDown) {
    Open();
    DriveToTheFire();
    for (bool on : {true, false}) {
        TapTheTrucksPanel();
        ASSERT_TRUE(child.Shown("ControlPanelBoard"));
        ASSERT_TRUE(menu.Tap(GetParam().button));
        h.Seconds(1.1f);
        EXPECT_EQ(M().*GetParam().state, on);
        EXPECT_EQ(child.Object(GetParam().button).GetComponent<engine::Image>()->sprite,
                  on ? M().onswitch : M().offswitch);
        EXPECT_NEAR(ShutterY(GetParam().shutter),
                    on ? FireSceneManager::kShutterOpen : FireSceneManager::kShutterClosed, 1e-6f);
        // Decoration only: the panel stays open and the water stays off.
        EXPECT_TRUE(child.Shown("ControlPanelBoard"));
        EXPECT_FALSE(M().isWater);
        ASSERT_TRUE(menu.Tap("CloseControlPanel"));
        EXPECT_FALSE(child.Shown("ControlPanelBoard"));
    }
}

INSTANTIATE_TEST_SUITE_P(Bays, Level1Switches,
                         ::testing::Values(ShutterSwitch{"AxeSwitch", "Shutter2", &FireSceneManager::axeon},
                                           ShutterSwitch{"FireSwitch", "Shutter3", &FireSceneManager::fireon}));

TEST_F(Level1Test, TheLadderSwitchLowersAndRaisesTheLadderOneMoveAtATime) {
    Open();
    DriveToTheFire();
    child.Object("LadderSwitchIndicator").SetActive(true);
    TapTheTrucksPanel();
    ASSERT_TRUE(menu.Tap("LadderSwitch"));
    EXPECT_TRUE(M().ladderon);
    EXPECT_FALSE(child.Shown("ControlPanelBoard"));
    EXPECT_FALSE(child.Object("LadderSwitchIndicator").activeSelf());
    // A second flip while the ladder still swings out is refused, not mixed in.
    TapTheTrucksPanel();
    ASSERT_TRUE(menu.Tap("LadderSwitch"));
    EXPECT_TRUE(M().ladderon);
    ASSERT_TRUE(h.Until([&] { return M().isLadderActive; }, 3.5f));
    EXPECT_NEAR(child.Object("LadderArm").transform().localEulerAngles().z, -90.0f, 0.01f);

    TapTheTrucksPanel();
    ASSERT_TRUE(menu.Tap("LadderSwitch"));
    EXPECT_FALSE(M().ladderon);
    ASSERT_TRUE(h.Until([&] { return !M().isLadderActive; }, 3.5f));
    EXPECT_NEAR(child.Object("LadderArm").transform().localEulerAngles().z, 0.0f, 0.01f);
}

TEST_F(Level1Test, AcceleratingPutsTheTrappedPersonHintAwayReversingKeepsIt) {
    Open();
    ASSERT_TRUE(M().LadderIndicator);
    engine::GameObject& hint = *M().LadderIndicator;
    hint.SetActive(true);
    ASSERT_TRUE(menu.Tap("ReverseButton"));
    h.Frames(2);
    EXPECT_TRUE(hint.activeSelf());
    ASSERT_TRUE(menu.Tap("AccelerateButton"));
    h.Frames(2);
    EXPECT_FALSE(hint.activeSelf());
}

TEST_F(Level1Test, SkipOnAReplayFinishesTheMissionThroughTheCount) {
    Singleton::Level.LevelStatus = true;
    Open();
    ASSERT_TRUE(child.Shown("SkipButton"));
    ASSERT_TRUE(menu.Tap("SkipButton"));
    h.Frames(2);
    EXPECT_FALSE(child.Shown("SkipButton"));
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, RescueFireLevelManager::Instance->LevelCompleteCount);
    EXPECT_TRUE(SavedMission(h, 0));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 6.0f));
}

using harness::ExitButton;

class Level1Leaving : public Level1Test, public ::testing::WithParamInterface<ExitButton> {};

TEST_P(Level1Leaving, BackAndHomeLeaveForTheirScenes) {
    Open();
    ASSERT_TRUE(menu.Tap(GetParam().button));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, GetParam().scene); }, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Buttons, Level1Leaving,
                         ::testing::Values(ExitButton{"BackButton", "Fueling"}, ExitButton{"HomeButton", "MainMenu"}));

TEST_F(Level1Test, SkipInTheThirdStreetGoesStraightToTheWashWithoutTheCount) {
    // The street under the third street's name: only its rules differ.
    h.world().scenes().Register("Level3", scenes::BuildLevel1Scene);
    Singleton::Level.LevelStatus = true;
    Open("Level3");
    ASSERT_TRUE(menu.Tap("SkipButton"));
    h.Seconds(0.9f);
    EXPECT_EQ(h.world().currentScene(), "Level3");
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 0);
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 0.3f));
    EXPECT_FALSE(SavedMission(h, 0));
}

TEST_F(Level1Test, AFireOutWithTheLadderUpPointsAtTheLadderSwitchOnlyOnTheStreetsWithPeopleToFetch) {
    struct Case {
        const char* scene;
        bool hints;
    };
    for (const Case& c : {Case{"Level1", true}, Case{"Level2", true}, Case{"Level4", false}}) {
        SCOPED_TRACE(c.scene);
        SetUp();
        // The street under another street's name: only its rules differ.
        h.world().scenes().Register(c.scene, scenes::BuildLevel1Scene);
        Open(c.scene);
        DriveToTheFire();
        TurnTheWaterOn();
        TakeTheHose();
        EXPECT_FALSE(child.Shown("ControlPanelIndicator"));
        Spray("Fire1", 3.3f);
        ASSERT_TRUE(h.Logged("Fire out: Fire1"));
        EXPECT_EQ(child.Shown("ControlPanelIndicator"), c.hints);
        EXPECT_EQ(child.Object("LadderSwitchIndicator").activeSelf(), c.hints);
        // The hint towards the person waits for the ladder.
        EXPECT_FALSE(child.Shown("LadderIndicator"));
        TearDown();
    }
}

// The second fire engine's street: two burning blocks, the camera further behind the truck,
// an ad after every block put out, someone at the second block's top window.
class Level2Test : public Level1Test {
protected:
    // The ladder's tip takes a person this near it, either side.
    static constexpr float kTipReach = 0.5f;

    void SetUp() override {
        Level1Test::SetUp();
        Singleton::SelectedLevel = 1;
    }
    // Drives on until the zone's hint shows, then brakes, as a child would.
    void DriveToTheNextBlock(const std::string& hint) {
        ASSERT_TRUE(menu.Tap("AccelerateButton"));
        ASSERT_TRUE(h.Until([&] { return child.Shown(hint); }, 10.0f));
        ASSERT_TRUE(menu.Tap("StopButton"));
        h.Seconds(0.5f);
    }
    void HoseOut(std::initializer_list<const char*> fires) {
        TakeTheHose();
        for (const char* fire : fires)
            if (!h.Logged(std::string("Fire out: ") + fire)) Spray(fire, 3.3f);
        for (const char* fire : fires) EXPECT_TRUE(h.Logged(std::string("Fire out: ") + fire)) << fire;
    }
};

TEST_F(Level2Test, TwoBlocksHosedOutEachBringAnAdAndFetchingThePersonDownFinishesTheMission) {
    Open("Level2");
    EXPECT_EQ(M().Vehicle, Vehicles::Truck2);
    DriveToTheNextBlock("ControlPanelIndicator");
    EXPECT_NEAR(child.Where("Main Camera").x, TruckX() - 3.0f, 0.6f);
    TurnTheWaterOn();
    HoseOut({"Fire1", "Fire2"});
    EXPECT_TRUE(h.Logged("Fire Extinguish"));
    EXPECT_EQ(M().adcount, 0);
    h.Seconds(0.6f);
    EXPECT_TRUE(h.Logged("ShowMediationInterstitial"));

    // On to the second block: the water is still on, so the hint goes to the outlet.
    DriveToTheNextBlock("WaterIndicator");
    EXPECT_FALSE(child.Shown("ControlPanelIndicator"));
    HoseOut({"Fire3", "Fire4", "Fire5"});
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 5);
    EXPECT_FALSE(SavedMission(h, 1));

    // The person at the top window: ladder down, then drive its tip under them.
    LowerTheLadder();
    const auto gap = [&] { return child.Where("Person1").x - child.Where("LadderTip").x; };
    if (std::abs(gap()) > kTipReach) {
        ASSERT_TRUE(menu.Tap(gap() > 0 ? "AccelerateButton" : "ReverseButton"));
        ASSERT_TRUE(h.Until([&] { return std::abs(gap()) < kTipReach; }, 5.0f));
        ASSERT_TRUE(menu.Tap("StopButton"));
    }
    ASSERT_TRUE(h.Until([&] { return h.Logged("Rescue Character"); }, 2.0f));
    ASSERT_TRUE(h.Until([&] { return RescueFireLevelManager::Instance->tempcount == 6; }, 4.0f));
    EXPECT_TRUE(SavedMission(h, 1));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 8.0f));
}

TEST_F(Level2Test, SkipOnAReplayFinishesTheMissionThroughTheCount) {
    Singleton::Level.LevelStatus = true;
    Open("Level2");
    ASSERT_TRUE(menu.Tap("SkipButton"));
    h.Frames(2);
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 6);
    EXPECT_TRUE(SavedMission(h, 1));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 6.0f));
}

// The loops playing now, by clip name, with their volume.
std::map<std::string, float> Loops() {
    std::map<std::string, float> loops;
    for (engine::AudioSource* channel : AudioManager::instance->Channels())
        if (channel->isPlaying() && channel->loop()) loops[channel->gameObject().name()] = channel->volume();
    return loops;
}

TEST_F(Level1Test, TheStreetSoundsHooterMusicFireAndEngineOnlyTheFireStreetsHaveTheMusic) {
    struct Case {
        const char* scene;
        bool music;
    };
    for (const Case& c : {Case{"Level1", true}, Case{"Level7", false}}) {
        SCOPED_TRACE(c.scene);
        SetUp();
        h.world().scenes().Register(c.scene, scenes::BuildLevel1Scene);
        Open(c.scene);
        const auto loops = Loops();
        EXPECT_FLOAT_EQ(loops.at("HooterSound"), 0.2f);
        EXPECT_FLOAT_EQ(loops.at("FireSound"), 0.5f);
        EXPECT_FLOAT_EQ(loops.at("TruckIdle"), 0.5f);
        EXPECT_EQ(loops.contains("Music3"), c.music);
        EXPECT_FLOAT_EQ(loops.contains("Music3") ? loops.at("Music3") : 0.3f, 0.3f);
        TearDown();
    }
}

TEST(FireSceneRules, TheStreetsDifferInCameraAdsSkipAndHints) {
    struct Row {
        const char* scene;
        float offset;
        bool everyZoneAd, skipToWash, music;
    };
    for (const Row& r : {Row{"Level1", -1, false, false, true}, Row{"Level2", -3, true, false, true},
                         Row{"Level3", -3, true, true, true}, Row{"Level4", 2, false, false, true},
                         Row{"Level7", 2, false, false, false}, Row{"Level10", -1, false, false, false}}) {
        const FireSceneRules& rules = FireSceneRules::For(r.scene);
        EXPECT_EQ(rules.cameraOffset, r.offset) << r.scene;
        EXPECT_EQ(rules.adEveryZone, r.everyZoneAd) << r.scene;
        EXPECT_EQ(rules.skipToWash, r.skipToWash) << r.scene;
        EXPECT_EQ(rules.streetMusic, r.music) << r.scene;
    }
}

// The switch board open on every screen shape: big switches a small finger hits, none of
// them under a corner button. RC_SHOT_DIR gets a picture of each, for looking.
class Level1Shapes : public Level1Test, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    Level1Shapes() : Level1Test(GetParam()) {}
};

engine::Rect ScreenRect(harness::FuelingChild& child, const std::string& name) {
    return child.Object(name).GetComponent<engine::RectTransform>()->screenRect();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST_P(Level1Shapes, TheOpenPanelFitsClearOfTheCornersWithFingerSizedSwitches) {
    Open();
    DriveToTheFire();
    TapTheTrucksPanel();
    ASSERT_TRUE(child.Shown("ControlPanelBoard"));
    // A child's fingertip is about 8 mm: 50 pixels at the tests' density.
    constexpr float kFingertip = 50.0f;
    const glm::vec2 screen = GetParam();
    for (const char* name : {"WaterSwitch", "AxeSwitch", "FireSwitch", "LadderSwitch", "CloseControlPanel"}) {
        const engine::Rect r = ScreenRect(child, name);
        EXPECT_GE(std::min(r.size.x, r.size.y), kFingertip) << name;
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max().x <= screen.x && r.max().y <= screen.y) << name;
        for (const char* corner : {"BackButton", "HomeButton", "ReverseButton", "StopButton", "AccelerateButton"})
            EXPECT_FALSE(Overlap(r, ScreenRect(child, corner))) << name << " under " << corner;
    }
    if (const char* dir = std::getenv("RC_SHOT_DIR"); dir && *dir) {
        const auto file = std::filesystem::path(dir) /
                          ("fire_panel_" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y) + ".png");
        EXPECT_TRUE(h.Screenshot(file.string()));
    }
    ASSERT_TRUE(menu.Tap("WaterSwitch"));
    EXPECT_TRUE(M().isWater);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level1Shapes,
                         ::testing::Values(glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080},
                                           glm::ivec2{720, 720}));

}  // namespace
