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

struct HeliRun {
    bool mistakes;
    std::uint64_t seed;
};

struct HeliCrashPlayerRun : ::testing::TestWithParam<HeliRun> {
    std::ostringstream out, err;
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }
};

// The yellow helicopter's whole road: menu, workshop, dress-up, pumps, its crash and the fire
// engine at the wreck, the wash bay and back to the menu, by touch alone.
TEST_P(HeliCrashPlayerRun, TheYellowHelicopterPlaysTheWholeGameThroughItsCrash) {
    AutoplayOptions o;
    o.vehicles = {5};
    o.mistakes = GetParam().mistakes;
    o.seed = GetParam().seed;
    AutoplayRunner runner(o, out, err);
    runner.Run();
    ASSERT_EQ(runner.results().size(), 1u);
    EXPECT_EQ(runner.results().front().end, VehicleResult::End::Completed) << out.str() << err.str();
    EXPECT_NE(out.str().find("stage Level7 completed at "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("scene WashScene at "), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Runs, HeliCrashPlayerRun, ::testing::Values(HeliRun{false, 1}, HeliRun{true, 1}));

}  // namespace
