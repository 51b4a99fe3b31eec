/*
 * Exercises the helicopter rig on a small registered stage: the ladder worked by lever presses,
 * the sliding door, the facing and tilt in flight, the idle bob and the tail rotor. DownLadder
 * starts a press and sets isActive, which blocks further presses until the lever has finished
 * turning. Count picks the step within a cycle of six, three sections down and three up. The tests
 * step time forward and read transforms and active flags from the built figure.
 */
#include "missions/rescue/helicopter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/audio.h"
#include "engine/silent_audio_backend.h"
#include "engine/world.h"
#include "scenes/pieces/helicopter_piece.h"
#include "scenes/services_piece.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace {

// One lever turn and a little over.
constexpr float kPress = 1.1f;

class HelicopterTest : public ::testing::Test {
protected:
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }

    // The figure is built inside the scene callback, so heli is filled in by Load and must not be
    // used before it. The lever flag is copied into the callback.
    void Build(bool lever = true) {
        h.world().scenes().Register("Stage", [&, lever](engine::World& w) {
            scenes::BuildPersistentServices(w);
            w.CreateObject("EventManager").AddComponent<EventManager>();
            heli = scenes::BuildHelicopterFigure(w, 5, nullptr, {.position = {0, 1, 0}, .lever = lever});
        });
        ASSERT_TRUE(h.Load("Stage"));
        h.Frames(1);
    }
    Helicopter& Rig() { return *heli.rig; }
    // How many rungs of each section show.
    std::vector<int> Shown() {
        // Gives one number per section in order, so {5, 5, 0} means that two sections are out and
        // the third is still up.
        std::vector<int> out;
        for (const auto& section : heli.sections) {
            int n = 0;
            for (engine::GameObject* rung : section) n += rung->activeSelf() ? 1 : 0;
            out.push_back(n);
        }
        return out;
    }
    float DoorX() { return heli.door->transform().localPosition().x; }
    float BodyYaw() { return heli.body.root->transform().localEulerAngles().y; }
    float BodyTilt() { return heli.body.root->transform().localEulerAngles().z; }

    harness::Harness h;
    scenes::HelicopterFigure heli;
};

// The expected state once a press has finished; lever is the angle it rests at, not the amount it
// turned.
struct Press {
    std::vector<int> rungs;
    // Tells apart two steps with the same rungs: {5, 5, 0} has it false on the way down and true
    // on the way up.
    bool ladderDown;
    // col1 is on while at least two sections are out, col2 only while all three are.
    bool col1, col2;
    float lever;
};

// One section per press: the door opens and three sections go down, then three come up.
const Press kPresses[] = {
    {{5, 0, 0}, false, false, false, -180}, {{5, 5, 0}, false, true, false, -360}, {{5, 5, 5}, true, true, true, -90},
    {{5, 5, 0}, true, true, false, 0},      {{5, 0, 0}, true, false, false, 180},  {{0, 0, 0}, false, false, false, 0},
};

TEST_F(HelicopterTest, EachLeverPressMovesOneLadderSectionDownThenUpAndTheDoorFollows) {
    Build();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(heli.interior->activeSelf());
    EXPECT_NEAR(DoorX(), Helicopter::kDoorClosedX, 1e-4f);
    int n = 0;
    for (const Press& p : kPresses) {
        // Counts presses from 1, for the failure message and for the door check after the first
        // press.
        SCOPED_TRACE(++n);
        Rig().DownLadder();
        EXPECT_TRUE(Rig().isActive);
        h.Seconds(kPress);
        EXPECT_FALSE(Rig().isActive);
        EXPECT_EQ(Shown(), p.rungs);
        EXPECT_EQ(Rig().isLadderDown, p.ladderDown);
        EXPECT_EQ(heli.col1->activeSelf(), p.col1);
        EXPECT_EQ(heli.col2->activeSelf(), p.col2);
        EXPECT_NEAR(heli.lever->transform().localEulerAngles().z, p.lever, 1e-3f);
        if (n == 1) {
            EXPECT_TRUE(heli.interior->activeSelf());
            EXPECT_NEAR(DoorX(), Helicopter::kDoorOpenX, 1e-4f);
        }
    }
    // Six presses complete the cycle, so the next one would start again with the first section.
    EXPECT_EQ(Rig().count, 0);
    // The door waits a second after the last section, then slides shut over the cabin.
    EXPECT_TRUE(heli.interior->activeSelf());
    // With the 1.1 s already run since the last press, this covers both the one-second wait and
    // the slide.
    h.Seconds(1.0f);
    EXPECT_NEAR(DoorX(), Helicopter::kDoorClosedX, 1e-4f);
    EXPECT_FALSE(heli.interior->activeSelf());
    // One play for opening and one for closing; the presses in between leave the door alone.
    EXPECT_EQ(h.world().audio().silent()->Count(engine::AudioCall::Kind::Play, "HelicopterDoorSound"), 2);
}

TEST_F(HelicopterTest, APressWhileTheLeverStillTurnsIsIgnoredAndNotCounted) {
    Build();
    Rig().DownLadder();
    h.Seconds(0.5f);
    // At 0.5 s the lever is still turning, so this press must change neither the count nor the
    // ladder.
    Rig().DownLadder();
    EXPECT_EQ(Rig().count, 1);
    h.Seconds(kPress);
    EXPECT_EQ(Shown(), (std::vector<int>{5, 0, 0}));
    // The next real press goes on with the second section.
    Rig().DownLadder();
    h.Seconds(kPress);
    EXPECT_EQ(Shown(), (std::vector<int>{5, 5, 0}));
}

TEST_F(HelicopterTest, WithoutALeverThePressNeverEndsUntilTheCallerEndsIt) {
    // The lever's turn is what clears isActive. Without one the flag stays set, later presses are
    // ignored, and the caller has to clear it.
    Build(false);
    Rig().DownLadder();
    h.Seconds(2.0f);
    EXPECT_TRUE(Rig().isActive);
    Rig().DownLadder();
    h.Seconds(kPress);
    EXPECT_EQ(Shown(), (std::vector<int>{5, 0, 0}));
    Rig().isActive = false;
    Rig().DownLadder();
    h.Seconds(kPress);
    EXPECT_EQ(Shown(), (std::vector<int>{5, 5, 0}));
}

TEST_F(HelicopterTest, FlyingBackwardMirrorsTheBodyAndMovesTheLadderUnderTheDoor) {
    Build();
    // Taken as a copy, to compare with after the ladder has been moved away and back.
    const glm::vec3 forward = Rig().LadderPosForwrd;
    EXPECT_NEAR(Rig().LadderPosbackward.x, -forward.x, 1e-4f);
    Rig().ReverseMoveHelicopter();
    EXPECT_TRUE(Rig().isFlip);
    EXPECT_FLOAT_EQ(BodyYaw(), 180.0f);
    EXPECT_EQ(heli.ladder->transform().localPosition(), Rig().LadderPosbackward);
    h.Seconds(0.4f);
    EXPECT_NEAR(BodyTilt(), Helicopter::kTilt, 1e-3f);
    // Stopping levels the nose but keeps the facing; it never spins round through the front.
    Rig().Stop();
    h.Frames(3);
    // 180 and -180 are the same facing, so the sign is dropped.
    EXPECT_FLOAT_EQ(std::abs(BodyYaw()), 180.0f);
    h.Seconds(0.4f);
    EXPECT_NEAR(BodyTilt(), 0.0f, 1e-3f);
    Rig().MoveHelicopter();
    EXPECT_FALSE(Rig().isFlip);
    EXPECT_FLOAT_EQ(BodyYaw(), 0.0f);
    EXPECT_EQ(heli.ladder->transform().localPosition(), forward);
}

TEST_F(HelicopterTest, OnlyTheWayToTheLakeClosesTheDoor) {
    Build();
    Rig().DownLadder();
    h.Seconds(kPress);
    ASSERT_TRUE(heli.interior->activeSelf());
    // False is the way back from the lake, and the open door must stay open for the full two
    // seconds.
    EventManager::Instance->OnSwitchWaterScene.Invoke(false);
    h.Seconds(2.0f);
    EXPECT_NEAR(DoorX(), Helicopter::kDoorOpenX, 1e-4f);
    EXPECT_TRUE(heli.interior->activeSelf());
    EventManager::Instance->OnSwitchWaterScene.Invoke(true);
    // Still inside the one-second wait before the door moves; by 1.6 s in all it must be shut.
    h.Seconds(0.9f);
    EXPECT_NEAR(DoorX(), Helicopter::kDoorOpenX, 1e-4f);
    h.Seconds(0.7f);
    EXPECT_NEAR(DoorX(), Helicopter::kDoorClosedX, 1e-4f);
    EXPECT_FALSE(heli.interior->activeSelf());
}

TEST_F(HelicopterTest, TheBobStopsForTheHeightControlsAndNeverLetsTheBodySink) {
    Build();
    // Two heights are followed: the root shows the bob itself, and the body's own height shows
    // whether restarts leave an offset behind.
    const float rootY = heli.root->transform().localPosition().y;
    const float restY = heli.body.root->transform().localPosition().y;
    float low = rootY;
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        low = std::min(low, heli.root->transform().localPosition().y);
    }
    // The bob has to be visible, at least 0.02 down, yet no deeper than kBob.
    EXPECT_LT(low, rootY - 0.02f);
    EXPECT_GE(low, rootY - Helicopter::kBob - 1e-4f);
    Rig().MoveUp();
    const float held = heli.root->transform().localPosition().y;
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(heli.root->transform().localPosition().y, held);
    // Height controls pressed and let go many times, each cut short mid-bob.
    for (int i = 0; i < 20; ++i) {
        Rig().ResumeIdle();
        // Seven frames cut each bob short. If every restart took the interrupted height as its new
        // rest, twenty rounds would add up to a sinking body, which the bounds below would catch.
        h.Frames(7);
        Rig().MoveDown();
    }
    Rig().ResumeIdle();
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        const float y = heli.body.root->transform().localPosition().y;
        ASSERT_GE(y, restY - Helicopter::kBob - 1e-4f);
        ASSERT_LE(y, restY + 1e-4f);
    }
}

TEST_F(HelicopterTest, TheTailRotorKeepsTurning) {
    Build();
    ASSERT_NE(heli.body.tailFan, nullptr);
    const float a = heli.body.tailFan->transform().localEulerAngles().z;
    h.Seconds(0.35f);
    // More than a full turn in 0.35 s, which can be read this way because the angle runs on below
    // -360 instead of wrapping.
    EXPECT_LT(heli.body.tailFan->transform().localEulerAngles().z, a - 360.0f);
}

}  // namespace
