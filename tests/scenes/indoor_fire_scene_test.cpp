/*
 * Plays the indoor fire mission by touch through the test harness and checks how it can end: all
 * fires hosed out, skipped on a replay, or left by Back or Home. The fixture resets the game's
 * statics around every test and selects the mission before a scene is loaded, because the scene
 * and its managers work from that shared state. Each test then opens a scene, acts through the
 * touch helpers, and reads the outcome from the managers' static instances, the log, the saved
 * mission and the scene requested next. A second, hand-built room with two fires shows that the
 * mission can finish without a progress bar.
 */
#include "scenes/indoor_fire_scene.h"

#include <string>

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/slider.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "missions/fire/indoor_scene_manager.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "scenes/pieces/indoor_fire_piece.h"
#include "scenes/services_piece.h"
#include "tests/support/fueling_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/hose_child.h"
#include "tests/support/menu_child.h"
#include "tests/support/saved_mission.h"

namespace {

using harness::SceneRequested;

constexpr int kIndoorFireVehicle = 2;
const char* const kIndoorFires[] = {"IndoorFire1", "IndoorFire2", "IndoorFire3", "IndoorFire4"};
// The room without its interface: no bar, no buttons, no loading screen.
constexpr char kBareRoom[] = "BareRoom";

using harness::SavedMission;

// Registered as a scene builder, so it runs when a test loads kBareRoom. The test there addresses
// the two fires as IndoorFire1 and IndoorFire2.
void BuildBareRoom(engine::World& w) {
    scenes::BuildPersistentServices(w);
    auto& camera = w.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    camera.AddComponent<engine::Camera>();
    w.CreateObject("EventManager").AddComponent<EventManager>();
    auto& room = w.CreateObject("Room");
    scenes::IndoorFire fire = scenes::BuildIndoorFire(w, room, {.fires = {{-3.0f, -1.0f}, {3.0f, 0.0f}}});
    // The target is taken from the room's own manager, so the two fires placed above are enough to
    // finish the mission and the number need not be kept in step by hand.
    w.CreateObject("RescueFireLevelManager").AddComponent<RescueFireLevelManager>().LevelCompleteCount =
        fire.manager->MaxLevelCount;
}

class IndoorFireTest : public ::testing::Test {
protected:
    // The reset comes first so that it cannot undo the selection made after it. Nothing is loaded
    // yet, which leaves a test free to set more statics before it calls Open.
    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = kIndoorFireVehicle;
        h.world().scenes().Register(kBareRoom, BuildBareRoom);
    }
    void TearDown() override { harness::ResetGameStatics(); }

    // Returns once the loading panel is gone, as touches are meant for the scene behind it. The
    // bare room has no panel to wait for.
    void Open(const std::string& scene = SceneNames::Level3_1) {
        ASSERT_TRUE(h.Load(scene));
        ASSERT_TRUE(h.Until([&] { return h.world().Find("LoadingPanel") == nullptr; }, 5.0f));
        h.Frames(2);
    }
    // Valid only after Open, since the scene being loaded provides the instance.
    IndoorSceneManager& M() { return *IndoorSceneManager::Instance; }
    int Count() { return RescueFireLevelManager::Instance->tempcount; }
    // Asks whether a fire burns just before spraying it, not once for the whole list, because an
    // earlier spray in the same call may have put it out.
    void HoseOut(std::initializer_list<const char*> fires) {
        for (const char* fire : fires)
            if (hose.Burning(fire)) hose.Spray("IndoorPipe", fire);
    }

    // Must stay the first member: the three helpers below are built from it, and members are
    // constructed in the order they are declared.
    harness::Harness h;
    harness::HoseChild hose{h};
    harness::FuelingChild child{h};
    harness::MenuChild menu{h};
};

TEST_F(IndoorFireTest, EveryFireHosedOutSavesTheMissionAndGoesToTheWash) {
    Open();
    EXPECT_FALSE(child.Shown("SkipButton"));
    EXPECT_TRUE(child.Shown("IndoorPipeIndicator"));
    EXPECT_TRUE(M().FireSound->isPlaying());
    ASSERT_EQ(M().MaxLevelCount, 4);

    hose.Spray("IndoorPipe", "IndoorFire1");
    EXPECT_FALSE(child.Shown("IndoorFire1"));
    EXPECT_TRUE(child.Shown("IndoorFire1Soot"));
    EXPECT_FALSE(child.Shown("IndoorPipeIndicator"));
    h.Frames(40);
    // One fire out of four fills a quarter of the bar, 1 / 4 = 0.25. The 40 frames before this
    // give the bar time to get there.
    EXPECT_NEAR(M().ProgressBar->value(), 0.25f, 0.001f);
    EXPECT_TRUE(h.Logged("Progress!"));

    // The water may reach a neighbour too: spray each fire still burning.
    HoseOut({"IndoorFire2", "IndoorFire3", "IndoorFire4"});
    for (const char* fire : kIndoorFires) EXPECT_FALSE(child.Shown(fire)) << fire;
    EXPECT_EQ(Count(), 4);
    EXPECT_FALSE(child.Shown("IndoorPipe"));
    EXPECT_FALSE(child.Shown("ProgressBar"));
    EXPECT_FALSE(M().FireSound->isPlaying());
    EXPECT_TRUE(Singleton::Level.LevelStatus);
    EXPECT_TRUE(SavedMission(h, kIndoorFireVehicle));
    // The mission is already saved here while the room is still the current scene; the wash is
    // requested only later, within the 5.5 seconds allowed below.
    EXPECT_EQ(h.world().currentScene(), SceneNames::Level3_1);
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, SceneNames::WashScene); }, 5.5f));
    EXPECT_EQ(h.world().log().Count("value: Completed"), 1);
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

TEST_F(IndoorFireTest, AFireSprayedBrieflyStaysAndLettingGoStopsTheWater) {
    Open();
    // The last argument cuts the spray to one second, too short to put the fire out.
    hose.Spray("IndoorPipe", "IndoorFire3", 1.0f);
    EXPECT_TRUE(child.Shown("IndoorFire3"));
    EXPECT_TRUE(hose.Burning("IndoorFire3"));
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(child.Shown("IndoorWaterJet"));
    EXPECT_TRUE(child.Shown("IndoorPipe"));
}

TEST_F(IndoorFireTest, WithoutABarTheFiresStillCountToTheEnd) {
    Open(kBareRoom);
    HoseOut({"IndoorFire1", "IndoorFire2"});
    EXPECT_EQ(Count(), 2);
    // With no bar to fill, this counter stays at zero while tempcount still reaches two, so
    // finishing does not depend on the bar.
    EXPECT_EQ(M().fillcount, 0);
    EXPECT_FALSE(h.Logged("Progress!"));
    EXPECT_TRUE(SavedMission(h, kIndoorFireVehicle));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, SceneNames::WashScene); }, 5.5f));
}

TEST_F(IndoorFireTest, SkipOnAReplayLeavesThroughTheCompletionOnce) {
    // Has to be set before Open: the button is expected on a mission already finished, and the
    // first test, starting from reset statics, expects it hidden.
    Singleton::Level.LevelStatus = true;
    Open();
    ASSERT_TRUE(child.Shown("SkipButton"));
    int completions = 0;
    EventManager::Instance->OnLevelCompleted.AddListener([&] { ++completions; });
    hose.Spray("IndoorPipe", "IndoorFire1");
    ASSERT_TRUE(menu.Tap("SkipButton"));
    h.Frames(2);
    EXPECT_FALSE(child.Shown("SkipButton"));
    EXPECT_FALSE(child.Shown("ProgressBar"));
    // Skip raises the count to the full four although only the first fire was sprayed.
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(SavedMission(h, kIndoorFireVehicle));
    EXPECT_TRUE(h.Logged("value: Skip"));
    // A fire put out while the room celebrates counts its sound, not a second finish.
    HoseOut({"IndoorFire2"});
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, SceneNames::WashScene); }, 5.5f));
    EXPECT_EQ(h.world().log().Count("value: Completed"), 1);
}

struct IndoorExit {
    const char* button;
    const char* scene;
    const char* report;
    // The value MainMenu::isHome must have after leaving: true for Home, still false for Back.
    bool home;
};

class IndoorFireLeaving : public IndoorFireTest, public ::testing::WithParamInterface<IndoorExit> {};

TEST_P(IndoorFireLeaving, BackAndHomeLeaveForTheirScenes) {
    Open();
    ASSERT_TRUE(menu.Tap(GetParam().button));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, GetParam().scene); }, 1.0f));
    EXPECT_TRUE(h.Logged(GetParam().report));
    EXPECT_EQ(MainMenu::isHome, GetParam().home);
}

// Back goes to the pumps, not out to the street.
INSTANTIATE_TEST_SUITE_P(Buttons, IndoorFireLeaving,
                         ::testing::Values(IndoorExit{"BackButton", SceneNames::Fueling, "value: Back", false},
                                           IndoorExit{"HomeButton", SceneNames::MainMenu, "value: Home", true}));

}  // namespace
