/*
 * Checks how VoiceMix turns the set of playing voices into gains. Voices are added with an id, a
 * role and a loop flag; PlaceGain then tells whether a loop holds one of four places, and Gain
 * also shows the ducking under a cue. Both follow the current state, so pausing, removing or
 * changing a voice alters the answers for the others.
 */
#include "engine/voice_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::MixRole;
using engine::VoiceMix;

// Which loops keep a place: music first, then the newest; paused loops and one-shots take none.
TEST(VoiceMixTest, LoopsPastTheCapAreTheOldestBedsNeverMusicOrOneShots) {
    struct Case {
        const char* what;
        std::vector<MixRole> started;  // loops, oldest first
        std::vector<float> places;
    };
    // In the last case music takes one place and the three newest beds, loops 3, 4 and 6, take the
    // rest, so loops 1 and 2 fall silent.
    const std::vector<Case> cases = {
        {"four loops all sound", {MixRole::Bed, MixRole::Bed, MixRole::Bed, MixRole::Bed}, {1, 1, 1, 1}},
        {"the fifth pushes out the oldest",
         {MixRole::Bed, MixRole::Bed, MixRole::Bed, MixRole::Bed, MixRole::Bed},
         {0, 1, 1, 1, 1}},
        {"music started first keeps its place",
         {MixRole::Music, MixRole::Bed, MixRole::Bed, MixRole::Bed, MixRole::Bed},
         {1, 0, 1, 1, 1}},
        {"music started last still comes first",
         {MixRole::Bed, MixRole::Bed, MixRole::Bed, MixRole::Bed, MixRole::Music, MixRole::Bed},
         {0, 0, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        VoiceMix mix;
        // Voice ids start at 1, so entry i of the lists belongs to id i + 1.
        for (std::size_t i = 0; i < c.started.size(); ++i) mix.Add(i + 1, c.started[i], true);
        for (std::size_t i = 0; i < c.places.size(); ++i)
            EXPECT_EQ(mix.PlaceGain(i + 1), c.places[i]) << c.what << ", loop " << i;
    }

    VoiceMix mix;
    // Five beds for four places leave loop 1 silent. The steps below build on one another, and
    // loop 1, the oldest, shows each time whether a place is free.
    for (engine::VoiceId id = 1; id <= 5; ++id) mix.Add(id, MixRole::Bed, true);
    mix.Add(6, MixRole::Plain, false);
    EXPECT_EQ(mix.PlaceGain(6), 1.0f) << "one-shots are never capped";
    mix.SetPaused(3, true);
    EXPECT_EQ(mix.PlaceGain(1), 1.0f) << "a paused loop frees its place";
    mix.SetPaused(3, false);
    mix.Remove(5);
    EXPECT_EQ(mix.PlaceGain(1), 1.0f) << "a stopped loop frees its place";
    // Loops 1, 2, 3, 4 and 6 now compete, so the oldest loses its place again.
    mix.SetLoop(6, true);
    EXPECT_EQ(mix.PlaceGain(1), 0.0f) << "a one-shot turned loop takes one";
}

TEST(VoiceMixTest, MusicAndBedsDuckWhileACueSounds) {
    VoiceMix mix;
    mix.Add(1, MixRole::Music, true);
    // Two loops are well under the cap, so a gain below 1 in this test can come only from ducking.
    mix.Add(2, MixRole::Bed, true);
    mix.Add(3, MixRole::Plain, false);
    EXPECT_FALSE(mix.ducking());
    mix.Add(4, MixRole::Cue, false);
    EXPECT_TRUE(mix.ducking());
    EXPECT_FLOAT_EQ(mix.Gain(1), VoiceMix::kDuckGain);
    EXPECT_FLOAT_EQ(mix.Gain(2), VoiceMix::kDuckGain);
    EXPECT_FLOAT_EQ(mix.Gain(3), 1.0f) << "effects stay as they are";
    EXPECT_FLOAT_EQ(mix.Gain(4), 1.0f) << "the cue itself is not ducked";
    // Ties the two constants together: a gain g is 20 * log10(g) decibels, so changing one without
    // the other fails here.
    EXPECT_NEAR(20.0f * std::log10(VoiceMix::kDuckGain), VoiceMix::kDuckDb, 0.01f);
    // A paused cue makes no sound, so ducking ends before the cue is removed.
    mix.SetPaused(4, true);
    EXPECT_FALSE(mix.ducking());
    mix.Remove(4);
    EXPECT_FLOAT_EQ(mix.Gain(2), 1.0f);
}

}  // namespace
