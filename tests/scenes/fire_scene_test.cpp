#include "scenes/fire_scene.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/nrbf.h"
#include "core/singleton.h"
#include "engine/particle_system.h"
#include "engine/slider.h"
#include "engine/world.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "tests/support/fueling_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/menu_child.h"

namespace {

using harness::SceneRequested;

// The mission flag of a vehicle as the progress file on disk holds it.
bool SavedMission(harness::Harness& h, int vehicleId) {
    std::ifstream in(h.dataDir() / "RescueCrew_0.pso", std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return nlohmann::json::parse(nrbf::DecodeString(bytes.str())).at("Status").at(vehicleId).get<bool>();
}

class Level1Test : public ::testing::Test {
protected:
    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = 0;
    }
    void TearDown() override { harness::ResetGameStatics(); }

    void Open() {
        ASSERT_TRUE(h.Load("Level1"));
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
    harness::MenuChild menu{h};
};

TEST_F(Level1Test, DrivingToTheFireAndHosingEveryFireOutSavesTheMissionAndGoesToTheWash) {
    Open();
    EXPECT_FALSE(child.Shown("SkipButton"));
    EXPECT_TRUE(child.Shown("DriveUI"));
    EXPECT_NEAR(TruckX(), M().StartPos.x, 0.01f);
    DriveToTheFire();
    EXPECT_NEAR(TruckX(), M().EndPos.x, 0.01f);
    EXPECT_TRUE(h.Logged("Ok Hai"));
    EXPECT_TRUE(child.Shown("WaterIndicator"));

    h.TapObject("Water");
    h.Frames(2);
    ASSERT_TRUE(child.Shown("Pipe"));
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
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 3);
    EXPECT_TRUE(Singleton::Level.LevelStatus);
    EXPECT_TRUE(SavedMission(h, 0));
    h.Frames(60);
    EXPECT_FLOAT_EQ(M().ProgressBar->value(), 1.0f);
    EXPECT_EQ(h.world().currentScene(), "Level1");
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 5.5f));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

TEST_F(Level1Test, AFireSprayedBrieflyKeepsBurningFaintlyAndCountsNothing) {
    Open();
    DriveToTheFire();
    h.TapObject("Water");
    h.Frames(2);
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
    h.TapObject("Water");
    h.Frames(2);
    ASSERT_TRUE(child.Shown("Pipe"));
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

TEST_F(Level1Test, SkipOnAReplayFinishesTheMissionThroughTheCount) {
    Singleton::Level.LevelStatus = true;
    Open();
    ASSERT_TRUE(child.Shown("SkipButton"));
    ASSERT_TRUE(menu.Tap("SkipButton"));
    h.Frames(2);
    EXPECT_FALSE(child.Shown("SkipButton"));
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 3);
    EXPECT_TRUE(SavedMission(h, 0));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 6.0f));
}

struct Leave {
    const char* button;
    const char* scene;
};

class Level1Leaving : public Level1Test, public ::testing::WithParamInterface<Leave> {};

TEST_P(Level1Leaving, BackAndHomeLeaveForTheirScenes) {
    Open();
    ASSERT_TRUE(menu.Tap(GetParam().button));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, GetParam().scene); }, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Buttons, Level1Leaving,
                         ::testing::Values(Leave{"BackButton", "Fueling"}, Leave{"HomeButton", "MainMenu"}));

}  // namespace
