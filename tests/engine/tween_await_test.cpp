/*
 * Runs routines that co_await tweens and checks when they go on and with which result. Loading the
 * scene makes a box and, on a separate object, a script whose routines move that box and note each
 * result with the frame number. Half a second is 30 frames here, and a routine goes on in the
 * frame after its tween ended. The result is true for a tween that reached its end and false for
 * one that was cut short or never ran.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/routine_scheduler.h"
#include "engine/transform.h"
#include "engine/tweens.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace {

using engine::Routine;
using engine::Tween;

// A script that moves a box and writes down what each await gave and on which frame.
class MoverScript : public engine::Component {
public:
    // Set by the scene builder. The routines that move the box use it unchecked, so the scene must
    // be loaded before they start.
    engine::Transform* box = nullptr;
    // Kept outside the routine so that a test can kill the very tween being awaited.
    Tween current;
    std::vector<std::string> marks;

    void Mark(const std::string& m) { marks.push_back(m + "@" + std::to_string(world().time().frameCount)); }

    Routine Sequence() {
        current = engine::DOLocalMoveX(*box, 2.0f, 0.5f);
        bool first = co_await current;
        Mark(first ? "moved" : "move-cut");
        current = engine::DOLocalMoveY(*box, 1.0f, 0.25f);
        bool second = co_await current;
        Mark(second ? "lifted" : "lift-cut");
    }
    Routine Together() {
        bool both = co_await engine::All{engine::DOLocalMoveX(*box, 2.0f, 0.5f), engine::DOScale(*box, 2.0f, 0.25f)};
        Mark(both ? "both" : "cut");
    }
    Routine Nothing() {
        bool done = co_await Tween{};
        Mark(done ? "done" : "none");
    }
};

struct TweenAwaitTest : ::testing::Test {
    harness::Harness h;
    MoverScript* script = nullptr;
    engine::GameObject* box = nullptr;
    void SetUp() override {
        // Two objects, so that a test can remove the target without the script, or the script
        // without its target.
        h.world().scenes().Register("T", [this](engine::World& w) {
            box = &w.CreateObject("box");
            script = &w.CreateObject("script").AddComponent<MoverScript>();
            script->box = &box->transform();
        });
        h.Load("T");
    }
};

TEST_F(TweenAwaitTest, ASequenceReadsTopToBottomAndEachStepWaitsForTheLast) {
    script->StartRoutine(script->Sequence());
    h.Frames(30);  // the move ends in frame 30's tween step
    EXPECT_TRUE(script->marks.empty());
    h.Frames(1);
    EXPECT_EQ(script->marks, std::vector<std::string>{"moved@31"});
    EXPECT_FLOAT_EQ(box->transform().localPosition().x, 2.0f);
    // One of 15 frames has played. With the default ease that is 1 - (14/15)^2, about 0.13.
    EXPECT_LT(box->transform().localPosition().y, 0.2f);  // the lift began in this frame
    h.Frames(16);
    // The lift plays in frames 31 to 45, so the routine goes on in 46.
    EXPECT_EQ(script->marks.back(), "lifted@46");
    EXPECT_FLOAT_EQ(box->transform().localPosition().y, 1.0f);
}

TEST_F(TweenAwaitTest, SeveralAtOnceWaitForTheLongest) {
    script->StartRoutine(script->Together());
    h.Frames(20);
    EXPECT_TRUE(script->marks.empty());
    // The scale was done after 15 frames, but the move lasts 30, so the routine goes on in frame
    // 31.
    h.Frames(11);
    EXPECT_EQ(script->marks, std::vector<std::string>{"both@31"});
}

TEST_F(TweenAwaitTest, AKilledTweenResumesTheRoutineWithFalse) {
    script->StartRoutine(script->Sequence());
    h.Frames(10);
    script->current.Kill();
    h.Frames(1);
    EXPECT_EQ(script->marks, std::vector<std::string>{"move-cut@11"});
    // The script went on by its own choice: the next step runs.
    h.Frames(20);
    // The lift starts in frame 11, where the cut was noticed, and plays its 15 frames up to 25.
    EXPECT_EQ(script->marks.back(), "lifted@26");

    // Killed with complete counts as played to the end.
    script->marks.clear();
    script->StartRoutine(script->Sequence());
    h.Frames(2);
    script->current.Kill(true);
    h.Frames(1);
    // Just the prefix is compared, as the frame number depends on the run above.
    EXPECT_EQ(script->marks.front().substr(0, 6), "moved@");
}

TEST_F(TweenAwaitTest, TheTargetGoingAwayResumesWithFalse) {
    script->StartRoutine(script->Together());
    h.Frames(5);
    h.world().Destroy(*box);
    h.Frames(2);
    ASSERT_EQ(script->marks.size(), 1u);
    EXPECT_EQ(script->marks[0].substr(0, 4), "cut@");
}

TEST_F(TweenAwaitTest, TheRoutineEndsUnresumedWithItsObject) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        script->StartRoutine(script->Sequence());
        h.Frames(5);
        if (destroy)
            h.world().Destroy(script->gameObject());
        else
            script->gameObject().SetActive(false);
        h.Frames(60);
        EXPECT_EQ(h.world().routines().runningCount(), 0);
        // After a destroy the script is gone and must not be read, so these checks belong to the
        // first pass alone.
        if (!destroy) {
            EXPECT_TRUE(script->marks.empty());
            // The tween itself belongs to the box and plays on.
            EXPECT_FLOAT_EQ(box->transform().localPosition().x, 2.0f);
            // Switching the object on again does not bring the ended routine back.
            script->gameObject().SetActive(true);
            h.Frames(5);
            EXPECT_TRUE(script->marks.empty());
        }
    }
}

TEST_F(TweenAwaitTest, AwaitingATweenThatIsNotRunningGoesOnAtOnce) {
    script->StartRoutine(script->Nothing());
    // No frame has run yet: the routine runs inside StartRoutine until it has something to wait
    // for, and an empty tween is nothing to wait for.
    EXPECT_EQ(script->marks, std::vector<std::string>{"none@0"});
}

}  // namespace
