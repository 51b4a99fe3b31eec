#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/sound_bank.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "tests/support/mixer_run.h"

namespace {

int LargestStep(const std::vector<std::int16_t>& x, int channels) {
    int step = 0;
    for (std::size_t i = static_cast<std::size_t>(channels); i < x.size(); ++i)
        step = std::max(step, std::abs(x[i] - x[i - static_cast<std::size_t>(channels)]));
    return step;
}

// Every loop of the bank, played on its own through the real mixer (the disk driver, in step
// with the world): its channel runs from the last sample of the clip into the first, so it is
// exactly as long as made, its join steps no more than its own samples do, and nothing after
// it (mixing, headroom, limiter) adds a step either.
TEST(LoopMixerTest, EveryLoopPlaysItsWholeLengthAndJoinsWithoutAStep) {
    engine::World world;
    world.log().SetEcho(false);
    harness::MixerRun run(world);
    if (!run.ok()) GTEST_SKIP() << "no real mixer here: " << run.error();
    const SoundBank bank;
    const int ch = run.channels();
    for (const std::string& name : bank.Names()) {
        if (!SoundBank::IsLoop(name) || name == "MissionMusic") continue;  // the same clip as Music3
        SCOPED_TRACE(name);
        const auto clip = bank.Get(name);
        // Made first: the music is otherwise made on a worker and starts whenever it is ready.
        (void)clip->samples();
        ASSERT_EQ(clip->sampleRate(), run.rate()) << "made at the rate the device opened";
        const std::size_t period = clip->frameCount();
        const float seconds = clip->length() + 0.3f;
        run.mixer().SetRecording(true, seconds + 1.0f);
        auto& source = world.CreateObject(name).AddComponent<engine::AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        source.SetLoop(true);
        const std::size_t from = run.heard().size();
        source.Play();
        ASSERT_TRUE(run.Run(seconds, 0.1f));
        source.Stop();
        ASSERT_TRUE(run.Run(0.1f, 0.1f));
        world.Destroy(source.gameObject());
        ASSERT_TRUE(run.Run(0.1f, 0.1f));

        const auto heard = run.mixer().TakeHeard();
        ASSERT_EQ(heard.size(), 1u);
        const auto& h = heard.front();
        EXPECT_GE(h.joins, 1);
        EXPECT_LE(h.largestJoinStep, h.largestStep) << "the join is a step like any other";
        // After the fade-in, and up to the fade-out, the channel is the clip sample for
        // sample, round and round: a dropped or repeated frame would shift everything after it.
        const std::vector<std::int16_t>& pcm = clip->samples();
        const std::size_t fadeIn = static_cast<std::size_t>(run.rate()) / 20;
        const std::size_t until = std::min(h.samples.size() / static_cast<std::size_t>(ch), period + static_cast<std::size_t>(run.rate()) / 5);
        ASSERT_GT(until, period + 1) << "heard past the join";
        std::size_t wrong = 0;
        for (std::size_t f = fadeIn; f < until; ++f)
            for (int c = 0; c < ch; ++c)
                if (h.samples[f * static_cast<std::size_t>(ch) + static_cast<std::size_t>(c)] != pcm[f % period]) ++wrong;
        EXPECT_EQ(wrong, 0u) << "frames that are not the clip's";
        const std::vector<std::int16_t> out(run.heard().begin() + static_cast<long>(from), run.heard().end());
        EXPECT_LE(LargestStep(out, ch), h.largestStep + 8) << "as it leaves the mixer";
    }
}

}  // namespace
