// The self-play bot's whole run of every vehicle, headless: game seconds per wall second
// with no drawing at all (what CI and `autoplay` pay) and with every frame drawn. One
// counter per vehicle ("v0" ...), plus the whole.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplay_runner.h"
#include "core/vehicle_catalogue.h"

namespace {

void BM_AutoplayAllVehicles(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        autoplay::AutoplayOptions o;
        for (int id : VehicleCatalogue::ProgressionOrder()) o.vehicles.push_back(id);
        o.all = true;
        o.expected = true;
        o.drawEveryFrame = draw;
        std::ostringstream out, err;
        autoplay::AutoplayRunner runner(o, out, err);
        if (runner.Run() != 0) {
            state.SkipWithError(("the bot did not get as far as expected: " + err.str()).c_str());
            return;
        }
        double game = 0, wall = 0;
        for (const auto& r : runner.results()) {
            state.counters["v" + std::to_string(r.vehicle)] = r.gameSeconds / r.wallSeconds;
            game += r.gameSeconds;
            wall += r.wallSeconds;
        }
        state.counters["all"] = game / wall;
        state.counters["game_s"] = game;
    }
}
BENCHMARK(BM_AutoplayAllVehicles)->ArgName("draw")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
