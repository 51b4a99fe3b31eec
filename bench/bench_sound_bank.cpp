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

// What the music worker spends on one loop: the piece played from its score and levelled.
static void BM_MakeMusic(benchmark::State& state) {
    static const char* const kPieces[] = {"MenuMusic", "StageMusic", "Music3", "WashMusic"};
    const char* piece = kPieces[state.range(0)];
    state.SetLabel(piece);
    for (auto _ : state) {
        SoundBank bank;
        benchmark::DoNotOptimize(bank.Get(piece)->samples().data());
    }
}
BENCHMARK(BM_MakeMusic)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
