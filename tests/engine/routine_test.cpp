/*
 * Checks when coroutines run, by having a component write down each step together with the frame
 * it happened in. The fixture registers a scene that creates this component and loads it; a test
 * then starts routines, steps a number of frames and compares the list of marks. Stopping,
 * deactivating and destroying are checked by marks that must not appear or by the scheduler's
 * running count. Delayed calls made by name are tested on the same component.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/routine_scheduler.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace {

using engine::Component;
using engine::EndOfFrame;
using engine::NextFrame;
using engine::Routine;
using engine::Wait;

class Host : public Component {
public:
    std::vector<std::string> marks;
    long long Frame() const { return world().time().frameCount; }
    // The entry has the form name@frame, such as done@30, so one comparison checks both the order
    // and the timing.
    void Mark(const std::string& m) { marks.push_back(m + "@" + std::to_string(Frame())); }

    Routine WaitThenMark(float seconds) {
        Mark("start");
        co_await Wait{seconds};
        Mark("done");
    }
    Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            Mark("tick");
            co_await NextFrame{};
        }
    }
    Routine AtEnd() {
        co_await EndOfFrame{};
        Mark("end");
    }
    Routine Child() {
        Mark("child");
        co_await Wait{0.1f};
        Mark("child-done");
    }
    Routine Parent() {
        co_await Child();
        Mark("parent-after");
    }
    Routine Quick() {
        ++quick;
        co_return;
    }
    // The children come in two batches: the first runs inside StartRoutine, the second when the
    // scheduler resumes the routine in the next frame, so both ways of entering it are covered.
    Routine ManyQuickChildren(int n) {
        for (int i = 0; i < n; ++i) co_await Quick();
        Mark("all-quick");
        co_await NextFrame{};
        for (int i = 0; i < n; ++i) co_await Quick();
        Mark("all-quick-again");
    }
    int quick = 0;
    Routine StopsItself() {
        Mark("before");
        // Stopping from inside does not cut the current call short: the body runs on to the next
        // co_await and is not resumed from there.
        StopAllRoutines();
        co_await NextFrame{};
        Mark("never");
    }
};

struct RoutineTest : ::testing::Test {
    harness::Harness h;
    Host* host = nullptr;
    void SetUp() override {
        h.world().scenes().Register("R",
                                    [this](engine::World& w) { host = &w.CreateObject("host").AddComponent<Host>(); });
        h.Load("R");
    }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesWhenTheTimeIsDue) {
    host->StartRoutine(host->WaitThenMark(0.5f));
    EXPECT_EQ(host->marks, std::vector<std::string>{"start@0"});
    // At 60 frames a second 0.5 s is 30 frames: after 29 only the start mark is there, and one
    // more frame brings the second.
    h.Frames(29);
    EXPECT_EQ(host->marks.size(), 1u);
    h.Frames(1);
    EXPECT_EQ(host->marks.back(), "done@30");
    EXPECT_EQ(h.world().routines().runningCount(), 0);
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    host->StartRoutine(host->EveryFrame(3));
    host->StartRoutine(host->AtEnd());
    h.Frames(3);
    // Frame 1 resumes the ticker (step 5) before its end-of-frame routines (step 9).
    EXPECT_EQ(host->marks, (std::vector<std::string>{"tick@0", "tick@1", "end@1", "tick@2"}));
}

TEST_F(RoutineTest, AwaitedChildRunsToItsEndFirst) {
    host->StartRoutine(host->Parent());
    h.Seconds(0.5f);
    // The child's 0.1 s is 6 frames. The parent goes on in the same frame in which the child ends,
    // not one later.
    EXPECT_EQ(host->marks, (std::vector<std::string>{"child@0", "child-done@6", "parent-after@6"}));
}

// Children that end without waiting hand control back one after another, not one inside
// another: a long run of them in one frame must not grow the stack, with tail calls or without.
TEST_F(RoutineTest, ChildrenThatEndAtOnceDoNotPileUpOnTheStack) {
    constexpr int kChildren = 200000;
    host->StartRoutine(host->ManyQuickChildren(kChildren));
    EXPECT_EQ(host->marks, std::vector<std::string>{"all-quick@0"});
    h.Frames(2);
    EXPECT_EQ(host->quick, 2 * kChildren);
    EXPECT_EQ(host->marks.back(), "all-quick-again@1");
    EXPECT_EQ(h.world().routines().runningCount(), 0);
}

TEST_F(RoutineTest, StopOneStopAllAndSelfStop) {
    auto a = host->StartRoutine(host->WaitThenMark(0.1f));
    host->StartRoutine(host->EveryFrame(100));
    host->StopRoutine(a);
    h.Frames(10);
    // Without the stop, the 0.1 s wait would have ended in frame 6, well within the ten frames run
    // here.
    EXPECT_EQ(std::count(host->marks.begin(), host->marks.end(), "done@6"), 0);
    host->StopAllRoutines();
    auto ticks = host->marks.size();
    h.Frames(5);
    EXPECT_EQ(host->marks.size(), ticks);

    host->marks.clear();
    host->StartRoutine(host->StopsItself());
    h.Frames(3);
    EXPECT_EQ(host->marks.size(), 1u);
}

TEST_F(RoutineTest, DeactivationAndDestroyEndRoutines) {
    host->StartRoutine(host->EveryFrame(100));
    h.Frames(2);
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    // Counted after the object is active again, so a routine that came back to life would add
    // marks to it.
    auto n = host->marks.size();
    h.Frames(3);
    EXPECT_EQ(host->marks.size(), n);  // not resumed by reactivation

    // A hidden object cannot start one either.
    host->gameObject().SetActive(false);
    EXPECT_EQ(host->StartRoutine(host->EveryFrame(5)), 0u);
    host->gameObject().SetActive(true);

    host->StartRoutine(host->EveryFrame(100));
    h.world().Destroy(host->gameObject());
    h.Frames(3);
    EXPECT_EQ(h.world().routines().runningCount(), 0);
}

TEST_F(RoutineTest, InvokeByNameWithCancel) {
    int a = 0, b = 0;
    host->Invoke("A", 0.25f, [&] { ++a; });
    host->Invoke("B", 0.25f, [&] { ++b; });
    EXPECT_TRUE(host->IsInvoking("A"));
    host->CancelInvoke("B");
    // 0.25 s is 15 frames, so the call is still pending after 14 and runs in the next one.
    h.Frames(14);
    EXPECT_EQ(a, 0);
    h.Frames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    host->Invoke("A", 0.1f, [&] { ++a; });
    // Without a name it cancels what is pending on the component, here the second A.
    host->CancelInvoke();
    h.Seconds(1);
    EXPECT_EQ(a, 1);
}

TEST_F(RoutineTest, InvokeOfADestroyedComponentNeverRuns) {
    int calls = 0;
    host->Invoke("Later", 0.1f, [&] { ++calls; });
    h.world().Destroy(host->gameObject());
    h.Seconds(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
