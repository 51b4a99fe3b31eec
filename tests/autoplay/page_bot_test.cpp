#include <string>

#include <gtest/gtest.h>

#include "autoplay/page_bot.h"
#include "core/scene_names.h"
#include "engine/world.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace {

struct PageBotTest : ::testing::Test {
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }
    harness::Harness h;
    autoplay::PageBot bot{h.world(), 0};

    void Enter(const std::string& scene) {
        ASSERT_TRUE(h.Load(scene));
        bot.BeforeStep();
        h.Frames(1);
        bot.AfterStep();
    }
    bool ChildHasTheScreen() { return h.world().input().source() == &h.input(); }
};

// The bot plays one road: it takes the screen at the first stage and gives the child's own
// touches back once the road ends at the menu; choosing again is the child's.
TEST_F(PageBotTest, PlaysOneRoadThenGivesTheScreenBack) {
    Enter(SceneNames::MainMenu);
    EXPECT_TRUE(ChildHasTheScreen());
    EXPECT_FALSE(h.Logged("PageBot:"));

    Enter(SceneNames::Truck1Assembling);
    EXPECT_FALSE(ChildHasTheScreen());
    EXPECT_TRUE(h.Logged("PageBot: playing vehicle 0"));

    Enter(SceneNames::MainMenu);
    EXPECT_TRUE(ChildHasTheScreen());
    EXPECT_TRUE(h.Logged("PageBot: vehicle 0 is back at the menu"));

    h.world().log().Clear();
    Enter(SceneNames::Truck1Assembling);
    EXPECT_TRUE(ChildHasTheScreen());
    EXPECT_FALSE(h.Logged("PageBot:"));
}

}  // namespace
