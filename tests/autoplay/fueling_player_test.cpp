#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplay_runner.h"
#include "autoplay/player_registry.h"
#include "autoplay/players/fueling_player.h"
#include "core/vehicle_catalogue.h"
#include "engine/world.h"
#include "scenes/fueling_scene.h"
#include "tests/support/player_run.h"

namespace {

using autoplay::AutoplayOptions;
using autoplay::AutoplayRunner;
using autoplay::VehicleResult;

// Straight from the menu to the filling station: the vehicle's assembly scene is the
// station here, so each run is only the bot picking the vehicle and fuelling it, slips and
// all, until the game asks for the mission (not built yet).
struct FuelRun {
    int vehicle;
    bool mistakes;
    std::uint64_t seed;
};

using FuelingPlayerRun = harness::PlayerRun<FuelRun>;

TEST_P(FuelingPlayerRun, FuelsTheVehicleByTouchAndLeavesForItsMission) {
    const FuelRun r = GetParam();
    AutoplayOptions o;
    o.vehicles = {r.vehicle};
    o.mistakes = r.mistakes;
    o.seed = r.seed;
    AutoplayRunner runner(o, out, err);
    const VehicleEntry& entry = *VehicleCatalogue::Find(r.vehicle);
    const std::string station(entry.assemblyScene);
    runner.world().scenes().Register(station, scenes::BuildFuelingScene);
    runner.players().Add<autoplay::FuelingPlayer>(station);

    runner.Run();
    ASSERT_EQ(runner.results().size(), 1u);
    const VehicleResult& result = runner.results().front();
    // The run leaves for the mission: it stops there while the mission is missing or has no
    // player yet, and plays on once it has both.
    const std::string mission(entry.missionScene);
    const bool reached = result.scene == mission || out.str().find("scene " + mission + " at ") != std::string::npos;
    EXPECT_TRUE(reached) << out.str() << err.str();
    EXPECT_TRUE(result.end == VehicleResult::End::MissingScene || result.end == VehicleResult::End::NoPlayer ||
                result.end == VehicleResult::End::Completed)
        << out.str() << err.str();
    EXPECT_NE(out.str().find("stage " + station + " completed at "), std::string::npos) << out.str();
}

// Every kind the station fuels; the fire trucks and the tow truck also with a child's slips.
INSTANTIATE_TEST_SUITE_P(Kinds, FuelingPlayerRun,
                         ::testing::Values(FuelRun{0, false, 1}, FuelRun{1, false, 1}, FuelRun{2, false, 1},
                                           FuelRun{9, false, 1}, FuelRun{4, false, 1}, FuelRun{3, true, 2},
                                           FuelRun{8, true, 5}, FuelRun{9, true, 7}, FuelRun{2, true, 11}),
                         [](const ::testing::TestParamInfo<FuelRun>& run) {
                             return "Vehicle" + std::to_string(run.param.vehicle) +
                                    (run.param.mistakes ? "WithSlips" + std::to_string(run.param.seed) : "");
                         });

}  // namespace
