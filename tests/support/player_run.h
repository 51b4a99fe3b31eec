#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplay_runner.h"
#include "tests/support/game_statics.h"

namespace harness {

// A child who plays carefully or makes slips, with the seed for the slips.
struct RoadRun {
    bool mistakes;
    std::uint64_t seed;
};

// A bot run of one vehicle per case; the game's statics are fresh on both sides so runs in
// one program cannot see each other's saves.
template <class Run = RoadRun>
struct PlayerRun : ::testing::TestWithParam<Run> {
    std::ostringstream out, err;
    void SetUp() override { ResetGameStatics(); }
    void TearDown() override { ResetGameStatics(); }

    // Plays the vehicle's whole road from the menu with the case's mistakes and seed, and
    // fails unless it comes to the end. Wrap in ASSERT_NO_FATAL_FAILURE.
    void PlayWholeRoad(int vehicle) {
        autoplay::AutoplayOptions o;
        o.vehicles = {vehicle};
        o.mistakes = this->GetParam().mistakes;
        o.seed = this->GetParam().seed;
        autoplay::AutoplayRunner runner(o, out, err);
        runner.Run();
        ASSERT_EQ(runner.results().size(), 1u);
        EXPECT_EQ(runner.results().front().end, autoplay::VehicleResult::End::Completed) << out.str() << err.str();
    }

    bool Logged(const std::string& line) const { return out.str().find(line) != std::string::npos; }
};

}  // namespace harness
