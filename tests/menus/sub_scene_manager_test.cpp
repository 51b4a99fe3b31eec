/*
 * Checks that SubSceneManager counts OnSingleFireExtinguish events and reacts once, when the count
 * reaches LevelCompleteCount. At that point the door appears, and the fire spots and progress bar
 * are hidden. Later events still raise the count but change nothing else, and a reload starts from
 * zero.
 */
#include "core/scene_names.h"
#include "menus/sub_scene_manager.h"

#include <gtest/gtest.h>

#include "tests/menus/menu_test_support.h"

namespace {

using menu_test::Object;

// Builds the door visible; hiding it at the start is the manager's work.
void StreetFire(engine::World& w) {
    auto& door = w.CreateObject("IndoorDoor").AddComponent<ClickItem>(ClickItem::Buttons::indoorScene);
    auto& spotA = w.CreateObject("FireSpotA");
    auto& spotB = w.CreateObject("FireSpotB");
    auto& bar = w.CreateObject("FireProgressBar");
    auto& manager = w.CreateObject("SubSceneManager").AddComponent<SubSceneManager>();
    manager.LevelCompleteCount = 3;
    manager.IndoorButto = door;
    manager.Trigger = {spotA, spotB};
    manager.FireProgressBar = bar;
}

TEST(SubSceneManager, TheThirdFireOutOpensTheDoorOnce) {
    menu_test::ResetGameStatics();
    harness::Harness h;
    menu_test::RegisterStage(h, SceneNames::Level3, StreetFire);
    ASSERT_TRUE(h.Load(SceneNames::Level3));
    h.Frames(1);
    auto& door = Object(h, "IndoorDoor");
    EXPECT_FALSE(door.activeSelf());

    // Each raise gets a frame of its own before the checks.
    auto fireOut = [&] {
        EventManager::Instance->OnSingleFireExtinguish.Invoke();
        h.Frames(1);
    };
    fireOut();
    fireOut();
    EXPECT_FALSE(door.activeSelf());
    EXPECT_TRUE(Object(h, "FireSpotA").activeSelf());
    EXPECT_FALSE(h.Logged("Show Indoor Scene Pointer"));

    fireOut();
    EXPECT_TRUE(door.activeSelf());
    EXPECT_FALSE(Object(h, "FireSpotA").activeSelf());
    EXPECT_FALSE(Object(h, "FireSpotB").activeSelf());
    EXPECT_FALSE(Object(h, "FireProgressBar").activeSelf());

    // Past the count nothing more happens, even to what the scene showed again.
    Object(h, "FireSpotA").SetActive(true);
    fireOut();
    fireOut();
    EXPECT_EQ(h.world().log().Count("Show Indoor Scene Pointer"), 1);
    EXPECT_TRUE(Object(h, "FireSpotA").activeSelf());
    // The count runs on past the goal: three fires and two more make 5.
    EXPECT_EQ(Object(h, "SubSceneManager").GetComponent<SubSceneManager>()->tempcount, 5);

    // A fresh load of the scene counts from zero again.
    ASSERT_TRUE(h.Load(SceneNames::Level3));
    h.Frames(1);
    EXPECT_EQ(Object(h, "SubSceneManager").GetComponent<SubSceneManager>()->tempcount, 0);
    EXPECT_FALSE(Object(h, "IndoorDoor").activeSelf());
    // There is no fixture here, so the test resets the statics itself at both ends.
    menu_test::ResetGameStatics();
}

}  // namespace
