/*
 * Loads a menu with an AudioManager, an on button, an off button and a SOUNDBTN, then toggles the
 * sound and checks which button is active and what the master volume is. SOUNDBTN::val is static
 * and carries the choice from one scene load to the next, so the fixture resets it around each
 * test. The scene's objects are built at load time, so val and wireButtons must be set before Load
 * is called.
 */
#include "core/soundbtn.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/audio_manager.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/silent_audio_backend.h"
#include "tests/support/harness.h"

namespace {

class SoundButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SOUNDBTN::ResetForTests();
        AudioManager::ResetForTests();
        h.world().scenes().Register("Menu", [this](engine::World& w) {
            w.CreateObject("AudioManager").AddComponent<AudioManager>();
            auto& on = w.CreateObject("SoundOn");
            auto& off = w.CreateObject("SoundOff");
            auto& b = w.CreateObject("Sound").AddComponent<SOUNDBTN>();
            if (wireButtons) {
                b.soundOnBtn = &on;
                b.soundOffBtn = &off;
            }
        });
    }
    void TearDown() override { SOUNDBTN::ResetForTests(); }

    SOUNDBTN& Load() {
        EXPECT_TRUE(h.Load("Menu"));
        h.Frames(1);
        return *h.world().FindComponent<SOUNDBTN>();
    }
    // The hidden button is inactive, so the search has to include inactive objects; the result is
    // dereferenced unchecked.
    bool Shown(const char* name) { return h.world().Find(name, true)->activeSelf(); }
    float Master() { return h.world().audio().masterVolume(); }

    harness::Harness h;
    bool wireButtons = true;
};

TEST_F(SoundButtonTest, SceneStartShowsTheButtonForValAndLeavesTheVolume) {
    struct Case {
        int val;
        bool onShown;
    };
    // Both 2 and 1 count as sound on; of these values only 0 shows the off button.
    for (Case c : std::vector<Case>{{2, true}, {1, true}, {0, false}}) {
        SOUNDBTN::val = c.val;
        // Half volume is neither the 0 nor the 1 that the toggles set, so a scene start that
        // touched the volume would show up.
        h.world().audio().SetMasterVolume(0.5f);
        Load();
        EXPECT_EQ(Shown("SoundOn"), c.onShown) << c.val;
        EXPECT_EQ(Shown("SoundOff"), !c.onShown) << c.val;
        EXPECT_FLOAT_EQ(Master(), 0.5f) << c.val;
    }
}

TEST_F(SoundButtonTest, MutingSilencesWithoutStoppingAndUnmutingBringsItBack) {
    SOUNDBTN& b = Load();
    b.SoundOff();
    EXPECT_EQ(SOUNDBTN::val, 0);
    EXPECT_FLOAT_EQ(Master(), 0.0f);
    // The mute must reach the audio backend, not just the world's own setting.
    EXPECT_FLOAT_EQ(h.world().audio().silent()->masterVolume(), 0.0f);
    EXPECT_TRUE(Shown("SoundOff"));
    EXPECT_FALSE(Shown("SoundOn"));

    // Music and a loop started while muted run on, unheard.
    auto music = engine::AudioClip::FromFloat("Music3", std::vector<float>(2000, 0.2f), 1, 1000);
    // 300 samples at 1000 Hz last 0.3 s, less than the 0.5 s run below, so the siren is still
    // playing only if it looped. The music lasts 2 s.
    auto siren = engine::AudioClip::FromFloat("HooterSound", std::vector<float>(300, 0.2f), 1, 1000);
    AudioManager::instance->PlaySingleBG(music, 0.3f, true);
    AudioManager::instance->PlayOnShotLoop(siren, 0.2f, true);
    h.Seconds(0.5f);

    b.SoundOn();
    EXPECT_EQ(SOUNDBTN::val, 1);
    EXPECT_FLOAT_EQ(Master(), 1.0f);
    EXPECT_TRUE(Shown("SoundOn"));
    EXPECT_FALSE(Shown("SoundOff"));
    for (auto* channel : AudioManager::instance->Channels()) EXPECT_TRUE(channel->isPlaying()) << channel->name();
    EXPECT_EQ(AudioManager::instance->Channels().size(), 2u);

    // The choice holds in the next menu, which shows the matching button.
    b.SoundOff();
    // The scene start leaves the volume alone, so the zero set by SoundOff must survive the load.
    Load();
    EXPECT_TRUE(Shown("SoundOff"));
    EXPECT_FLOAT_EQ(Master(), 0.0f);
}

TEST_F(SoundButtonTest, MissingButtonsAreReportedAndToggleStillMutes) {
    wireButtons = false;
    SOUNDBTN& b = Load();
    EXPECT_TRUE(h.Logged("Sound Button Refernce missing Pass them.."));
    b.SoundOff();
    EXPECT_FLOAT_EQ(Master(), 0.0f);
}

}  // namespace
