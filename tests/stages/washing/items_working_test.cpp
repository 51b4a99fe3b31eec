/*
 * Checks how a washing tool changes the dirt it rests on, and when a piece and then the whole job
 * count as done. Build makes a scene with one kind of dirt, the tool under test and a second tool.
 * A test moves the tool onto a piece and runs physics steps until a condition holds, then reads
 * the piece's alpha, the tool's count and the number of completion events. Paint, dust and wax
 * each end differently, so each has its own test.
 */
#include "stages/washing/items_working.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/event_manager.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "engine/world.h"
#include "stages/washing/item.h"
#include "stages/washing/washing_scene_manager.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;

// A tool and a few pieces of one kind of dirt, far apart; the test puts the tool on a piece
// and lets physics steps pass, as a finger resting there would.
class Rubbing : public ::testing::Test {
protected:
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }

    void Build(MyTool tool, const char* tag, int count, float alpha) {
        // The arguments are captured by value because the builder runs later, inside Load. It
        // appends to pieces without clearing it, so Build is meant to be called once per test.
        h.world().scenes().Register("Rubbing", [=, this](engine::World& w) {
            w.CreateObject("Main Camera").AddComponent<engine::Camera>();
            w.CreateObject("EventManager").AddComponent<EventManager>();
            manager = &w.CreateObject("Bay").AddComponent<WashingSceneManager>();
            // All three totals get the same number, so the one scene serves whichever kind of dirt
            // is asked for.
            manager->PaintCount = manager->DustCount = manager->WaxCount = count;
            tools[0] = Tool(w, "Tool", tool);
            tools[1] = Tool(w, "Other", MyTool::Leaf);
            for (int i = 0; i < count; ++i) {
                GameObject& piece = w.CreateObject(std::string(tag) + std::to_string(i));
                piece.SetTag(tag);
                // Pieces stand at x = 10, 20 and so on, and the tools wait at y = -50, so nothing
                // overlaps until a test moves a tool.
                piece.transform().SetPosition({10.0f * static_cast<float>(i + 1), 0, 0});
                piece.AddComponent<engine::SpriteRenderer>().color = {1, 1, 1, alpha};
                piece.AddComponent<engine::BoxCollider2D>().isTrigger = true;
                // The record starts from the same alpha as the sprite; the two can part later, as
                // the paint test shows.
                piece.AddComponent<Item>(alpha);
                pieces.push_back(&piece);
            }
        });
        ASSERT_TRUE(h.Load("Rubbing"));
        EventManager::Instance->OnItemWorkingCompleted.AddListener([this] { ++completions; });
    }
    static ItemsWorking* Tool(engine::World& w, const char* name, MyTool kind) {
        GameObject& tool = w.CreateObject(name);
        tool.transform().SetPosition({0, -50, 0});
        tool.AddComponent<engine::BoxCollider2D>().isTrigger = true;
        return &tool.AddComponent<ItemsWorking>(kind);
    }

    void RestOn(int piece) {
        tools[0]->transform().SetPosition(pieces[static_cast<std::size_t>(piece)]->transform().position());
    }
    void Lift() { tools[0]->transform().SetPosition({0, -50, 0}); }
    float Shown(int piece) const {
        return pieces[static_cast<std::size_t>(piece)]->GetComponent<engine::SpriteRenderer>()->color.a;
    }
    Item& Record(int piece) const { return *pieces[static_cast<std::size_t>(piece)]->GetComponent<Item>(); }
    // One physics step at a time, checking `each` after every one, until `done` holds.
    bool Steps(
        const std::function<bool()>& done, const std::function<void()>& each = [] {}, int most = 400) {
        // The condition is checked after each step, so at least one step runs even if it already
        // held. The per-step check also covers the final step, and false means the limit ran out.
        for (int i = 0; i < most; ++i) {
            h.world().Step(engine::Time::kFixedDeltaTime);
            each();
            if (done()) return true;
        }
        return false;
    }

    harness::Harness h;
    WashingSceneManager* manager = nullptr;
    ItemsWorking* tools[2] = {};
    std::vector<GameObject*> pieces;
    int completions = 0;
};

TEST_F(Rubbing, PaintVanishesBelowAFifthAndCountsOnTheStepAfter) {
    Build(MyTool::Paint, "Paint", 2, 1.0f);
    RestOn(0);
    // The count must still be 0 on the very step that hides the paint, which shows that counting
    // comes later.
    ASSERT_TRUE(Steps([&] { return Shown(0) == 0.0f; }, [&] { EXPECT_EQ(tools[0]->levelcompletecount, 0); }));
    // The record keeps its last alpha while the sprite shows 0. The final step began no lower than
    // kGoneAlpha and took off one kPaintStep, which gives this lower bound; 1e-4 allows for
    // rounding.
    EXPECT_GE(Record(0).Alpha, ItemsWorking::kGoneAlpha - ItemsWorking::kPaintStep - 1e-4f);
    EXPECT_TRUE(pieces[0]->activeSelf());
    ASSERT_TRUE(Steps([&] { return tools[0]->levelcompletecount == 1; }, [] {}, 2));
    EXPECT_FALSE(pieces[0]->activeSelf());
    EXPECT_EQ(completions, 0);

    RestOn(1);
    // The second of two pieces finishes the job, and the tool's count goes back to 0 instead of
    // staying at 2.
    ASSERT_TRUE(Steps([&] { return completions == 1; }));
    EXPECT_EQ(tools[0]->levelcompletecount, 0);
}

TEST_F(Rubbing, MudCountsWhenWashedToSixTenthsAndStaysThere) {
    Build(MyTool::Dust, "Dust", 2, 1.0f);
    RestOn(0);
    ASSERT_TRUE(Steps([&] { return tools[0]->levelcompletecount == 1; }));
    EXPECT_LE(Shown(0), ItemsWorking::kWashedAlpha);
    // Together with the check above, this says fading stopped on the first step that reached
    // kWashedAlpha, at most one kDustStep below it.
    EXPECT_GT(Shown(0), ItemsWorking::kWashedAlpha - ItemsWorking::kDustStep - 1e-4f);
    // Resting on it longer neither fades it further nor counts it again.
    const float washed = Shown(0);
    // A condition that never holds makes this run exactly 30 steps, so the result is ignored.
    Steps([] { return false; }, [] {}, 30);
    EXPECT_EQ(Shown(0), washed);
    EXPECT_EQ(tools[0]->levelcompletecount, 1);
    EXPECT_TRUE(pieces[0]->activeSelf());
}

TEST_F(Rubbing, WaxIsLaidPastFullOnceAndAFinishedJobResetsEveryTool) {
    Build(MyTool::Wax, "Wax", 2, 0.3f);
    // A count other than zero on the idle tool makes its reset at the end visible.
    tools[1]->levelcompletecount = 3;
    RestOn(0);
    ASSERT_TRUE(Steps([&] { return tools[0]->levelcompletecount == 1; }));
    EXPECT_GT(Shown(0), 1.0f);
    EXPECT_TRUE(Record(0).isDetected);
    // Twenty more steps on a finished piece must not count it a second time.
    Steps([] { return false; }, [] {}, 20);
    EXPECT_EQ(tools[0]->levelcompletecount, 1);
    Lift();
    RestOn(1);
    ASSERT_TRUE(Steps([&] { return completions == 1; }));
    EXPECT_EQ(tools[0]->levelcompletecount, 0);
    EXPECT_EQ(tools[1]->levelcompletecount, 0);
    EXPECT_TRUE(h.Logged("Soap Items: 3"));
}

}  // namespace
