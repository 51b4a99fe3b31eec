#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplay_runner.h"
#include "autoplay/player_registry.h"
#include "autoplay/players/washing_player.h"
#include "core/level_status.h"
#include "core/persistable_so.h"
#include "core/vehicle_catalogue.h"
#include "engine/world.h"
#include "scenes/wash_scene.h"
#include "tests/support/player_run.h"

namespace {

using autoplay::AutoplayOptions;
using autoplay::AutoplayRunner;
using autoplay::VehicleResult;

// The missions that lead to the wash bay are still to come, so the bot cannot drive there
// from the menu yet. Here the vehicle's assembly scene is the wash bay instead, and the
// mission counts as done, as the mission would have stored it: the bot picks the vehicle
// in the menu as a child does, washes it, and taps on from the panel.
struct WashRun {
    int vehicle;
    bool mistakes;
};

using WashingPlayerRun = harness::PlayerRun<WashRun>;

TEST_P(WashingPlayerRun, WashesTheVehicleByTouchAndComesBackToTheMenuWithTheRunStored) {
    const int id = GetParam().vehicle;
    AutoplayOptions o;
    o.vehicles = {id};
    o.mistakes = GetParam().mistakes;
    AutoplayRunner runner(o, out, err);
    const std::string bay(VehicleCatalogue::Find(id)->assemblyScene);
    runner.world().scenes().Register(bay, [id](engine::World& w) {
        if (PersistableSO* store = PersistableSO::Instance.get())
            if (store->LevelStatus) store->LevelStatus->Status[static_cast<std::size_t>(id)] = true;
        scenes::BuildWashScene(w);
    });
    runner.players().Add<autoplay::WashingPlayer>(bay);

    EXPECT_EQ(runner.Run(), 0) << out.str() << err.str();
    ASSERT_EQ(runner.results().size(), 1u);
    EXPECT_EQ(runner.results().front().end, VehicleResult::End::Completed) << out.str() << err.str();
    EXPECT_NE(out.str().find("stage " + bay + " completed at "), std::string::npos) << out.str();
}

// One vehicle of each kind the bay washes; two of them with a child's slips on the way.
INSTANTIATE_TEST_SUITE_P(Kinds, WashingPlayerRun,
                         ::testing::Values(WashRun{0, false}, WashRun{1, false}, WashRun{2, false}, WashRun{9, false},
                                           WashRun{4, false}, WashRun{8, true}, WashRun{5, true}),
                         [](const ::testing::TestParamInfo<WashRun>& p) {
                             return "vehicle" + std::to_string(p.param.vehicle) + (p.param.mistakes ? "_slips" : "");
                         });

}  // namespace
