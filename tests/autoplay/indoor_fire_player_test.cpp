#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplay_runner.h"
#include "tests/support/game_statics.h"

namespace {

using autoplay::AutoplayOptions;
using autoplay::AutoplayRunner;
using autoplay::VehicleResult;

struct IndoorRun {
    bool mistakes;
    std::uint64_t seed;
};

struct IndoorFirePlayerRun : ::testing::TestWithParam<IndoorRun> {
    std::ostringstream out, err;
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }
};

// The yellow ladder truck's whole road by touch alone: menu, workshop, dress-up, pumps, the
// fire street and its door, the room inside, the wash bay and back to the menu.
TEST_P(IndoorFirePlayerRun, TheLadderTruckGoesThroughTheDoorPutsTheRoomOutAndGoesOnToTheWash) {
    AutoplayOptions o;
    o.vehicles = {2};
    o.mistakes = GetParam().mistakes;
    o.seed = GetParam().seed;
    AutoplayRunner runner(o, out, err);
    runner.Run();
    ASSERT_EQ(runner.results().size(), 1u);
    EXPECT_EQ(runner.results().front().end, VehicleResult::End::Completed) << out.str() << err.str();
    EXPECT_NE(out.str().find("stage Level3 completed at "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("stage Level3.1 completed at "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("scene WashScene at "), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Runs, IndoorFirePlayerRun, ::testing::Values(IndoorRun{false, 1}, IndoorRun{true, 1}));

}  // namespace
