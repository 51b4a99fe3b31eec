#include <gtest/gtest.h>

#include "tests/support/player_run.h"

namespace {

using harness::RoadRun;
using HeliCrashPlayerRun = harness::PlayerRun<>;

// The yellow helicopter's whole road: menu, workshop, dress-up, pumps, its crash and the fire
// engine at the wreck, the wash bay and back to the menu, by touch alone.
TEST_P(HeliCrashPlayerRun, TheYellowHelicopterPlaysTheWholeGameThroughItsCrash) {
    ASSERT_NO_FATAL_FAILURE(PlayWholeRoad(5));
    EXPECT_TRUE(Logged("stage Level7 completed at ")) << out.str();
    EXPECT_TRUE(Logged("scene WashScene at ")) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Runs, HeliCrashPlayerRun, ::testing::Values(RoadRun{false, 1}, RoadRun{true, 1}));

}  // namespace
