#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "core/singleton.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/rescue/heli_rescue_scene_manager.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace {

// The tank's rule over more fires than the tower has: it empties once with a trip to the
// lake, and every later tank starts again at the top without one.
class HeliRescueWaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::SelectedLevel = 4;
        ASSERT_TRUE(h.Load("Level5"));
        h.Frames(2);
    }
    void TearDown() override { harness::ResetGameStatics(); }

    HeliRescueSceneManager& M() { return *HeliRescueSceneManager::Instance; }
    bool Shown(const char* name) { return h.world().Find(name, true)->activeInHierarchy(); }
    std::string Tank() { return h.world().Find("WaterTank", true)->GetComponent<engine::SpriteRenderer>()->sprite; }
    void Fires(int n) {
        for (int i = 0; i < n; ++i) EventManager::Instance->OnSingleFireExtinguish.Invoke();
    }

    harness::Harness h;
};

TEST_F(HeliRescueWaterTest, TheRescuesUseNoWater) {
    Fires(4);
    EXPECT_EQ(M().spriteCount, HeliRescueSceneManager::kFullTank);
    EXPECT_EQ(M().fireCount, 0);
}

TEST_F(HeliRescueWaterTest, ATankEmptiesAfterFifteenFiresAndOnlyTheFirstSendsTheHelicopterBackToTheLake) {
    // Back from the lake with a full tank.
    EventManager::Instance->OnSwitchWaterScene.Invoke(true);
    EventManager::Instance->OnSwitchWaterScene.Invoke(false);
    h.world().Find("WaterThrowButton", true)->SetActive(true);
    Fires(14);
    EXPECT_EQ(M().spriteCount, 2);
    EXPECT_EQ(Tank(), "heli_rescue/tank_2.svg");
    EXPECT_FALSE(Shown("WaterSceneButton"));
    Fires(1);
    EXPECT_EQ(M().spriteCount, HeliRescueSceneManager::kFullTank);
    EXPECT_EQ(Tank(), "heli_rescue/tank_1.svg");
    EXPECT_TRUE(Shown("WaterSceneButton"));
    EXPECT_FALSE(Shown("WaterThrowButton"));

    // (The count completes the mission on the way; the tank keeps its rule.)
    h.world().Find("WaterSceneButton", true)->SetActive(false);
    Fires(15);
    EXPECT_EQ(M().spriteCount, HeliRescueSceneManager::kFullTank);
    EXPECT_EQ(Tank(), "heli_rescue/tank_1.svg");
    EXPECT_FALSE(Shown("WaterSceneButton"));
}

}  // namespace
