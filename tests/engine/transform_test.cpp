/*
 * Checks how a transform turns local position, angles and scale into world values through its
 * parent, and how world values set on it are turned back into local ones. It also covers moving a
 * transform to another parent, refusing a loop of parents, finding children by path and reordering
 * siblings. Each test that needs objects builds its own World and runs no frames, so the results
 * have to be right as soon as a setter returns.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/world.h"

namespace {

using engine::World;

void ExpectNearPosition(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldPositionComposesParentMoveRotateScale) {
    World w;
    auto& parent = w.CreateObject("p");
    auto& child = w.CreateObject("c", &parent);
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    child.transform().SetLocalPosition({1, 0, 0});
    // 1 unit right, scaled by 2, turned a quarter to the left: 2 units up from the parent.
    ExpectNearPosition(child.transform().position(), {10, 2, 0});
    // The way back: (10, -4) less the parent's (10, 0) is (0, -4), turned back a quarter it is
    // (-4, 0), and divided by the scale of 2 it is (-2, 0).
    child.transform().SetPosition({10, -4, 0});
    ExpectNearPosition(child.transform().localPosition(), {-2, 0, 0});
}

TEST(Transform, EulerNumbersAreKeptAsSet) {
    World w;
    auto& parent = w.CreateObject("p");
    auto& child = w.CreateObject("c", &parent);
    parent.transform().SetLocalEulerAngles({0, 0, 30});
    child.transform().SetLocalEulerAngles({0, 0, -360});
    // Only z turns above: world angles add up exactly instead of wrapping.
    EXPECT_FLOAT_EQ(child.transform().eulerAngles().z, -330.0f);
    // The parent's 30 is taken off, 720 - 30 = 690, and the result is not brought below 360.
    child.transform().SetEulerAngles({0, 0, 720});
    EXPECT_FLOAT_EQ(child.transform().localEulerAngles().z, 690.0f);
}

TEST(Transform, YHalfTurnMirrorsAndXHalfTurnFlips) {
    // With w at 0 these are directions, which a translation could not move.
    glm::vec4 right(1, 0, 0, 0), up(0, 1, 0, 0);
    auto mirrored = engine::Transform::RotationMatrix({0, 180, 0}) * right;
    auto flipped = engine::Transform::RotationMatrix({180, 0, 0}) * up;
    EXPECT_NEAR(mirrored.x, -1.0f, 1e-5f);
    EXPECT_NEAR(flipped.y, -1.0f, 1e-5f);
}

TEST(Transform, ReparentKeepsWorldPlaceUnlessAskedNot) {
    World w;
    auto& a = w.CreateObject("a");
    auto& b = w.CreateObject("b");
    auto& c = w.CreateObject("c");
    a.transform().SetLocalPosition({5, 5, 0});
    a.transform().SetLocalScale({2, 2, 2});
    a.transform().SetLocalEulerAngles({0, 0, 45});
    c.transform().SetLocalPosition({1, 2, 0});
    c.transform().SetLocalEulerAngles({0, 0, 10});
    // The world place is kept by default, so the local values must change: an angle of 10 under a
    // parent at 45 becomes -35, and a scale of 1 under 2 becomes 0.5.
    c.transform().SetParent(&a.transform());
    ExpectNearPosition(c.transform().position(), {1, 2, 0});
    EXPECT_NEAR(c.transform().eulerAngles().z, 10.0f, 1e-4f);
    ExpectNearPosition(c.transform().lossyScale(), {1, 1, 1});
    // With false the local values stay as they are. As b sits unmoved at the origin, world and
    // local position then agree.
    c.transform().SetParent(&b.transform(), false);
    ExpectNearPosition(c.transform().position(), c.transform().localPosition());
    EXPECT_EQ(a.transform().childCount(), 0);
}

TEST(Transform, ReparentRefusesCycles) {
    World w;
    auto& a = w.CreateObject("a");
    auto& b = w.CreateObject("b", &a);
    // b is already a child of a, so the call must leave both links as they were.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(Transform, FindWalksPathsAndSiblingOrderCanChange) {
    World w;
    auto& root = w.CreateObject("root");
    auto& x = w.CreateObject("x", &root);
    auto& y = w.CreateObject("y", &root);
    w.CreateObject("deep", &y);
    EXPECT_EQ(root.transform().Find("y/deep")->gameObject().name(), "deep");
    EXPECT_EQ(root.transform().Find("y/none"), nullptr);
    // Moving y to the front pushes x from index 0 to 1.
    y.transform().SetSiblingIndex(0);
    EXPECT_EQ(root.transform().GetChild(0), &y.transform());
    EXPECT_EQ(x.transform().GetSiblingIndex(), 1);
}

}  // namespace
