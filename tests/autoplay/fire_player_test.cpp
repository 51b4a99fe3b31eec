#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/player_run.h"

namespace {

struct FireRun {
    int vehicle;
    const char* street;
    bool mistakes;
    std::uint64_t seed;
};

using FirePlayerRun = harness::PlayerRun<FireRun>;

// A fire engine's whole road: menu, workshop, dress-up, pumps, its fire street, the wash
// bay and back to the menu, by touch alone.
TEST_P(FirePlayerRun, AFireEnginePlaysTheWholeGameThroughItsFireStreet) {
    ASSERT_NO_FATAL_FAILURE(PlayWholeRoad(GetParam().vehicle));
    EXPECT_TRUE(Logged(std::string("stage ") + GetParam().street + " completed at ")) << out.str();
    EXPECT_TRUE(Logged("scene WashScene at ")) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Runs, FirePlayerRun,
                         ::testing::Values(FireRun{0, "Level1", false, 1}, FireRun{0, "Level1", true, 1},
                                           FireRun{1, "Level2", false, 1}, FireRun{1, "Level2", true, 1}));

}  // namespace
