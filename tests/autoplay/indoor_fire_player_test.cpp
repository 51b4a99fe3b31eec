#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplay_runner.h"
#include "autoplay/player_registry.h"
#include "autoplay/players/indoor_fire_player.h"
#include "core/scene_names.h"
#include "engine/world.h"
#include "scenes/indoor_fire_scene.h"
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

// The yellow ladder truck's road with the pumps leading straight into the room: the bot
// puts the indoor fire out by touch, and the wash bay and the menu follow.
TEST_P(IndoorFirePlayerRun, TheLadderTruckPutsTheRoomOutAndGoesOnToTheWash) {
    AutoplayOptions o;
    o.vehicles = {2};
    o.mistakes = GetParam().mistakes;
    o.seed = GetParam().seed;
    AutoplayRunner runner(o, out, err);
    runner.world().scenes().Register(SceneNames::Level3, scenes::BuildLevel3_1Scene);
    runner.players().Add<autoplay::IndoorFirePlayer>(SceneNames::Level3);
    runner.Run();
    ASSERT_EQ(runner.results().size(), 1u);
    EXPECT_EQ(runner.results().front().end, VehicleResult::End::Completed) << out.str() << err.str();
    EXPECT_NE(out.str().find("stage Level3 completed at "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("scene WashScene at "), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Runs, IndoorFirePlayerRun, ::testing::Values(IndoorRun{false, 1}, IndoorRun{true, 1}));

}  // namespace
