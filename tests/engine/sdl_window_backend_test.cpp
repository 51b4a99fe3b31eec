/*
 * Checks the SDL window backend with no display to reach and with the dummy video driver asked for
 * by name. SDL chooses its driver from the environment, so each test arranges those variables
 * before calling Create. The second test hands the backend to a Renderer inside a World, steps
 * once and reads the picture back from a saved PNG.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "tests/support/env_guard.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/sdl_window_backend.h"
#include "engine/world.h"

namespace {

using harness::EnvGuard;

TEST(SdlWindowBackend, WithoutADisplayFailsWithAReason) {
    // Nothing to connect to: SDL would fall back to its invisible drivers, which must not
    // pass for a display.
    EnvGuard driver("SDL_VIDEODRIVER"), display("DISPLAY"), wayland("WAYLAND_DISPLAY"), runtime("XDG_RUNTIME_DIR");
    std::string reason;
    EXPECT_FALSE(engine::SdlWindowBackend::DisplayAvailable(&reason));
    EXPECT_NE(reason.find("no display"), std::string::npos) << reason;
    std::string error;
    EXPECT_EQ(engine::SdlWindowBackend::Create({}, &error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    // A refused Create must not leave SDL's video subsystem running.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(SdlWindowBackend, AskedForDummyDriverOpensAWindowThatRendersAndScreenshots) {
    EnvGuard driver("SDL_VIDEODRIVER", "dummy");
    std::string error;
    auto backend = engine::SdlWindowBackend::Create({}, &error);
    ASSERT_NE(backend, nullptr) << error;
    // Checked here because the backend is moved into the Renderer below and this pointer is then
    // null.
    EXPECT_EQ(backend->outputSize(), glm::ivec2(1280, 720));
    EXPECT_FALSE(backend->keepsPresentedFrame());

    engine::World world;
    world.log().SetEcho(false);
    world.SetRenderer(std::make_unique<engine::Renderer>(world, std::move(backend)));
    world.CreateObject("cam").AddComponent<engine::Camera>().backgroundColor = engine::Color::Hex(0x336699);
    world.Step(1.0f / 60);

    // Drawn again for the read-back, since a window's frame is gone after present.
    std::string file =
        (std::filesystem::temp_directory_path() / ("rc-window-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(world.renderer()->SaveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    // Removed before the checks that follow, so a failing one leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1280);
    Uint8 r = 0, g = 0, b = 0;
    Uint32 pixel = 0;
    // Reads the pixel at (10, 10). Rows are pitch bytes apart, which can be more than width times
    // pixel size, and only BytesPerPixel bytes are copied, since the image may load with fewer
    // than four.
    SDL_memcpy(&pixel, static_cast<Uint8*>(shot->pixels) + 10 * shot->pitch + 10 * shot->format->BytesPerPixel,
               shot->format->BytesPerPixel);
    SDL_GetRGB(pixel, shot->format, &r, &g, &b);
    EXPECT_EQ(glm::ivec3(r, g, b), glm::ivec3(0x33, 0x66, 0x99));
    SDL_FreeSurface(shot);
}

}  // namespace
