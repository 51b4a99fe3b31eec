#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplay_runner.h"
#include "tests/support/player_run.h"

namespace {

// A slow tablet, or a page drawn in software, shows a few frames a second: each one steps
// the game far. The loading bars fill by the frame, the finger moves further between two
// looks, and a held control carries the helicopter further each frame.
struct SlowRun {
    int vehicle;
    double frameStep;
    const char* stage;  // a stage of the road that must be done on the way
};

void PrintTo(const SlowRun& r, std::ostream* os) { *os << "vehicle " << r.vehicle << " at " << r.frameStep << " s a frame"; }

using LongFrames = harness::PlayerRun<SlowRun>;

TEST_P(LongFrames, TheWholeRoadIsPlayedByTouchWithLongFrames) {
    autoplay::AutoplayOptions o;
    o.vehicles = {GetParam().vehicle};
    o.frameStep = GetParam().frameStep;
    autoplay::AutoplayRunner runner(o, out, err);
    runner.Run();
    ASSERT_EQ(runner.results().size(), 1u);
    EXPECT_EQ(runner.results().front().end, autoplay::VehicleResult::End::Completed) << out.str() << err.str();
    EXPECT_TRUE(Logged(std::string("stage ") + GetParam().stage + " completed at ")) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Steps, LongFrames,
                         ::testing::Values(SlowRun{0, 0.1, "DressUp"}, SlowRun{0, 0.16, "DressUp"},
                                           SlowRun{1, 0.25, "DressUp"}, SlowRun{4, 0.16, "Level5"},
                                           SlowRun{4, 0.25, "Level5"}),
                         [](const ::testing::TestParamInfo<SlowRun>& p) {
                             return "vehicle" + std::to_string(p.param.vehicle) + "_" +
                                    std::to_string(static_cast<int>(p.param.frameStep * 1000)) + "ms";
                         });

}  // namespace
