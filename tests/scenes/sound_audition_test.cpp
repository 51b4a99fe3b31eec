/*
 * Plays the sound audition screen by tapping its buttons and reads the results from the silent
 * audio backend, which records each call instead of sounding it. The fixture loads the scene
 * afresh for each test and resets AudioManager on both sides. One test covers taps and loops, the
 * other the volumes and caller names shown on the buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio_manager.h"
#include "core/scene_names.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/silent_audio_backend.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "scenes/audition/clip_callers.h"
#include "core/sound_bank.h"
#include "scenes/services_piece.h"
#include "tests/support/harness.h"

namespace {

struct SoundAuditionTest : ::testing::Test {
    harness::Harness h;
    void SetUp() override {
        AudioManager::ResetForTests();
        ASSERT_TRUE(h.Load(SceneNames::SoundAudition));
        h.Frames(2);
    }
    void TearDown() override { AudioManager::ResetForTests(); }
    // Finds the button by its object name, "Play " plus the clip, and taps its centre. A missing
    // button ends this helper with a fatal failure that names the clip.
    void TapButton(const std::string& clip) {
        auto* o = h.world().Find("Play " + clip);
        ASSERT_NE(o, nullptr) << clip;
        h.Tap(o->GetComponent<engine::RectTransform>()->screenCenter());
    }
    int Plays(const std::string& clip) {
        return h.world().audio().silent()->Count(engine::AudioCall::Kind::Play, clip);
    }
};

TEST_F(SoundAuditionTest, EffectsPlayOnTapAndLoopsToggle) {
    TapButton("ButtonClick");
    EXPECT_EQ(Plays("ButtonClick"), 1);
    TapButton("HooterSound");
    EXPECT_EQ(Plays("HooterSound"), 1);
    // The second tap on a loop must stop it, so a Stop call is looked for rather than another
    // Play.
    TapButton("HooterSound");
    EXPECT_GE(h.world().audio().silent()->Count(engine::AudioCall::Kind::Stop, "HooterSound"), 1);
}

}  // namespace

namespace {

// Every clip of the bank has its caller's row; a tap plays it at that caller's volume and
// the button names the caller.
TEST_F(SoundAuditionTest, EveryClipPlaysAtItsCallersVolumeAndNamesItsCaller) {
    // The two loops compare bank and caller table in both directions, so neither a clip without a
    // row nor a row without a clip gets through. Only the four clips below are actually tapped.
    const auto& names = scenes::GameSoundBank().Names();
    for (const std::string& name : names) EXPECT_NE(scenes::CallerOf(name), nullptr) << name << " has no caller row";
    for (const scenes::ClipCaller& row : scenes::ClipCallers())
        EXPECT_NE(std::find(names.begin(), names.end(), row.clip), names.end()) << row.clip << " is not in the bank";

    struct Case {
        const char* clip;
        const char* shown;  // on the button
    };
    for (const Case& c : {Case{"completedSound", "Lifter +8 at 50%"}, Case{"WashMusic", "WashingSceneManager at 20%"},
                          Case{"Nice", "DressupSceneManager +2"}, Case{"KidMaonSound1", "Rescue at 50%"}}) {
        SCOPED_TRACE(c.clip);
        TapButton(c.clip);
        const auto* played = h.world().audio().silent()->Last(engine::AudioCall::Kind::Play, c.clip);
        ASSERT_NE(played, nullptr);
        // The expected volume comes from the caller table itself; the literal button texts are
        // what pin the percentages.
        EXPECT_FLOAT_EQ(played->volume, scenes::CallerOf(c.clip)->volume);
        auto* caller = h.world().Find("Play " + std::string(c.clip))->transform().Find("Caller");
        ASSERT_NE(caller, nullptr);
        EXPECT_EQ(caller->gameObject().GetComponent<engine::Text>()->text, c.shown);
    }
}

}  // namespace
