#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/scene_names.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/silent_audio_backend.h"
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
    TapButton("HooterSound");
    EXPECT_GE(h.world().audio().silent()->Count(engine::AudioCall::Kind::Stop, "HooterSound"), 1);
}

}  // namespace
