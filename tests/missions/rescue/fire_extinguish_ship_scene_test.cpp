#include "missions/rescue/fire_extinguish_ship_scene.h"

#include <string>

#include <gtest/gtest.h>

#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "engine/box_collider_2d.h"
#include "engine/particle_system.h"
#include "missions/fire/indoor_scene_manager.h"
#include "tests/menus/menu_test_support.h"

namespace {

using menu_test::Object;

// A fire as the sea scene builds one: flames on the object, smoke its first child, and a
// "Fire" box under it.
engine::GameObject& BurningAt(engine::World& w, const std::string& name, float x) {
    auto& fire = w.CreateObject(name);
    fire.transform().SetPosition({x, 0, 0});
    auto& smoke = w.CreateObject(name + "Smoke", &fire);
    AddEffect(smoke, Effect::Smoke).startColor = {0, 0, 0, 1};
    AddEffect(fire, Effect::Fire);
    auto& box = w.CreateObject(name + "Box", &fire);
    box.SetTag(FireExtinguishShipScene::kFireTag);
    auto& collider = box.AddComponent<engine::BoxCollider2D>();
    collider.size = {1, 1};
    collider.isTrigger = true;
    return fire;
}

// Two fires side by side under one wide spray, at sea or in a room on fire.
void TwoFires(engine::World& w, bool inARoom) {
    auto& a = BurningAt(w, "FireA", -1.0f);
    auto& b = BurningAt(w, "FireB", 1.0f);
    if (inARoom) {
        auto& room = w.CreateObject("IndoorSceneManager").AddComponent<IndoorSceneManager>();
        room.Fire = {a, b};
        room.MaxLevelCount = 2;
    }
    auto& spray = w.CreateObject("Spray");
    auto& box = spray.AddComponent<engine::BoxCollider2D>();
    box.size = {4, 2};
    box.isTrigger = true;
    spray.AddComponent<FireExtinguishShipScene>();
}

float FlameAlpha(harness::Harness& h, const char* fire) {
    return Object(h, fire).GetComponent<engine::ParticleSystem>()->startColor.a;
}

struct Place {
    const char* name;
    bool inARoom;
};

class SprayOnFires : public ::testing::TestWithParam<Place> {};

TEST_P(SprayOnFires, FlamesAndSmokeFadeUntilFaintThenEachFireIsOutAndCounted) {
    menu_test::ResetGameStatics();
    harness::Harness h;
    menu_test::RegisterStage(h, "SprayTest", [](engine::World& w) { TwoFires(w, GetParam().inARoom); });
    ASSERT_TRUE(h.Load("SprayTest"));
    h.Frames(1);
    int single = 0, all = 0;
    EventManager::Instance->OnSingleFireExtinguish.AddListener([&single] { ++single; });
    EventManager::Instance->OnFireExtinguish.AddListener([&all] { ++all; });

    // Two seconds: a hundred steps of 0.002 off, far from faint.
    h.Seconds(2.0f);
    EXPECT_NEAR(FlameAlpha(h, "FireA"), 0.8f, 0.01f);
    EXPECT_TRUE(Object(h, "FireA").activeSelf());
    EXPECT_EQ(single, 0);

    // From full to 0.3 takes 350 steps.
    ASSERT_TRUE(h.Until([&] { return !Object(h, "FireA").activeSelf() && !Object(h, "FireB").activeSelf(); }, 6.0f));
    EXPECT_EQ(single, 2);
    // In a room the last fire out ends the room's fight and puts the spray away; at sea the
    // spray stays in the child's hands.
    EXPECT_EQ(all, GetParam().inARoom ? 1 : 0);
    EXPECT_EQ(Object(h, "Spray").activeSelf(), !GetParam().inARoom);
    h.Seconds(1.0f);
    EXPECT_EQ(single, 2);
}

INSTANTIATE_TEST_SUITE_P(Places, SprayOnFires, ::testing::Values(Place{"AtSea", false}, Place{"InARoom", true}),
                         [](const auto& place) { return std::string(place.param.name); });

}  // namespace
