#include "core/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "core/loudness.h"
#include "core/sound_synth.h"

namespace {

const SoundBank& Bank() {
    static const SoundBank bank;
    return bank;
}

const std::vector<std::string> kExtras = {"MenuMusic",  "StageMusic",  "MissionMusic", "WashMusic", "FoamSound",
                                          "BrushSound", "DryerSound",  "SelectSound",  "cool",      "Good",
                                          "Yeah",       "LetsGo",      "SpraySound",   "WaxSound",  "BuffSound",
                                          "PumpSound",  "LiquidSound", "MeterSound"};

std::vector<std::string> AllNames() {
    std::vector<std::string> names = SoundBank::SlotNames();
    names.insert(names.end(), kExtras.begin(), kExtras.end());
    return names;
}

int Peak(const engine::AudioClip& clip) {
    int peak = 0;
    for (auto s : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

double Rms(const engine::AudioClip& clip) {
    double sum = 0.0;
    for (auto s : clip.samples()) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.samples().size())) / 32767.0;
}

// How far sample i strays from the straight line through the two before it, with indices
// running on round the end as a looping clip plays.
int PredictionError(const std::vector<std::int16_t>& s, long i) {
    const long n = static_cast<long>(s.size());
    auto at = [&](long k) { return static_cast<int>(s[static_cast<std::size_t>(((k % n) + n) % n)]); };
    return std::abs(at(i) - 2 * at(i - 1) + at(i - 2));
}

// A click at the loop point shows up as a kink far sharper than any nearby.
void ExpectSmoothSeam(const std::vector<std::int16_t>& s) {
    const long n = static_cast<long>(s.size());
    int nearby = 0;
    for (long i = n - 32; i < n + 32; ++i)
        if (i != n && i != n + 1) nearby = std::max(nearby, PredictionError(s, i));
    EXPECT_LE(PredictionError(s, n), 2 * nearby + 40) << "click at the loop point";
    EXPECT_LE(PredictionError(s, n + 1), 2 * nearby + 40) << "click at the loop point";
}

TEST(SoundBankSlots, AreTheManagersFortyNineInDeclarationOrder) {
    const auto slots = SoundBank::SlotNames();
    ASSERT_EQ(slots.size(), 49u);
    const std::vector<std::string> first = {"Music3", "ClosePopup", "Popupsound", "ButtonClick", "PlayClickSound"};
    const std::vector<std::string> last = {"AmbulanceStartSound", "TowTruckMotorSound", "PlaneMoving",
                                           "PlaneCrashSound", "WashItemWorkingComplete"};
    EXPECT_TRUE(std::equal(first.begin(), first.end(), slots.begin()));
    EXPECT_TRUE(std::equal(last.begin(), last.end(), slots.end() - 5));
    // A few from the middle, spelled as the manager spells them.
    EXPECT_EQ(slots[15], "Nice");
    EXPECT_EQ(slots[24], "KidMaonSound");
    EXPECT_EQ(slots[27], "completedSound");
    EXPECT_EQ(slots[38], "WaterBaotSound");
    EXPECT_EQ(slots[39], "waterSplashSound");
    EXPECT_EQ(std::set<std::string>(slots.begin(), slots.end()).size(), slots.size());
}

TEST(SoundBankClips, EveryNameHoldsAnAudibleUnclippedMonoClip) {
    for (const auto& name : AllNames()) {
        SCOPED_TRACE(name);
        const auto clip = Bank().Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name == "MissionMusic" ? "Music3" : name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), SoundBank::kSampleRate);
        ASSERT_GT(clip->frameCount(), 0u);
        EXPECT_GT(Rms(*clip), 0.01);
        // Just under full scale: the master limiter keeps sounds played together from clipping.
        EXPECT_LE(Peak(*clip), static_cast<int>(0.9 * 32767));
    }
}

TEST(SoundBankClips, LoopsRunOnSeamlesslyAndOneShotsStartAndEndInSilence) {
    const std::set<std::string> music = {"Music3", "MenuMusic", "StageMusic", "WashMusic"};
    for (const auto& name : AllNames()) {
        SCOPED_TRACE(name);
        const auto& s = Bank().Get(name)->samples();
        const float seconds = Bank().Get(name)->length();
        // A parent hears the menu and stage music for a long time: over a minute before it comes round.
        if (music.count(name) != 0) {
            EXPECT_GE(seconds, 60.0f);
            EXPECT_LE(seconds, 90.0f);
        }
        if (SoundBank::IsLoop(name)) {
            ExpectSmoothSeam(s);
        } else {
            EXPECT_LE(std::abs(s.front()), 330);
            EXPECT_LE(std::abs(s.back()), 330);
            EXPECT_LT(seconds, 3.0f);
        }
    }
    for (const char* loop : {"Music3", "HooterSound", "TruckIdle", "TruckMove", "HelicopterSound", "WaterSound",
                             "FireSound", "Fire2Sound", "LadderDown", "PlaneMoving"})
        EXPECT_TRUE(SoundBank::IsLoop(loop)) << loop;
    for (const char* once : {"ButtonClick", "ItemMiss", "completedSound", "WorkingCompleteSound", "HitSound"})
        EXPECT_FALSE(SoundBank::IsLoop(once)) << once;
}

TEST(SoundBankClips, DifferentNamesSoundDifferent) {
    const auto names = AllNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            const auto a = Bank().Get(names[i]);
            const auto b = Bank().Get(names[j]);
            if (a == b) continue;  // the mission music answers to two names
            EXPECT_NE(a->samples(), b->samples()) << names[i] << " and " << names[j];
        }
    }
    EXPECT_EQ(Bank().Get("MissionMusic"), Bank().Get("Music3"));
}

TEST(SoundBankClips, TwoBuildsAreIdentical) {
    const SoundBank again;
    EXPECT_EQ(again.Names(), Bank().Names());
    for (const auto& name : Bank().Names()) EXPECT_EQ(again.Get(name)->samples(), Bank().Get(name)->samples()) << name;
}

TEST(SoundBankClips, NamesListsEveryClipOnceAndUnknownNamesGiveNull) {
    const auto& names = Bank().Names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const auto& name : AllNames()) EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (const char* unknown : {"", "music3", "NoSuchClip", "ButtonClick "}) EXPECT_EQ(Bank().Get(unknown), nullptr);
}

TEST(SoundSynthBlocks, LoopToneAndClosedNoiseRepeatWithoutAStep) {
    const SoundSynth synth(22050);
    // 437.3 Hz does not fit 1 s a whole number of times; the tone must be nudged so it does.
    const auto tone = synth.LoopTone(SoundSynth::Wave::Sine, 22050, {{0.0f, 437.3f}});
    const float expectedStep = 2.0f * 3.14159265f * 437.3f / 22050.0f;
    EXPECT_LE(std::fabs(tone.back() - tone.front()), 1.5f * expectedStep);
    EXPECT_NEAR(tone.front(), 0.0f, 1e-6f);

    SoundSynth::Buffer noise = synth.WhiteNoise(1.1f, 7);
    const auto tail = noise[22050];  // the frame that follows frame 22049 once the overlap is folded in
    SoundSynth::CloseLoop(noise, noise.size() - 22050);
    ASSERT_EQ(noise.size(), 22050u);
    EXPECT_NEAR(noise.front(), tail, 0.01f);
}

TEST(SoundSynthBlocks, CircularFilterKeepsARepeatingBufferRepeating) {
    const SoundSynth synth(22050);
    SoundSynth::Buffer once = synth.LoopTone(SoundSynth::Wave::Square, 11025, {{0.0f, 100.0f}});
    SoundSynth::Buffer twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    synth.LowPass(once, 300.0f, true);
    synth.LowPass(twice, 300.0f);
    // After one period the plain filter has settled; the circular one must match it from the start.
    for (std::size_t i = 0; i < once.size(); i += 97) EXPECT_NEAR(once[i], twice[once.size() + i], 1e-3f) << i;
}

TEST(SoundSynthBlocks, NoiseIsSeededAndEnvelopesEndInSilence) {
    const SoundSynth synth(22050);
    EXPECT_EQ(synth.WhiteNoise(0.1f, 3), synth.WhiteNoise(0.1f, 3));
    EXPECT_NE(synth.WhiteNoise(0.1f, 3), synth.WhiteNoise(0.1f, 4));

    SoundSynth::Buffer b = synth.Tone(SoundSynth::Wave::Saw, 0.2f, 300.0f);
    synth.Envelope(b, {0.01f, 0.05f, 0.5f, 0.05f});
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_EQ(b.back(), 0.0f);
    SoundSynth::Normalise(b, 0.5f);
    float peak = 0.0f;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.5f, 1e-6f);
}

TEST(SoundSynthBlocks, AddToneIsAnEnvelopedToneMixedInAndWrapsRoundTheEnd) {
    const SoundSynth synth(22050);
    const SoundSynth::Adsr adsr{0.01f, 0.04f, 0.6f, 0.08f};
    SoundSynth::Buffer reference = synth.Tone(SoundSynth::Wave::Triangle, 0.3f, 523.25f);
    synth.Envelope(reference, adsr);

    // Start 0.1 s before the end of a 0.4 s buffer: the last 0.2 s land at the start.
    SoundSynth::Buffer out(synth.Frames(0.4f), 0.25f);
    const std::size_t at = out.size() - synth.Frames(0.1f);
    synth.AddTone(out, at, reference.size(), SoundSynth::Wave::Triangle, 523.25f, adsr, 0.5f, true);
    for (std::size_t i = 0; i < reference.size(); i += 37) {
        const std::size_t j = (at + i) % out.size();
        EXPECT_NEAR(out[j], 0.25f + 0.5f * reference[i], 2e-3f) << i;
    }
    // Frames the tone never reaches keep what was there.
    EXPECT_EQ(out[synth.Frames(0.25f)], 0.25f);
}

}  // namespace

namespace {

std::vector<float> AsFloat(const engine::AudioClip& clip) {
    std::vector<float> out;
    out.reserve(clip.samples().size());
    for (auto s : clip.samples()) out.push_back(static_cast<float>(s) / 32767.0f);
    return out;
}

// What a child hears is levelled by group: the click as loud as the other effects, praise
// above them, engines and water under them. A clip whose peak would pass the ceiling first
// stays below its level, never above.
TEST(SoundBankClips, EveryClipSitsAtItsGroupsLoudness) {
    for (const auto& name : AllNames()) {
        const auto clip = Bank().Get(name);
        ASSERT_NE(clip, nullptr) << name;
        const double lufs = Loudness::Lufs(AsFloat(*clip), clip->sampleRate());
        const double target = SoundBank::TargetLufs(SoundBank::GroupOf(name));
        EXPECT_LT(lufs, target + 0.5) << name;
        // Crashes and blasts keep a low ceiling of their own: the game is for small children.
        const bool soft = name == "BlastSound" || name == "HitSound" || name == "PlaneCrashSound";
        if (lufs < target - 0.5) {
            EXPECT_GT(Peak(*clip), (soft ? 0.43 : 0.85) * 32767) << name << " is quiet without a reason";
        }
    }
}

TEST(SoundBankClips, GroupsFollowWhatTheClipIs) {
    EXPECT_EQ(SoundBank::GroupOf("MenuMusic"), SoundBank::Group::Music);
    EXPECT_EQ(SoundBank::GroupOf("MissionMusic"), SoundBank::Group::Music);
    EXPECT_EQ(SoundBank::GroupOf("Nice"), SoundBank::Group::Voice);
    EXPECT_EQ(SoundBank::GroupOf("TruckIdle"), SoundBank::Group::Background);
    EXPECT_EQ(SoundBank::GroupOf("ButtonClick"), SoundBank::Group::Effect);
}

}  // namespace
