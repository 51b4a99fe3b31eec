/*
 * Plays tweens in a harness world and compares the tweened values with numbers worked out by hand.
 * A tween is built on a target and adjusted through chained setters; running frames then moves it
 * on, 60 frames to a second. The tests cover easing, loops, delays, start values, killing,
 * callbacks that change the set of tweens, and targets or worlds that go away first. Most use the
 * linear ease, so that the expected value is simply the share of the duration that has passed.
 * Callbacks made by Count add to one counter in the fixture, which shows whether a completion ran
 * once, twice or not at all.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/tweens.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Transform;
using engine::Tween;
using engine::World;

// Leaves room for rounding in the frame times and the interpolation. Values a tween lands on at
// its end are often compared more strictly.
constexpr float kTol = 1e-4f;

struct TweenTest : ::testing::Test {
    harness::Harness h;
    // These references depend on the order of declaration: world needs h, box needs world, and tr
    // needs box.
    World& world = h.world();
    GameObject& box = world.CreateObject("box");
    Transform& tr = box.transform();
    int completions = 0;

    // The callables share the fixture's counter, so tests with several tweens check the sum.
    std::function<void()> Count() {
        return [this] { ++completions; };
    }
    float x() const { return tr.localPosition().x; }
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheTweenEndsExactlyOnTime) {
    Tween t = engine::DOLocalMove(tr, {4, 0, 0}, 1.0f).OnComplete(Count());
    h.Frames(15);
    // A quarter of the time has passed, and the default ease gives 1 - 0.75^2 = 0.4375 of the way.
    EXPECT_NEAR(x(), 4 * 0.4375f, kTol);
    h.Frames(15);
    EXPECT_NEAR(x(), 3.0f, kTol);
    // This makes 59 of the 60 frames, the last moment at which the tween must still be running.
    h.Frames(29);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
    h.Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(x(), 4.0f);
    // Running on shows that the callback does not fire again and that the finished tween has left
    // the manager.
    h.Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.tweens().activeCount(), 0);
}

// Each builder drives its own property in its own space and leaves the rest alone.
struct BuilderCase {
    std::string name;
    std::function<Tween(Transform&)> build;
    // The checks read local values, so a builder that takes world values has to convert them
    // through the parent to pass.
    std::function<void(Transform&)> check;
    // Chooses a parent turned 90 degrees about z instead of the one moved to x 10. The world
    // rotation case needs it, as a parent that is merely moved would not tell world angles from
    // local ones.
    bool turnedParent = false;
};

TEST_F(TweenTest, TransformBuildersReachTheirEndInTheirSpace) {
    auto near3 = [](glm::vec3 a, glm::vec3 b) {
        EXPECT_NEAR(a.x, b.x, kTol);
        EXPECT_NEAR(a.y, b.y, kTol);
        EXPECT_NEAR(a.z, b.z, kTol);
    };
    std::vector<BuilderCase> cases = {
        {"move",
         [](Transform& t) {
             return engine::DOMove(t, {12, 1, 0}, 0.5f);
         },
         [&](Transform& t) {
             // World x 12 less the parent's 10 is 2. The starting y and z of 2 and 3 are replaced
             // too.
             near3(t.localPosition(), {2, 1, 0});
         }},
        {"moveX", [](Transform& t) { return engine::DOMoveX(t, 13, 0.5f); },
         [&](Transform& t) {
             // World x 13 becomes local 3, while y and z keep the 2 and 3 that each case starts
             // with.
             near3(t.localPosition(), {3, 2, 3});
         }},
        {"moveY", [](Transform& t) { return engine::DOMoveY(t, -1, 0.5f); },
         [&](Transform& t) {
             near3(t.localPosition(), {1, -1, 3});
         }},
        {"moveZ", [](Transform& t) { return engine::DOMoveZ(t, 7, 0.5f); },
         [&](Transform& t) {
             near3(t.localPosition(), {1, 2, 7});
         }},
        {"localMove",
         [](Transform& t) {
             return engine::DOLocalMove(t, {5, 6, 7}, 0.5f);
         },
         [&](Transform& t) {
             near3(t.localPosition(), {5, 6, 7});
         }},
        {"localMoveX", [](Transform& t) { return engine::DOLocalMoveX(t, 9, 0.5f); },
         [&](Transform& t) {
             near3(t.localPosition(), {9, 2, 3});
         }},
        {"localMoveY", [](Transform& t) { return engine::DOLocalMoveY(t, 9, 0.5f); },
         [&](Transform& t) {
             near3(t.localPosition(), {1, 9, 3});
         }},
        {"localMoveZ", [](Transform& t) { return engine::DOLocalMoveZ(t, 9, 0.5f); },
         [&](Transform& t) {
             near3(t.localPosition(), {1, 2, 9});
         }},
        // The parent turns 90 about z, so a world angle of -360 is a local one of -450.
        {"rotate",
         [](Transform& t) {
             return engine::DORotate(t, {0, 0, -360}, 0.5f);
         },
         [&](Transform& t) {
             near3(t.localEulerAngles(), {0, 0, -450});
         },
         true},
        {"localRotate",
         [](Transform& t) {
             return engine::DOLocalRotate(t, {0, 180, -360}, 0.5f);
         },
         [&](Transform& t) {
             near3(t.localEulerAngles(), {0, 180, -360});
         }},
        {"scale",
         [](Transform& t) {
             return engine::DOScale(t, {2, 3, 0}, 0.5f);
         },
         [&](Transform& t) {
             // A scale of zero on one axis is a valid end and is reached like the others.
             near3(t.localScale(), {2, 3, 0});
         }},
        {"scaleUniform", [](Transform& t) { return engine::DOScale(t, 1.5f, 0.5f); },
         [&](Transform& t) {
             near3(t.localScale(), {1.5f, 1.5f, 1.5f});
         }},
        {"scaleX", [](Transform& t) { return engine::DOScaleX(t, 4, 0.5f); },
         [&](Transform& t) {
             near3(t.localScale(), {4, 1, 1});
         }},
        {"scaleY", [](Transform& t) { return engine::DOScaleY(t, 4, 0.5f); },
         [&](Transform& t) {
             near3(t.localScale(), {1, 4, 1});
         }},
        {"scaleZ", [](Transform& t) { return engine::DOScaleZ(t, 4, 0.5f); },
         [&](Transform& t) {
             near3(t.localScale(), {1, 1, 4});
         }},
    };
    GameObject& shifted = world.CreateObject("shifted");
    shifted.transform().SetLocalPosition({10, 0, 0});
    GameObject& turned = world.CreateObject("turned");
    turned.transform().SetLocalEulerAngles({0, 0, 90});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = world.CreateObject(c.name, c.turnedParent ? &turned : &shifted);
        o.transform().SetLocalPosition({1, 2, 3});
        Tween t = c.build(o.transform());
        ASSERT_TRUE(t.IsActive());
        // Each case plays its full half second before the next object is made, so one tween runs
        // at a time.
        h.Frames(30);
        EXPECT_FALSE(t.IsActive());
        c.check(o.transform());
    }
}

TEST_F(TweenTest, RotationInterpolatesTheNumbersSoAFullTurnSpins) {
    engine::DOLocalRotate(tr, {0, 0, -360}, 1.0f).SetEase(Ease::Linear);
    h.Frames(30);
    // 0 and -360 are the same orientation, so taking the shortest way would not move at all. Going
    // through the numbers passes -180 at half time.
    EXPECT_NEAR(tr.localEulerAngles().z, -180.0f, 1e-3f);
    h.Frames(30);
    EXPECT_NEAR(tr.localEulerAngles().z, -360.0f, 1e-3f);
}

TEST_F(TweenTest, SingleAxisTweensOnOneObjectRunSideBySide) {
    engine::DOLocalMoveX(tr, 21, 1.0f).SetEase(Ease::Linear);
    engine::DOLocalMoveY(tr, 0.5f, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    h.Frames(45);
    EXPECT_NEAR(tr.localPosition().x, 21 * 0.75f, kTol);
    EXPECT_NEAR(tr.localPosition().y, 0.5f, kTol);  // three plays: up, down, up
    // At 60 frames the yoyo has just ended its fourth play, a downward one, so y is back at 0
    // while x arrives.
    h.Frames(15);
    EXPECT_NEAR(tr.localPosition().x, 21.0f, kTol);
    EXPECT_NEAR(tr.localPosition().y, 0.0f, kTol);
}

TEST_F(TweenTest, CameraSizeColourAndFade) {
    GameObject& camObj = world.CreateObject("cam");
    auto& cam = camObj.AddComponent<engine::Camera>();
    auto& sprite = box.AddComponent<engine::SpriteRenderer>();
    sprite.color = {1, 0.5f, 0.25f, 1};
    engine::DOOrthoSize(cam, 3.0f, 0.5f).SetEase(Ease::Linear);
    engine::DOFade(sprite, 0.0f, 0.5f).SetEase(Ease::Linear);
    h.Frames(15);
    // Halfway to 3 is 4, so the camera must have started at 5.
    EXPECT_NEAR(cam.orthographicSize, 4.0f, kTol);
    EXPECT_NEAR(sprite.color.a, 0.5f, kTol);
    // The fade leaves the colour channels alone.
    EXPECT_FLOAT_EQ(sprite.color.g, 0.5f);
    h.Frames(15);
    EXPECT_NEAR(cam.orthographicSize, 3.0f, kTol);
    EXPECT_NEAR(sprite.color.a, 0.0f, kTol);

    engine::DOColor(sprite, {0, 1, 0, 1}, 0.5f).SetEase(Ease::Linear);
    h.Frames(15);
    // Unlike the fade, this drives all four channels. It starts from what the fade left, red 1,
    // green 0.5 and alpha 0, which gives 0.5, 0.75 and 0.5 at half time.
    EXPECT_NEAR(sprite.color.r, 0.5f, kTol);
    EXPECT_NEAR(sprite.color.g, 0.75f, kTol);
    EXPECT_NEAR(sprite.color.a, 0.5f, kTol);
    h.Frames(15);
    EXPECT_TRUE(sprite.color == (engine::Color{0, 1, 0, 1}));
}

// 0 to 1 over 0.5 s (30 frames), linear, three plays.
struct LoopCase {
    LoopType type;
    int loops;
    std::vector<std::pair<int, float>> samples;  // frame number, expected x
};

TEST_F(TweenTest, LoopKindsOverSeveralPlays) {
    // Frame 40 is 10 frames into the second play, a third of it: Restart gives 1/3, Yoyo is on its
    // way back at 2/3, and Incremental adds to the first play for 4/3. Frame 70 is a third into
    // the last play, where Yoyo runs forward again.
    const std::vector<LoopCase> cases = {
        {LoopType::Restart, 3, {{15, 0.5f}, {40, 1 / 3.0f}, {70, 1 / 3.0f}, {90, 1.0f}}},
        {LoopType::Yoyo, 3, {{15, 0.5f}, {40, 2 / 3.0f}, {70, 1 / 3.0f}, {90, 1.0f}}},
        {LoopType::Yoyo, 2, {{45, 0.5f}, {60, 0.0f}}},
        {LoopType::Incremental, 3, {{15, 0.5f}, {40, 4 / 3.0f}, {70, 7 / 3.0f}, {90, 3.0f}}},
    };
    for (const auto& c : cases) {
        // The loop count is part of the label because Yoyo appears twice.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        // The tween starts from the value it finds, and the case before left x at its own end.
        tr.SetLocalPosition({0, 0, 0});
        completions = 0;
        Tween t = engine::DOLocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete(Count());
        int frame = 0;
        for (auto [at, expected] : c.samples) {
            // Samples hold frames counted from the start of the case, so they must be in rising
            // order and just the difference is run.
            h.Frames(at - frame);
            frame = at;
            EXPECT_NEAR(x(), expected, kTol) << "frame " << at;
        }
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completions, 1);
        h.Frames(30);
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(x(), c.samples.back().second, kTol);
    }
}

TEST_F(TweenTest, ForeverLoopsNeverComplete) {
    // A wheel spin: -180 degrees every 0.3 s, carried on play after play.
    Tween spin = engine::DOLocalRotate(tr, {0, 0, -180}, 0.3f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental)
                     .OnComplete(Count());
    GameObject& other = world.CreateObject("other");
    Tween bob = engine::DOLocalMoveY(other.transform(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    h.Frames(180);
    // 180 frames are 3 s, or ten plays of 0.3 s, and ten times -180 is -1800. The nine frames
    // further down add half a play, another -90.
    EXPECT_NEAR(tr.localEulerAngles().z, -1800.0f, 1e-2f);
    EXPECT_EQ(spin.completedLoops(), 10);
    h.Frames(9);
    EXPECT_NEAR(tr.localEulerAngles().z, -1890.0f, 1e-2f);
    EXPECT_NEAR(other.transform().localPosition().y, 0.3f, kTol);  // 6.3 plays: forward again
    EXPECT_TRUE(spin.IsActive());
    EXPECT_TRUE(bob.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tween t = engine::DOLocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    h.Frames(10);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FLOAT_EQ(x(), 0.0f);
    // The box is moved 10 frames into a 30-frame delay. The tween must take 5 as its start, so
    // halfway to 1 it stands at 3. A start read earlier, at 0, would give 0.5.
    tr.SetLocalPosition({5, 0, 0});
    h.Frames(20);
    EXPECT_NEAR(x(), 5.0f, kTol);
    h.Frames(15);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(x(), 3.0f, kTol);
    h.Frames(15);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(x(), 1.0f);
}

TEST_F(TweenTest, StartValueIsNotTakenAtBuildTime) {
    engine::DOLocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear);
    // Even without a delay the start is read after building: halfway from 2 to 1 is 1.5, where a
    // start of 0 would give 0.5.
    tr.SetLocalPosition({2, 0, 0});
    h.Frames(15);
    EXPECT_NEAR(x(), 1.5f, kTol);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    tr.SetLocalPosition({1, 0, 0});
    // The 2 is added to the start of 1, so the tween ends at 3 and not at 2.
    engine::DOLocalMoveX(tr, 2, 0.5f).SetRelative();
    h.Frames(30);
    EXPECT_NEAR(x(), 3.0f, kTol);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheFirstFrame) {
    engine::DOLocalMove(tr, {4, 5, 0}, 0.0f).OnComplete(Count());
    h.Frames(1);
    EXPECT_FLOAT_EQ(x(), 4.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillLeavesTheValueAndSkipsTheCallback) {
    Tween t = engine::DOLocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear).OnComplete(Count());
    h.Frames(15);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    h.Frames(30);
    EXPECT_NEAR(x(), 0.5f, kTol);
    EXPECT_EQ(completions, 0);
    // The handle was killed above, so asking for completion now must neither move the box nor run
    // the callback.
    t.Kill(true);  // a dead handle stays harmless
    EXPECT_EQ(completions, 0);
    // A handle that never had a tween accepts the call as well.
    Tween().Kill();
}

TEST_F(TweenTest, KillCompletingJumpsToTheFinalValue) {
    Tween moving = engine::DOLocalMoveX(tr, 1, 0.5f).OnComplete(Count());
    h.Frames(5);
    // With true the tween jumps to its end and runs its callback, although just 5 of its 30 frames
    // have played.
    moving.Kill(true);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    EXPECT_EQ(completions, 1);

    // Still in its delay: the start is read now, and an even yoyo ends where it began.
    tr.SetLocalPosition({0, 0, 0});
    Tween waiting = engine::DOLocalMoveY(tr, 3, 0.5f).SetDelay(2).SetLoops(2, LoopType::Yoyo).OnComplete(Count());
    h.Frames(5);
    waiting.Kill(true);
    EXPECT_FLOAT_EQ(tr.localPosition().y, 0.0f);
    EXPECT_EQ(completions, 2);

    // Completing counts the plays still to come: three plays of 1 each end at 3. There is no
    // callback here, so the counter stays at 2.
    Tween incremental = engine::DOLocalMoveZ(tr, 1, 0.5f).SetLoops(3, LoopType::Incremental);
    h.Frames(1);
    incremental.Kill(true);
    EXPECT_FLOAT_EQ(tr.localPosition().z, 3.0f);
    h.Frames(30);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillAllAndKillByTarget) {
    GameObject& other = world.CreateObject("other");
    engine::DOLocalMoveX(tr, 1, 1).OnComplete(Count());
    engine::DOScale(tr, 2, 1).OnComplete(Count());
    Tween keep = engine::DOLocalMoveX(other.transform(), 1, 0.5f).SetEase(Ease::Linear);
    EXPECT_EQ(world.tweens().activeCount(), 3);
    h.Frames(10);
    // The return value is the number of tweens killed, here the move and the scale on this
    // transform.
    EXPECT_EQ(world.tweens().Kill(tr), 2);
    EXPECT_EQ(world.tweens().activeCount(), 1);
    EXPECT_TRUE(keep.IsActive());
    float frozen = x();
    h.Frames(5);
    EXPECT_FLOAT_EQ(x(), frozen);
    // The other object's tween was left alone and has had 10 + 5 of its 30 frames.
    EXPECT_NEAR(other.transform().localPosition().x, 0.5f, kTol);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(world.tweens().Kill(other), 1);  // an object takes its transform's tweens along
    EXPECT_FALSE(keep.IsActive());

    engine::DOLocalMoveX(tr, 7, 1).OnComplete(Count());
    engine::DOScale(tr, 3, 1).OnComplete(Count());
    world.tweens().KillAll(true);
    EXPECT_EQ(world.tweens().activeCount(), 0);
    // The counter was still 0, so these two come from KillAll completing both tweens.
    EXPECT_EQ(completions, 2);
    EXPECT_FLOAT_EQ(x(), 7.0f);

    engine::DOLocalMoveX(tr, 9, 1).OnComplete(Count());
    // No frame has run since the tween was built, so x must stay at the 7 left by the completed
    // one.
    world.tweens().KillAll();
    h.Frames(60);
    EXPECT_FLOAT_EQ(x(), 7.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, DestroyedTargetIsNeverTouchedAgain) {
    GameObject& doomed = world.CreateObject("doomed");
    int writes = 0;
    float value = 0;
    // The accessors touch just local variables, so here it is the target's lifetime alone that
    // ends the tween, and counting the writes shows when it stops.
    Tween custom = world.tweens().To(
        doomed, [&] { return value; },
        [&](float v) {
            value = v;
            ++writes;
        },
        1.0f, 1.0f);
    Tween move = engine::DOLocalMoveX(doomed.transform(), 1, 1).OnComplete(Count());
    h.Frames(10);
    int before = writes;
    world.Destroy(doomed);  // deferred: the object is still in memory during the next frame
    h.Frames(1);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(custom.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(world.tweens().activeCount(), 0);
    h.Frames(60);
    EXPECT_EQ(completions, 0);
    // Asking a tween to complete after its target is gone must not run the callback late.
    move.Kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, HandlesOutliveTheirWorld) {
    // Declared outside the block, so the handle lives on after the world and its tweens are gone.
    Tween t;
    {
        World w;
        GameObject& o = w.CreateObject("o");
        t = engine::DOLocalMoveX(o.transform(), 1, 1);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // Setters on a dead handle do nothing but still return something to chain on.
    t.SetLoops(3).Kill(true);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    // Out and back again: the second leg starts from where the first one ended.
    engine::DOLocalMoveX(tr, 2, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
        engine::DOLocalMoveX(tr, 0, 0.5f).SetEase(Ease::Linear).OnComplete(Count());
    });
    h.Frames(30);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    // The one active tween is the second leg, started inside the first one's callback.
    EXPECT_EQ(world.tweens().activeCount(), 1);
    // x is halfway back after 15 more frames, so the new leg takes its first step in the frame
    // after the callback. The 16 frames further down leave one to spare.
    h.Frames(15);
    EXPECT_NEAR(x(), 1.0f, kTol);
    h.Frames(16);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_EQ(completions, 1);

    // A callback that kills itself, kills every other tween and starts a crowd of new ones
    // (enough to move the storage) in the middle of an update.
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 300; ++i) crowd.push_back(&world.CreateObject("c"));
    for (int i = 0; i < 50; ++i) engine::DOLocalMoveY(crowd[i]->transform(), 1, 1).OnComplete(Count());
    // Declared before it is assigned, because the callback captures it by reference and kills the
    // tween through it.
    Tween self;
    self = engine::DOLocalMoveX(tr, 5, 0.1f).OnComplete([&] {
        // The tween is already completing, so killing it with true must not run this callback a
        // second time.
        self.Kill(true);
        world.tweens().KillAll();
        // Objects 50 to 299 get 250 new tweens, far more than the 101 that exist when the callback
        // runs.
        for (int i = 50; i < 300; ++i) engine::DOLocalMoveY(crowd[i]->transform(), 1, 0.5f).OnComplete(Count());
    });
    // Built after the tween that kills them, while the 50 above were built before it, so the
    // callback removes tweens on both sides of itself.
    for (int i = 0; i < 50; ++i) engine::DOLocalMoveZ(crowd[i]->transform(), 1, 1);
    h.Frames(6);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FLOAT_EQ(x(), 5.0f);
    // The first hundred were killed without completing, so just the 250 new ones are left and the
    // counter still holds the 1 from the first half of the test.
    EXPECT_EQ(world.tweens().activeCount(), 250);
    EXPECT_EQ(completions, 1);
    h.Frames(30);
    // The 1 from before and one for each of the 250.
    EXPECT_EQ(completions, 251);
    EXPECT_FLOAT_EQ(crowd[299]->transform().localPosition().y, 1.0f);
    // This object's tweens had at most 6 of their 60 frames, about 0.19 of the way with the
    // default ease, and must not have moved on since.
    EXPECT_LT(crowd[0]->transform().localPosition().y, 0.5f);
    EXPECT_LT(crowd[0]->transform().localPosition().z, 0.5f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    GameObject& other = world.CreateObject("other");
    // With a time scale of 0, SetUpdate(true) keeps this tween on unscaled time, so it is halfway
    // after 15 frames while the other has not moved.
    engine::DOLocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    engine::DOLocalMoveX(other.transform(), 1, 0.5f).SetEase(Ease::Linear);
    world.time().timeScale = 0.0f;
    h.Frames(15);
    EXPECT_NEAR(x(), 0.5f, kTol);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 0.0f);
}

TEST_F(TweenTest, CustomAccessorsForEveryValueKind) {
    float f = 0;
    glm::vec2 v2{0};
    glm::vec3 v3{0};
    engine::Color c = engine::Color::Clear();
    auto& m = world.tweens();
    // The box is merely the owner here: the values live in local variables and are reached through
    // the accessors, which is why Kill(box) at the end can ask for them.
    m.To(
        box, [&] { return f; }, [&](float v) { f = v; }, 2.0f, 0.5f);
    m.To(
        box, [&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(2, 4), 0.5f);
    m.To(
        box, [&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, glm::vec3(2, 4, 6), 0.5f);
    m.To(
         box, [&] { return c; }, [&](engine::Color v) { c = v; }, engine::Color{1, 1, 1, 1}, 0.5f)
        .SetEase(Ease::Linear);
    h.Frames(15);
    // Linear, unlike the other three, so the alpha can be checked halfway: 0.5 on the way from 0
    // to 1.
    EXPECT_NEAR(c.a, 0.5f, kTol);
    h.Frames(15);
    EXPECT_FLOAT_EQ(f, 2.0f);
    EXPECT_EQ(v2, glm::vec2(2, 4));
    EXPECT_EQ(v3, glm::vec3(2, 4, 6));
    EXPECT_TRUE(c == engine::Color::White());
    // All four have ended and left the manager, so there is nothing left to kill for this target.
    EXPECT_EQ(m.Kill(box), 0);
}

}  // namespace
