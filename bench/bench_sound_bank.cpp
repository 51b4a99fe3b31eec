#include <benchmark/benchmark.h>

#include "core/sound_bank.h"

// The whole start-up cost of the game's sound: every clip and music loop.
static void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        benchmark::DoNotOptimize(bank.Get("Music3"));
    }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond);
