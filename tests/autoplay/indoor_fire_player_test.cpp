#include <gtest/gtest.h>

#include "tests/support/player_run.h"

namespace {

using harness::RoadRun;
using IndoorFirePlayerRun = harness::PlayerRun<>;

// The yellow ladder truck's whole road by touch alone: menu, workshop, dress-up, pumps, the
// fire street and its door, the room inside, the wash bay and back to the menu.
TEST_P(IndoorFirePlayerRun, TheLadderTruckGoesThroughTheDoorPutsTheRoomOutAndGoesOnToTheWash) {
    ASSERT_NO_FATAL_FAILURE(PlayWholeRoad(2));
    EXPECT_TRUE(Logged("stage Level3 completed at ")) << out.str();
    EXPECT_TRUE(Logged("stage Level3.1 completed at ")) << out.str();
    EXPECT_TRUE(Logged("scene WashScene at ")) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Runs, IndoorFirePlayerRun, ::testing::Values(RoadRun{false, 1}, RoadRun{true, 1}));

}  // namespace
