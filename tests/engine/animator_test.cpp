/*
 * Steps a World in fixed frames with an Animator on one object and checks the state name, the
 * transforms and the sprite after chosen frame counts. Each test binds motions to bools or
 * triggers, flips those inputs, then steps, since the state is chosen while the world runs.
 * Leaving a state must put back the pose from before it. The frame counts assume sixty frames to a
 * second.
 */
#include "engine/animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "tests/support/frame_step.h"

namespace {

using engine::Animator;
using engine::Motion;

using harness::kFrame;

class AnimatorTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the world exists before the objects made from it.
    // The rest position is written before the first frame, and is off the origin so that a restore
    // to zero would fail.
    AnimatorTest()
        : driver(world.CreateObject("Driver")),
          head(world.CreateObject("Head", &driver)),
          face(head.AddComponent<engine::SpriteRenderer>()),
          anim(driver.AddComponent<Animator>()) {
        driver.transform().SetLocalPosition(kRest);
        face.sprite = "face/smile.svg";
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    glm::vec3 pos() const { return driver.transform().localPosition(); }

    static constexpr glm::vec3 kRest{2.0f, 3.0f, 0.0f};
    engine::World world;
    engine::GameObject& driver;
    engine::GameObject& head;
    engine::SpriteRenderer& face;
    Animator& anim;
};

TEST_F(AnimatorTest, BoolStateMovesAndLeavingRestoresThePoseExactly) {
    anim.BindBool("on", true, "Working", Motion::Bob({0.0f, 1.0f, 0.0f}, 1.0f));
    Frames(3);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_EQ(pos(), kRest);

    // Binding alone changes nothing: the three frames above stay in Idle because the bool has not
    // been set yet.
    anim.SetBool("on", true);
    EXPECT_TRUE(anim.GetBool("on"));
    Frames(16);  // about a quarter period: near the top of the bob
    EXPECT_EQ(anim.currentState(), "Working");
    // The first frame of a state shows time zero, so 16 frames reach 15/60 = 0.25 s, a quarter of
    // the one-second period.
    EXPECT_NEAR(pos().y, kRest.y + 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(pos().x, kRest.x);

    anim.SetBool("on", false);
    Frames(1);
    EXPECT_EQ(anim.currentState(), "Idle");
    // Exact equality on purpose: taking the offset off again could leave a rounding error, while
    // putting back the saved pose cannot.
    EXPECT_EQ(pos(), kRest);
}

TEST_F(AnimatorTest, OneStateDrivesChildJointsAndSpriteFrames) {
    // Sway and Sprites name the child they act on; Pulse names none and so scales the animator's
    // own object.
    Motion talk = Motion::Sway({0.0f, 0.0f, 10.0f}, 1.0f, "Head")
                      .With(Motion::Sprites({"face/a.svg", "face/b.svg"}, 0.5f, "Head"))
                      .With(Motion::Pulse(0.1f, 1.0f));
    anim.BindBool("talk", true, "Talking", talk);
    anim.SetBool("talk", true);

    std::set<std::string> seen;
    float maxTurn = 0.0f, maxScale = 0.0f;
    // Sixty frames span the one-second period of both the sway and the pulse, so sampling after
    // each frame catches their peaks.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        seen.insert(face.sprite);
        maxTurn = std::max(maxTurn, head.transform().localEulerAngles().z);
        maxScale = std::max(maxScale, driver.transform().localScale().x);
    }
    // An exact set also shows that the rest sprite is gone from the first frame of the state on.
    EXPECT_EQ(seen, (std::set<std::string>{"face/a.svg", "face/b.svg"}));
    EXPECT_NEAR(maxTurn, 10.0f, 0.2f);
    EXPECT_NEAR(maxScale, 1.1f, 0.01f);

    anim.SetBool("talk", false);
    Frames(1);
    EXPECT_EQ(face.sprite, "face/smile.svg");
    EXPECT_EQ(head.transform().localEulerAngles(), glm::vec3(0.0f));
    EXPECT_EQ(driver.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(AnimatorTest, FirstMatchingBindingWinsAndDefaultMotionPlaysOtherwise) {
    anim.SetDefault(Motion::Spin({0.0f, 0.0f, 90.0f}), "Spinning");
    anim.BindBool("a", true, "A", Motion::Bob({1.0f, 0.0f, 0.0f}, 1.0f));
    anim.BindBool("b", true, "B", Motion::Bob({0.0f, 1.0f, 0.0f}, 1.0f));
    // The first frame is time zero and the other 30 turn 90 degrees a second for 0.5 s, giving 45.
    // Counting all 31 would give 46.5, outside the tolerance.
    Frames(31);  // half a second of spinning
    EXPECT_EQ(anim.currentState(), "Spinning");
    EXPECT_NEAR(driver.transform().localEulerAngles().z, 45.0f, 0.5f);

    anim.SetBool("b", true);
    Frames(1);
    EXPECT_EQ(anim.currentState(), "B");
    EXPECT_EQ(driver.transform().localEulerAngles(), glm::vec3(0.0f));
    // "b" is still true here, so "A" takes over purely because it was bound earlier.
    anim.SetBool("a", true);
    Frames(1);
    EXPECT_EQ(anim.currentState(), "A");
}

TEST_F(AnimatorTest, BoundTriggerPlaysOnceIsConsumedAndReturns) {
    anim.BindTrigger("lift", "Lift", Motion::Bob({0.0f, 2.0f, 0.0f}, 0.5f).Hop());
    anim.SetTrigger("lift");
    Frames(1);
    EXPECT_EQ(anim.currentState(), "Lift");
    // The trigger is used up by the frame that starts the state, not when the motion ends.
    EXPECT_FALSE(anim.IsTriggerSet("lift"));

    float top = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        top = std::max(top, pos().y - kRest.y);
    }
    EXPECT_NEAR(top, 2.0f, 0.05f);  // a hop only goes up
    // That makes 1 + 20 + 15 = 36 frames, past the 30 that the 0.5 s motion lasts.
    Frames(15);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_EQ(pos(), kRest);
    Frames(60);
    EXPECT_EQ(anim.currentState(), "Idle");  // consumed: it does not play again

    // A trigger that no binding uses is left set by stepping until it is reset by hand.
    anim.SetTrigger("unbound");
    Frames(5);
    EXPECT_TRUE(anim.IsTriggerSet("unbound"));
    anim.ResetTrigger("unbound");
    EXPECT_FALSE(anim.IsTriggerSet("unbound"));
}

TEST_F(AnimatorTest, DisabledOrHiddenAnimatorRestoresAndDoesNothing) {
    anim.BindBool("on", true, "Working", Motion::Bob({0.0f, 1.0f, 0.0f}, 1.0f));
    anim.BindTrigger("lift", "Lift", Motion::Bob({0.0f, 2.0f, 0.0f}, 0.5f));
    anim.SetBool("on", true);
    Frames(10);
    // Without a displaced pose the restore check below would prove nothing.
    ASSERT_NE(pos(), kRest);

    anim.SetEnabled(false);
    // No frame is stepped in between: disabling has to restore the pose by itself.
    EXPECT_EQ(pos(), kRest);
    anim.SetTrigger("lift");
    Frames(30);
    EXPECT_EQ(anim.currentState(), "");
    EXPECT_EQ(pos(), kRest);
    EXPECT_TRUE(anim.IsTriggerSet("lift"));  // waits for the animator to run again

    anim.SetEnabled(true);
    Frames(1);
    // The bool is still true and was bound first, yet the waiting trigger wins over it.
    EXPECT_EQ(anim.currentState(), "Lift");

    driver.SetActive(false);
    EXPECT_EQ(pos(), kRest);
}

TEST_F(AnimatorTest, WriteFromElsewhereBecomesTheNewRestPose) {
    anim.BindBool("on", true, "Working", Motion::Bob({0.0f, 1.0f, 0.0f}, 1.0f));
    anim.SetBool("on", true);
    Frames(10);
    driver.transform().SetLocalPosition({5.0f, 0.0f, 0.0f});  // a tween moving the figure
    Frames(5);
    EXPECT_FLOAT_EQ(pos().x, 5.0f);
    // Fifteen frames in, the bob is near its top, so y is close to 0 + 1. Bobbing around the old
    // rest would have put x back at 2.
    EXPECT_GT(pos().y, 0.5f);  // still bobbing, now around the new place
    anim.SetBool("on", false);
    Frames(1);
    EXPECT_EQ(pos(), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(AnimatorTest, MissingChildIsLoggedOnceAndSkipped) {
    anim.BindBool("on", true, "Working",
                  Motion::Sway({0.0f, 0.0f, 5.0f}, 1.0f, "Nope").With(Motion::Bob({0.0f, 1.0f, 0.0f}, 1.0f)));
    anim.SetBool("on", true);
    Frames(10);
    // The state is left and entered again so that a warning given once per entry, and not just one
    // per frame, would show up as a second line.
    anim.SetBool("on", false);
    Frames(1);
    anim.SetBool("on", true);
    Frames(10);
    EXPECT_EQ(world.log().Count("no child \"Nope\""), 1);
    // The Bob joined to the unusable Sway still has to move the object.
    EXPECT_NE(pos(), kRest);
}

}  // namespace
