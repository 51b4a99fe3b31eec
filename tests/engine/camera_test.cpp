/*
 * Checks the mapping between screen pixels and world units for an orthographic camera, in both
 * directions and as rays. A second test checks how the visible area adapts to the shape of the
 * screen. Each case gets a fresh World, whose screen size is set before the camera is asked
 * anything.
 */
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

// One camera setup: the screen in pixels, the orthographic size and the camera's position.
struct CameraCase {
    glm::ivec2 screen;
    float size;
    glm::vec3 at;
};

TEST(Camera, ScreenAndWorldRoundTrip) {
    const CameraCase cases[] = {
        {{1280, 720}, 5.0f, {0, 0, -10}},
        {{1920, 1080}, 5.0f, {3, -2, -10}},
        {{800, 1280}, 7.5f, {-4, 1, -10}},  // a tall phone
    };
    for (const auto& c : cases) {
        engine::World w;
        w.SetScreenSize(c.screen);
        auto& go = w.CreateObject("cam");
        go.transform().SetLocalPosition(c.at);
        auto& cam = go.AddComponent<engine::Camera>();
        cam.orthographicSize = c.size;

        // The screen centre is the camera's own x/y; the top edge is half the view height above.
        glm::vec3 centre = cam.ScreenToWorldPoint(glm::vec2(c.screen) * 0.5f);
        EXPECT_NEAR(centre.x, c.at.x, 1e-4f);
        EXPECT_NEAR(centre.y, c.at.y, 1e-4f);
        // Pixel y counts down from the top while world y goes up, so pixel 0 lies above the
        // camera. halfHeight is used instead of the size because a tall screen may show more than
        // the size asks for.
        EXPECT_NEAR(cam.ScreenToWorldPoint({0, 0}).y, c.at.y + cam.halfHeight(), 1e-4f);

        // A corner, an inner point and the last pixel; the tolerance is a hundredth of a pixel.
        for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(17, 300), glm::vec2(c.screen) - 1.0f}) {
            glm::vec2 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
        }
        engine::Ray ray = cam.ScreenPointToRay({10, 20});
        glm::vec3 hit = cam.ScreenToWorldPoint({10, 20});
        // The ray starts at the camera's own depth, straight behind the point that the same pixel
        // maps to, and runs towards positive z.
        EXPECT_NEAR(ray.origin.x, hit.x, 1e-4f);
        EXPECT_NEAR(ray.origin.z, c.at.z, 1e-4f);
        EXPECT_GT(ray.direction.z, 0.0f);
        // The one camera in a world becomes the main camera without being registered.
        EXPECT_EQ(w.mainCamera(), &cam);
    }
}

TEST(Camera, TheDesignWidthFitsOnEveryScreenShape) {
    struct Shape {
        glm::ivec2 screen;
        glm::vec2 view;  // world units seen at orthographicSize 5
    };
    // 10 is the full view height at size 5, the default the cameras below are left with.
    const float designWidth = 10.0f * engine::Camera::kDesignAspect;
    // The first row makes the design shape 16:9, about 17.78 units wide. 2520x1080 then shows 10 *
    // 2.333 = 23.33 across, while 1024x768 keeps 17.78 across and grows to 13.33 high.
    const Shape shapes[] = {
        {{1280, 720}, {designWidth, 10}},
        {{2520, 1080}, {10 * 2520.0f / 1080, 10}},  // wider: more at the sides
        {{1024, 768}, {designWidth, designWidth * 0.75f}},
        {{720, 720}, {designWidth, designWidth}},  // narrower: more above and below
    };
    for (const auto& s : shapes) {
        engine::World w;
        w.SetScreenSize(s.screen);
        auto& cam = w.CreateObject("cam").AddComponent<engine::Camera>();
        EXPECT_NEAR(cam.viewSize().x, s.view.x, 1e-3f) << s.screen.x << "x" << s.screen.y;
        EXPECT_NEAR(cam.viewSize().y, s.view.y, 1e-3f) << s.screen.x << "x" << s.screen.y;
        // The camera sits at the origin, so the top-left pixel is half a view to the left and half
        // a view up.
        EXPECT_NEAR(cam.ScreenToWorldPoint({0, 0}).x, -s.view.x / 2, 1e-3f);
        EXPECT_NEAR(cam.ScreenToWorldPoint({0, 0}).y, s.view.y / 2, 1e-3f);
        // Zero switches the width fitting off, and the height returns to twice the size on each
        // shape.
        cam.designAspect = 0.0f;
        EXPECT_NEAR(cam.viewSize().y, 10.0f, 1e-3f) << "without a design shape the height fits";
    }
}

}  // namespace
