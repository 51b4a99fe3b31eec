#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/sdl_mixer_backend.h"
#include "engine/voice_mix.h"
#include "engine/world.h"
#include "tests/support/mixer_run.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::MixRole;
using engine::VoiceMix;

constexpr int kToneRate = 48000;
constexpr float kLevel = 0.5f;

// One second of a steady tone: whole cycles, so it loops without a seam.
std::shared_ptr<const AudioClip> Tone(const std::string& name, int hertz, MixRole role) {
    std::vector<float> s(kToneRate);
    for (int i = 0; i < kToneRate; ++i)
        s[static_cast<std::size_t>(i)] = kLevel * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * i / kToneRate));
    return AudioClip::WithRole(AudioClip::FromFloat(name, s, 1, kToneRate), role);
}

std::shared_ptr<const AudioClip> Silence(const std::string& name, float seconds, MixRole role) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kToneRate), 0.0f);
    return AudioClip::WithRole(AudioClip::FromFloat(name, s, 1, kToneRate), role);
}

// The tone's own largest step between samples: anything bigger is a click.
double NaturalStep(int hertz) { return kLevel * 32767.0 * 2.0 * std::numbers::pi * hertz / kToneRate; }

std::vector<int> FirstChannel(const std::vector<std::int16_t>& interleaved, int channels) {
    std::vector<int> out;
    for (std::size_t i = 0; i < interleaved.size(); i += static_cast<std::size_t>(channels)) out.push_back(interleaved[i]);
    return out;
}

double Rms(const std::vector<int>& x, double fromSeconds, double toSeconds) {
    const auto a = std::min(x.size(), static_cast<std::size_t>(fromSeconds * kToneRate));
    const auto b = std::min(x.size(), static_cast<std::size_t>(toSeconds * kToneRate));
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(x[i]) * x[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

int LargestStep(const std::vector<int>& x) {
    int step = 0;
    for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::abs(x[i] - x[i - 1]));
    return step;
}

double Db(double ratio) { return 20.0 * std::log10(ratio); }

struct MixerTest : ::testing::Test {
    engine::World world;
    std::unique_ptr<harness::MixerRun> run;

    void SetUp() override {
        world.log().SetEcho(false);
        run = std::make_unique<harness::MixerRun>(world);
        if (!run->ok()) GTEST_SKIP() << "no real mixer here: " << run->error();
    }
    void TearDown() override { run.reset(); }

    AudioSource& Source(const std::shared_ptr<const AudioClip>& clip, bool loop) {
        auto& source = world.CreateObject(clip->name()).AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        source.SetLoop(loop);
        return source;
    }
    double Now() const { return static_cast<double>(run->frames()) / kToneRate; }
};

// The bed dips by the duck's depth while the praise sounds and comes back after it; from
// the first sample to the fade at the scene change the tone never steps.
TEST_F(MixerTest, BedsDuckUnderCuesAndNothingStepsUpToTheSceneChange) {
    world.scenes().Register("Quiet", [](engine::World&) {});
    AudioSource& bed = Source(Tone("Hum", 200, MixRole::Bed), true);
    AudioSource& cue = Source(Silence("Praise", 0.6f, MixRole::Cue), false);
    bed.Play();
    ASSERT_TRUE(run->Run(0.6f));
    const double cueAt = Now();
    cue.Play();
    ASSERT_TRUE(run->Run(1.8f));
    world.LoadScene("Quiet");
    ASSERT_TRUE(run->Run(0.3f));

    const std::vector<int> x = FirstChannel(run->heard(), run->channels());
    const double before = Rms(x, cueAt - 0.25, cueAt);
    EXPECT_NEAR(before, kLevel * 32767.0 / std::sqrt(2.0), 0.02 * 32767.0);
    EXPECT_NEAR(Db(Rms(x, cueAt + 0.2, cueAt + 0.55) / before), VoiceMix::kDuckDb, 0.5);
    EXPECT_NEAR(Db(Rms(x, cueAt + 1.4, cueAt + 1.7) / before), 0.0, 0.2);
    EXPECT_LT(Rms(x, Now() - 0.1, Now()), 1.0) << "the scene change silences the bed";
    EXPECT_LE(LargestStep(x), 1.1 * NaturalStep(200));
}

// Past the cap the oldest bed fades out (music keeps its place) and fades back once a
// place frees: as played on its own channel it never jumps.
TEST_F(MixerTest, OldestBedGivesWayPastTheLoopCapAndComesBack) {
    run->mixer().SetRecording(true);
    AudioSource& music = Source(Tone("Tune", 300, MixRole::Music), true);
    std::vector<AudioSource*> beds;
    for (int i = 0; i < VoiceMix::kMaxLoops; ++i)
        beds.push_back(&Source(Tone("Bed" + std::to_string(i), 100 + 50 * i, MixRole::Bed), true));
    music.Play();
    for (int i = 0; i + 1 < VoiceMix::kMaxLoops; ++i) beds[static_cast<std::size_t>(i)]->Play();
    ASSERT_TRUE(run->Run(0.5f));
    beds.back()->Play();  // one loop too many
    ASSERT_TRUE(run->Run(1.0f));
    beds.back()->Stop();
    ASSERT_TRUE(run->Run(1.0f));
    music.Stop();
    for (AudioSource* b : beds) b->Stop();
    ASSERT_TRUE(run->Run(0.2f));

    std::map<std::string, std::vector<int>> heard;
    for (auto& h : run->mixer().TakeHeard()) heard[h.clip] = FirstChannel(h.samples, run->channels());
    ASSERT_EQ(heard.count("Bed0"), 1u);
    const std::vector<int>& oldest = heard["Bed0"];
    const double full = kLevel * 32767.0 / std::sqrt(2.0);
    // Timed on the bed's own channel, which the mixer may run a buffer or so ahead of the world.
    EXPECT_NEAR(Rms(oldest, 0.1, 0.3), full, 0.02 * 32767.0);
    EXPECT_LT(Rms(oldest, 0.95, 1.3), 1.0) << "over the cap";
    EXPECT_NEAR(Rms(oldest, 1.95, 2.3), full, 0.02 * 32767.0) << "back once a place is free";
    EXPECT_LE(LargestStep(oldest), 1.1 * NaturalStep(100));
    EXPECT_NEAR(Rms(heard["Tune"], 0.95, 1.3), full, 0.02 * 32767.0) << "music keeps its place";
}

}  // namespace
