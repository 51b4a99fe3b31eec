#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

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

        // The screen centre is the camera's own x/y; the top edge is orthographicSize above.
        glm::vec3 centre = cam.ScreenToWorldPoint(glm::vec2(c.screen) * 0.5f);
        EXPECT_NEAR(centre.x, c.at.x, 1e-4f);
        EXPECT_NEAR(centre.y, c.at.y, 1e-4f);
        EXPECT_NEAR(cam.ScreenToWorldPoint({0, 0}).y, c.at.y + c.size, 1e-4f);

        for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(17, 300), glm::vec2(c.screen) - 1.0f}) {
            glm::vec2 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
        }
        engine::Ray ray = cam.ScreenPointToRay({10, 20});
        glm::vec3 hit = cam.ScreenToWorldPoint({10, 20});
        EXPECT_NEAR(ray.origin.x, hit.x, 1e-4f);
        EXPECT_NEAR(ray.origin.z, c.at.z, 1e-4f);
        EXPECT_GT(ray.direction.z, 0.0f);
        EXPECT_EQ(w.mainCamera(), &cam);
    }
}

}  // namespace
