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

struct FireRun {
    int vehicle;
    const char* street;
    bool mistakes;
    std::uint64_t seed;
};

struct FirePlayerRun : ::testing::TestWithParam<FireRun> {
    std::ostringstream out, err;
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }
};

// A fire engine's whole road: menu, workshop, dress-up, pumps, its fire street, the wash
// bay and back to the menu, by touch alone.
TEST_P(FirePlayerRun, AFireEnginePlaysTheWholeGameThroughItsFireStreet) {
    AutoplayOptions o;
    o.vehicles = {GetParam().vehicle};
    o.mistakes = GetParam().mistakes;
    o.seed = GetParam().seed;
    AutoplayRunner runner(o, out, err);
    runner.Run();
    ASSERT_EQ(runner.results().size(), 1u);
    EXPECT_EQ(runner.results().front().end, VehicleResult::End::Completed) << out.str() << err.str();
    EXPECT_NE(out.str().find(std::string("stage ") + GetParam().street + " completed at "), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("scene WashScene at "), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Runs, FirePlayerRun,
                         ::testing::Values(FireRun{0, "Level1", false, 1}, FireRun{0, "Level1", true, 1},
                                           FireRun{1, "Level2", false, 1}, FireRun{1, "Level2", true, 1}));

}  // namespace
