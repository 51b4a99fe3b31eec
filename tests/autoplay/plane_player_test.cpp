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

struct PlaneRun {
    bool mistakes;
    std::uint64_t seed;
};

struct PlanePlayerRun : ::testing::TestWithParam<PlaneRun> {
    std::ostringstream out, err;
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }
};

// The fourth fire engine's whole road by touch alone: menu, workshop, dress-up, pumps, the
// plane crash with its wreck and cabin, the wash bay and back to the menu.
TEST_P(PlanePlayerRun, TheFourthFireEnginePutsOutTheWreckAndTheCabinAndGoesOnToTheWash) {
    AutoplayOptions o;
    o.vehicles = {3};
    o.mistakes = GetParam().mistakes;
    o.seed = GetParam().seed;
    AutoplayRunner runner(o, out, err);
    runner.Run();
    ASSERT_EQ(runner.results().size(), 1u);
    EXPECT_EQ(runner.results().front().end, VehicleResult::End::Completed) << out.str() << err.str();
    EXPECT_NE(out.str().find("stage Level4 completed at "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("scene WashScene at "), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Runs, PlanePlayerRun,
                         ::testing::Values(PlaneRun{false, 1}, PlaneRun{true, 1}, PlaneRun{true, 7}));

}  // namespace
