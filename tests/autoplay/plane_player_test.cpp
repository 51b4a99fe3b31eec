#include <gtest/gtest.h>

#include "tests/support/player_run.h"

namespace {

using harness::RoadRun;
using PlanePlayerRun = harness::PlayerRun<>;

// The fourth fire engine's whole road by touch alone: menu, workshop, dress-up, pumps, the
// plane crash with its wreck and cabin, the wash bay and back to the menu.
TEST_P(PlanePlayerRun, TheFourthFireEnginePutsOutTheWreckAndTheCabinAndGoesOnToTheWash) {
    ASSERT_NO_FATAL_FAILURE(PlayWholeRoad(3));
    EXPECT_TRUE(Logged("stage Level4 completed at ")) << out.str();
    EXPECT_TRUE(Logged("scene WashScene at ")) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Runs, PlanePlayerRun,
                         ::testing::Values(RoadRun{false, 1}, RoadRun{true, 1}, RoadRun{true, 7}));

}  // namespace
