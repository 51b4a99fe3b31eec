/*
 * Plays the Level3 mission through the harness, from the truck's drive and the street fires
 * through the indoor door to the room in Level3_1 and on to the wash. A second case taps the shut
 * door and then skips a replay. Both begin with Open, which waits out the loading panel and the
 * start of the game; ReadyTheHose must follow before a fire can be sprayed, since it brings out
 * the pipe. The helpers share the one harness h, so they carry on working after the scene changes.
 */
#include "scenes/level3_scene.h"

#include <string>

#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/particle_system.h"
#include "engine/world.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/indoor_scene_manager.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "tests/support/fueling_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/hose_child.h"
#include "tests/support/menu_child.h"

namespace {

using harness::SceneRequested;

constexpr int kLevel3Vehicle = 2;

class Level3Test : public ::testing::Test {
protected:
    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = kLevel3Vehicle;
    }
    void TearDown() override { harness::ResetGameStatics(); }

    FireSceneManager& M() { return *FireSceneManager::Instance; }
    void Open() {
        // A failed ASSERT returns from this helper only, so the calling test goes on; gtest also
        // requires such helpers to return void.
        ASSERT_TRUE(h.Load(SceneNames::Level3));
        ASSERT_TRUE(h.Until([&] { return h.world().Find("LoadingPanel") == nullptr; }, 5.0f));
        ASSERT_TRUE(h.Until([&] { return M().startGame; }, 8.0f));
    }
    // Drives up, opens the bay from the truck's panel and takes the hose out.
    void ReadyTheHose() {
        ASSERT_TRUE(menu.Tap("AccelerateButton"));
        ASSERT_TRUE(h.Until([&] { return !M().isLeft; }, 12.0f));
        h.Seconds(0.5f);
        h.TapObject("ControlPanel");
        h.Frames(1);
        ASSERT_TRUE(menu.Tap("WaterSwitch"));
        h.Seconds(1.1f);
        h.TapObject("Water");
        h.Frames(2);
        ASSERT_TRUE(child.Shown("Pipe"));
    }

    // Declared first because the three helpers below are built with a reference to it, and members
    // are constructed in order of declaration.
    harness::Harness h;
    harness::HoseChild hose{h};
    harness::FuelingChild child{h};
    harness::MenuChild menu{h};
};

TEST_F(Level3Test, TheDoorOpensWithTheThirdFireOutAndLeadsToTheFireInside) {
    Open();
    EXPECT_FALSE(child.Shown("IndoorDoor"));
    ReadyTheHose();
    const char* const fires[] = {"Fire1", "Fire2", "Fire3"};
    // Two out: still shut. The water may reach a neighbour too, so count as it goes.
    for (const char* fire : fires) {
        // If the water on Fire1 also puts out Fire2, fillcount is already 2 and Fire3 must be left
        // alone.
        if (M().fillcount >= 2) break;
        if (hose.Burning(fire)) hose.Spray("Pipe", fire);
    }
    // Exactly two, since with three out the shut door could no longer be checked.
    ASSERT_EQ(M().fillcount, 2);
    EXPECT_FALSE(child.Shown("IndoorDoor"));
    EXPECT_FALSE(h.Logged("Show Indoor Scene Pointer"));

    // The whole list is gone through again because it isn't known which fire was left; Burning
    // skips those already out.
    for (const char* fire : fires)
        if (hose.Burning(fire)) hose.Spray("Pipe", fire);
    EXPECT_TRUE(h.Logged("Show Indoor Scene Pointer"));
    EXPECT_TRUE(child.Shown("IndoorDoor"));
    EXPECT_TRUE(child.Shown("IndoorDoorPointer"));
    EXPECT_FALSE(child.Shown("ProgressBar"));
    EXPECT_FALSE(child.Shown("Trigger"));
    // The street alone does not finish the mission: the room inside is still burning.
    h.Seconds(6.0f);
    EXPECT_EQ(h.world().currentScene(), SceneNames::Level3);
    EXPECT_FALSE(Singleton::Level.LevelStatus);

    // Taken just before the tap, so calls logged earlier in the run don't matter and the tap must
    // add exactly one.
    const int adCalls = h.world().log().Count("Ads Calling.....");
    h.TapObject("IndoorDoor");
    EXPECT_EQ(h.world().log().Count("Ads Calling....."), adCalls + 1);
    ASSERT_TRUE(h.Until([&] { return h.world().currentScene() == SceneNames::Level3_1; }, 0.5f));

    // Inside: the room's fires, counted from nothing, finish the mission.
    ASSERT_TRUE(h.Until([&] { return h.world().Find("LoadingPanel") == nullptr; }, 5.0f));
    for (const char* fire : {"IndoorFire1", "IndoorFire2", "IndoorFire3", "IndoorFire4"})
        if (hose.Burning(fire)) hose.Spray("IndoorPipe", fire);
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 4);
    EXPECT_TRUE(Singleton::Level.LevelStatus);
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, SceneNames::WashScene); }, 5.5f));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

TEST_F(Level3Test, TheShutDoorTakesNoTapAndSkipOnAReplayGoesToTheWash) {
    Singleton::Level.LevelStatus = true;
    Open();
    // The door is hidden here, so the tap goes to the place where it stands.
    h.TapWorld(child.Object("IndoorDoor").transform().position());
    h.Frames(2);
    EXPECT_EQ(h.world().currentScene(), SceneNames::Level3);
    EXPECT_FALSE(child.Shown("IndoorDoor"));

    ASSERT_TRUE(menu.Tap("SkipButton"));
    // Brackets the delay: at 0.9 seconds the particles play and the scene is unchanged, and by
    // about 1.2 the wash must be requested.
    h.Seconds(0.9f);
    EXPECT_TRUE(M().LevelCompletedParticle->isPlaying());
    EXPECT_EQ(h.world().currentScene(), SceneNames::Level3);
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, SceneNames::WashScene); }, 0.3f));
}

}  // namespace
