/*
 * Drives the sandbox scene through simulated time and touches, then reads the results back from
 * component fields, transforms and the log. The fixture loads the scene afresh for each test, so
 * counters and positions begin at their starting values. Objects are looked up by name, and the
 * harness must advance frames before their state is checked.
 */
#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/silent_audio_backend.h"
#include "engine/world.h"
#include "scenes/sandbox/blinker.h"
#include "scenes/sandbox/sandbox_beeper.h"
#include "scenes/sandbox/trigger_counter.h"
#include "tests/support/harness.h"
#include "tests/support/monkey.h"

namespace {

struct SandboxTest : ::testing::Test {
    harness::Harness h;
    void SetUp() override { ASSERT_TRUE(h.Load(SceneNames::EngineSandbox)); }

    // Gives a UI element's centre in screen pixels, for taps and drags. A name that is not found
    // gives (-1, -1), while a found object must carry a RectTransform.
    glm::vec2 UiCentre(const std::string& name) {
        auto* o = h.world().Find(name);
        return o ? o->GetComponent<engine::RectTransform>()->screenCenter() : glm::vec2(-1);
    }
};

TEST_F(SandboxTest, TweensRoutinesAndZoomRunByThemselves) {
    auto* lane = h.world().Find("Lane0");
    // Measured after loading, so the check below sees only the distance travelled, wherever the
    // lane starts.
    const float startX = lane->transform().localPosition().x;
    auto* blinker = h.world().Find("BlinkCrate")->GetComponent<scenes::Blinker>();
    h.Seconds(1.25f);
    EXPECT_NEAR(lane->transform().localPosition().x - startX, 0.6f, 0.05f);  // linear lane halfway
    EXPECT_EQ(blinker->blinks, 2);
    EXPECT_GT(h.world().mainCamera()->orthographicSize, engine::Camera::kDefaultSize);
}

TEST_F(SandboxTest, DraggingTheBallIntoTheZoneCountsOneDrop) {
    auto* counter = h.world().Find("DropZone")->GetComponent<scenes::TriggerCounter>();
    // The false keeps the finger down at the end, so the zone's counts are read while the ball is
    // still held; Release comes later.
    h.Drag({h.ScreenOfObject("DragBall"), h.ScreenOfObject("DropZone")}, 0.5f, false);
    h.Frames(5);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->inside, 1);
    h.Release();
    h.Frames(2);
    // The ball stays where it was let go.
    EXPECT_NEAR(h.world().Find("DragBall")->transform().position().x,
                h.world().Find("DropZone")->transform().position().x, 0.05f);
    EXPECT_TRUE(h.Logged("sandbox: trigger entered (1)"));
}

TEST_F(SandboxTest, ButtonPlaysTheChimeAndTilesAnswerTaps) {
    h.Tap(UiCentre("BeepButton"));
    auto* beeper = h.world().Find("BeepButton")->GetComponent<scenes::SandboxBeeper>();
    EXPECT_EQ(beeper->plays, 1);
    // Must stop the test when null, since the next line dereferences it.
    ASSERT_NE(h.world().audio().silent(), nullptr);
    EXPECT_GE(h.world().audio().silent()->Count(engine::AudioCall::Kind::Play, "SandboxChime"), 1);
    h.Tap(UiCentre("Tile1"));
    EXPECT_TRUE(h.Logged("sandbox: tile 1"));
}

TEST_F(SandboxTest, SwipingTheTrayScrollsWithoutTapping) {
    auto* content = h.world().Find("TrayContent")->GetComponent<engine::RectTransform>();
    const float before = content->anchoredPosition.x;
    glm::vec2 start = UiCentre("Tile2");
    h.Drag({start, start - glm::vec2(300, 0)}, 0.3f);
    EXPECT_LT(content->anchoredPosition.x, before - 100);
    EXPECT_FALSE(h.Logged("sandbox: tile"));
}

TEST_F(SandboxTest, MonkeyFindsNoCrash) {
    harness::Monkey monkey(h, 7);
    auto counts = monkey.Run(60.0f);
    // Guards against an idle run passing: the three kinds of gesture together must exceed 20 in
    // the 60 seconds.
    EXPECT_GT(counts.taps + counts.drags + counts.holds, 20);
}

}  // namespace
