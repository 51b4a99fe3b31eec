/*
 * Simulates a rope between two anchors in a bare world without a renderer and checks its shape and
 * its drawing. The fixture sets the anchor objects 4 units apart; a test steps the world in fixed
 * frames to let the rope settle, then reads its points. The drawing test calls Draw by hand on a
 * small pixel canvas.
 */
#include "engine/rope.h"

#include <gtest/gtest.h>

#include "tests/support/pixel_canvas.h"

#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render_context.h"
#include "engine/world.h"
#include "tests/support/frame_step.h"

namespace {

using engine::Rope;

using harness::kFrame;

class RopeTest : public ::testing::Test {
protected:
    RopeTest()
        : truck(world.CreateObject("Truck")),
          nozzle(world.CreateObject("Nozzle")),
          rope(world.CreateObject("Hose").AddComponent<Rope>()) {
        truck.transform().SetPosition({-2.0f, 0.0f, 0.0f});
        nozzle.transform().SetPosition({2.0f, 0.0f, 0.0f});
        rope.SetAnchors(truck.transform(), nozzle.transform());
    }
    void Seconds(float s) {
        for (float t = 0; t < s; t += kFrame) world.Step(kFrame);
    }
    // Returns the largest deviation from the rest length as a fraction of it, so a segment that is
    // too short counts as much as one that is too long; 0.05 means 5 percent.
    float LongestStretch() const {
        float worst = 0.0f;
        const auto& p = rope.points();
        for (std::size_t i = 0; i + 1 < p.size(); ++i)
            worst =
                std::max(worst, std::abs(glm::distance(p[i], p[i + 1]) - rope.segmentLength()) / rope.segmentLength());
        return worst;
    }

    engine::World world;
    engine::GameObject& truck;
    engine::GameObject& nozzle;
    Rope& rope;
};

TEST_F(RopeTest, HangsBetweenItsAnchorsAtItsRestLength) {
    ASSERT_EQ(rope.points().size(), 16u);
    // 16 points make 15 segments, which together are as long as the distance of 4 between the
    // anchors times the slack.
    EXPECT_NEAR(rope.segmentLength() * 15.0f, 4.0f * rope.slack, 1e-4f);
    Seconds(3.0f);
    EXPECT_EQ(rope.points().front(), truck.transform().position());
    EXPECT_EQ(rope.points().back(), nozzle.transform().position());
    EXPECT_LT(LongestStretch(), 0.05f);
    EXPECT_LT(rope.points()[8].y, -0.8f);  // slack rope sags under gravity
}

TEST_F(RopeTest, EndsFollowMovingAnchorsAndADestroyedOneStaysPut) {
    Seconds(1.0f);
    nozzle.transform().SetPosition({1.0f, 1.5f, 0.0f});
    world.Step(kFrame);
    EXPECT_EQ(rope.points().back(), glm::vec3(1.0f, 1.5f, 0.0f));
    Seconds(2.0f);
    EXPECT_LT(LongestStretch(), 0.05f);

    world.Destroy(nozzle);
    Seconds(0.5f);
    EXPECT_EQ(rope.points().back(), glm::vec3(1.0f, 1.5f, 0.0f));

    rope.SetAnchors(glm::vec3(0.0f), glm::vec3(0.0f, -3.0f, 0.0f));
    Seconds(0.5f);
    EXPECT_EQ(rope.points().front(), glm::vec3(0.0f));
    EXPECT_EQ(rope.points().back(), glm::vec3(0.0f, -3.0f, 0.0f));
}

using Canvas = harness::PixelCanvas;

TEST_F(RopeTest, DrawsAThickLineOnlyWhileShown) {
    world.SetScreenSize({Canvas::kSize, Canvas::kSize});
    auto& cam = world.CreateObject("Camera").AddComponent<engine::Camera>();
    cam.designAspect = 0.0f;  // a square target that fits the height keeps the pixel sums plain
    rope.gravity = glm::vec3(0.0f);
    rope.slack = 1.0f;
    rope.SetAnchors(glm::vec3(-4.0f, 1.0f, 0.0f), glm::vec3(4.0f, 1.0f, 0.0f));
    rope.color = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    rope.width = 0.5f;  // 3.2 px at 6.4 px per unit
    Seconds(0.2f);

    engine::RenderContext ctx;
    ctx.camera = &cam;
    ctx.world = &world;
    // Each call draws on a fresh canvas, so a line from an earlier call cannot be mistaken for a
    // new one. The line covers about rows 24 to 27: row 26 is in it, row 20 above it.
    auto drawn = [&](auto&& hide) {
        Canvas canvas;
        ctx.sdl = canvas.sdl;
        hide();
        rope.Draw(ctx);
        // World y = 1 is 6.4 px above the centre row.
        return canvas.At(32, 26).g == 255 && canvas.At(32, 20).g == 0;
    };
    EXPECT_TRUE(drawn([] {}));
    EXPECT_FALSE(drawn([&] { rope.SetEnabled(false); }));
    // Enabled again first, so that only the inactive object can be what hides the rope below.
    rope.SetEnabled(true);
    EXPECT_FALSE(drawn([&] { rope.gameObject().SetActive(false); }));

    // With neither camera, world nor SDL renderer set, Draw has to return without using them.
    engine::RenderContext empty;
    rope.Draw(empty);
}

}  // namespace
