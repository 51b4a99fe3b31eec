/*
 * Plays effect and gesture presets in a small harness world and checks the result after simulated
 * time has passed. The scene "P" gives each test a fresh host. The effect tests create objects of
 * their own beside it, while the gesture test keeps working on the host's transform, so a gesture
 * starts from whatever pose the code before it left.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/effect_presets.h"
#include "core/gesture_presets.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace {

struct PresetsTest : ::testing::Test {
    harness::Harness h;
    engine::GameObject* host = nullptr;
    void SetUp() override {
        h.world().scenes().Register("P", [this](engine::World& w) { host = &w.CreateObject("host"); });
        h.Load("P");
    }
};

TEST_F(PresetsTest, EveryEffectShowsParticlesWhenPlayedAndNumbersOnTopStick) {
    for (std::size_t i = 0; i < EffectPresets().size(); ++i) {
        const auto effect = static_cast<Effect>(i);
        SCOPED_TRACE(i);
        auto& object = h.world().CreateObject("fx" + std::to_string(i));
        auto& fx = AddEffect(object, effect);
        EXPECT_FALSE(fx.sprite.empty());  // drawn with art, not as bare squares
        fx.maxParticles = 5;
        // Effects that work as bursts stay empty until played, so Play is called whatever the
        // kind.
        fx.Play();
        h.Seconds(0.5f);
        EXPECT_GT(fx.particleCount(), 0);
        EXPECT_LE(fx.particleCount(), 5);
        // The preset itself is untouched by what one scene set on top.
        EXPECT_NE(Preset(effect).maxParticles, 5);
    }
}

TEST_F(PresetsTest, BurstsWaitToBePlayedAndStreamsFlowByThemselves) {
    auto& puff = AddEffect(h.world().CreateObject("puff"), Effect::DropPuff);
    auto& fire = AddEffect(h.world().CreateObject("fire"), Effect::Fire);
    h.Seconds(0.5f);
    EXPECT_EQ(puff.particleCount(), 0);
    EXPECT_GT(fire.particleCount(), 0);
    puff.Play();
    h.Frames(2);
    EXPECT_EQ(puff.particleCount(), Preset(Effect::DropPuff).burstCount);
}

TEST_F(PresetsTest, GesturesStartFromThePoseAndTheFiniteOnesEndWellPlaced) {
    engine::Transform& t = host->transform();
    t.SetLocalScale(glm::vec3(2.0f));
    t.SetLocalEulerAngles({0, 0, 30});

    engine::Tween pulse = PlayGesture(t, Gesture::Pulse);
    h.Seconds(GesturePreset(Gesture::Pulse).seconds);
    // The amount is a fraction of the starting scale: from scale 2, an amount of 0.1 would peak at
    // 2.2.
    EXPECT_NEAR(t.localScale().x, 2.0f * (1.0f + GesturePreset(Gesture::Pulse).amount), 0.02f);
    // A pulse still running would write over the scale reset below.
    pulse.Kill();

    t.SetLocalScale(glm::vec3(2.0f));
    GestureSettings shake = GesturePreset(Gesture::Shake);
    shake.loops = 3;  // rounded up to whole swings there and back
    engine::Tween wiggle = PlayGesture(t, shake);
    h.Seconds(0.1f);
    EXPECT_NE(t.localEulerAngles().z, 30.0f);
    h.Seconds(1.0f);
    EXPECT_FALSE(wiggle.IsActive());
    // Three loops become four, an even number of swings, so the angle comes back to 30.
    EXPECT_NEAR(t.localEulerAngles().z, 30.0f, 1e-3f);

    engine::Tween pop = PlayGesture(t, Gesture::PopIn);
    // The scale drops to zero at the call, before a frame has run.
    EXPECT_FLOAT_EQ(t.localScale().x, 0.0f);
    h.Seconds(1.0f);
    EXPECT_TRUE(pop.completed());
    EXPECT_NEAR(t.localScale().x, 2.0f, 1e-4f);

    PlayGesture(t, Gesture::Spin);
    h.Seconds(GesturePreset(Gesture::Spin).seconds * 2);
    // Two periods make two full turns, and the angle is not wrapped: 30 - 720 = -690.
    EXPECT_NEAR(t.localEulerAngles().z, 30.0f - 720.0f, 8.0f);
}

}  // namespace
