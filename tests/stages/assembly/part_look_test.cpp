#include <string>

#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "engine/image.h"
#include "engine/sprite_renderer.h"
#include "stages/assembly/part_look.h"
#include "tests/support/assembly_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace {

float OutlineAlpha(harness::AssemblyChild& child, const std::string& part) {
    return child.Object(part).GetComponent<PartLook>()->Missing->GetComponent<engine::SpriteRenderer>()->color.a;
}

// While a part is carried its own place shows the half-transparent, pulsing ghost of the part
// and nothing else there moves: the other empty places wait dim and still.
TEST(PartLook, ThePlaceOfTheCarriedPartIsTheOnlyOneThatMoves) {
    harness::ResetGameStatics();
    harness::Harness h;
    ASSERT_TRUE(h.Load(SceneNames::Truck1Assembling));
    harness::AssemblyChild child(h);
    child.WaitForTheScene();

    child.PickAndCarry("Glasses", {640, 300});
    auto& ghost = *child.Object("Glasses").GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(ghost.sprite, child.Icon("Glasses").GetComponent<engine::Image>()->sprite);
    EXPECT_FLOAT_EQ(ghost.color.a, 0.5f);
    EXPECT_FALSE(child.Object("Glasses").GetComponent<PartLook>()->Missing->activeSelf());
    const float size = child.Object("Glasses").transform().localScale().x;
    const float light = OutlineAlpha(child, "Light");
    h.Seconds(0.25f);
    EXPECT_NE(child.Object("Glasses").transform().localScale().x, size);  // the ghost pulses
    EXPECT_FLOAT_EQ(OutlineAlpha(child, "Light"), light);  // the others rest
    EXPECT_LT(light, 0.2f);

    // Let go anywhere: every empty place breathes again, the glasses' own outline included.
    h.Release();
    h.Frames(2);
    EXPECT_TRUE(child.Object("Glasses").GetComponent<PartLook>()->Missing->activeSelf());
    const float before = OutlineAlpha(child, "Light");
    h.Seconds(0.3f);
    EXPECT_NE(OutlineAlpha(child, "Light"), before);
    harness::ResetGameStatics();
}

}  // namespace
