/*
 * Runs the scene event hub inside an engine world, with scene loads and raises as triggers and a
 * list of strings as the record. The fixture registers two scenes that each build their own hub,
 * and a test reaches the current one through the static Instance. Handlers append to the shared
 * list as they run, so comparing it checks both which ones ran and in what order. A test loads a
 * scene before it uses the hub, because the hub is created by that load.
 */
#include "core/event_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/world.h"

namespace {

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log().SetEcho(false);
        // Each scene carries one hub, as the real ones do.
        for (const char* name : {"A", "B"})
            world.scenes().Register(
                name, [](engine::World& w) { w.CreateObject("EventManager").AddComponent<EventManager>(); });
    }
    // Dereferences Instance as it is now, so a test calls this again after a load instead of
    // keeping the old reference.
    EventManager& Hub() { return *EventManager::Instance; }

    engine::World world;
    std::vector<std::string> calls;
};

TEST_F(EventManagerTest, OneHubPerSceneAndTheNewSceneTakesOver) {
    ASSERT_TRUE(world.LoadSceneNow("A"));
    EventManager* first = EventManager::Instance.get();
    ASSERT_NE(first, nullptr);

    // A second hub in a scene that is still loaded stays idle.
    world.CreateObject("Another hub").AddComponent<EventManager>();
    EXPECT_EQ(EventManager::Instance.get(), first);

    // Even a hub kept across the load gives way to the new scene's.
    world.DontDestroyOnLoad(first->gameObject());
    // The first hub outlives the load, so this handler would still be there to run if the raise
    // below reached the wrong hub.
    first->OnLevelCompleted.AddListener([this] { calls.push_back("old scene"); });
    ASSERT_TRUE(world.LoadSceneNow("B"));
    ASSERT_NE(EventManager::Instance.get(), first);
    Hub().OnLevelCompleted.AddListener([this] { calls.push_back("new scene"); });
    Hub().OnLevelCompleted.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"new scene"});
}

TEST_F(EventManagerTest, AfterASceneChangeOnlyNewRegistrationsRun) {
    ASSERT_TRUE(world.LoadSceneNow("A"));
    Hub().OnLoadingComplete.AddListener([this] { calls.push_back("A"); });
    ASSERT_TRUE(world.LoadSceneNow("B"));
    Hub().OnLoadingComplete.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Hub().OnLoadingComplete.ListenerCount(), 0u);
}

TEST_F(EventManagerTest, NestedRaisesRunAtOnceInsideTheOuterOne) {
    ASSERT_TRUE(world.LoadSceneNow("A"));
    EventManager& hub = Hub();
    // The first handler logs "part 16" and raises the other event, whose handler logs its line
    // before that Invoke returns; "part second" comes after both.
    hub.OnItemAssemble.AddListener([&](TruckAssembly part) {
        calls.push_back("part " + std::to_string(static_cast<int>(part)));
        hub.OnitemAssemble.Invoke({1.5f, -2.0f, 0.0f});
    });
    hub.OnItemAssemble.AddListener([&](TruckAssembly) { calls.push_back("part second"); });
    hub.OnitemAssemble.AddListener([&](glm::vec3 at) {
        calls.push_back("at " + std::to_string(at.x) + "," + std::to_string(at.y));
        // A handler added during a raise waits for the next raise.
        hub.OnItemAssemble.AddListener([&](TruckAssembly) { calls.push_back("late"); });
    });

    hub.OnItemAssemble.Invoke(TruckAssembly::MudGaurd);
    EXPECT_EQ(calls, (std::vector<std::string>{"part 16", "at 1.500000,-2.000000", "part second"}));
}

TEST_F(EventManagerTest, NoReplayAndDuplicatesRunTwice) {
    ASSERT_TRUE(world.LoadSceneNow("A"));
    EventManager& hub = Hub();
    // Raised before anyone listens. The list staying empty after the two registrations shows that
    // this value is not kept for later handlers.
    hub.OnSwitchWaterScene.Invoke(true);
    auto handler = [this](bool on) { calls.push_back(on ? "on" : "off"); };
    hub.OnSwitchWaterScene.AddListener(handler);
    hub.OnSwitchWaterScene.AddListener(handler);
    EXPECT_TRUE(calls.empty());
    hub.OnSwitchWaterScene.Invoke(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"off", "off"}));
    hub.OnReward.Invoke();  // no handlers: nothing happens
}

TEST_F(EventManagerTest, AHandlerOwnedByADestroyedObjectIsDropped) {
    ASSERT_TRUE(world.LoadSceneNow("A"));
    EventManager& hub = Hub();
    auto& listener = world.CreateObject("Washing item");
    hub.OnItemWorkingStart.AddListener(
        listener, [this](MyTool tool) { calls.push_back(std::to_string(static_cast<int>(tool))); });
    hub.OnItemWorkingStart.Invoke(MyTool::Brush);
    world.Destroy(listener);
    // The removal is checked after a full frame, so the test says nothing about a raise between
    // Destroy and Step.
    world.Step(1.0f / 60);
    hub.OnItemWorkingStart.Invoke(MyTool::Wax);
    EXPECT_EQ(calls, std::vector<std::string>{"6"});
    EXPECT_EQ(hub.OnItemWorkingStart.ListenerCount(), 0u);
}

}  // namespace
