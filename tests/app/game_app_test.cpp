#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "app/frame_stats_overlay.h"
#include "core/scene_names.h"
#include "tests/support/env_guard.h"
#include "engine/renderer.h"
#include "tests/support/game_statics.h"
#include "core/soundbtn.h"
#include "engine/audio.h"
#include "engine/event_system.h"
#include "engine/world.h"

namespace {

struct GameAppTest : ::testing::Test {
    std::ostringstream out, err;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rc-app-" + std::to_string(::getpid()));
    // The sprite disk cache goes to the test's folder, not the user's.
    harness::EnvGuard cacheHome{"XDG_CACHE_HOME", (dir / "cache").c_str()};
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        harness::ResetGameStatics();
    }
    app::Options Headless() {
        app::Options o;
        o.headless = true;
        o.dataDir = dir.string();
        return o;
    }
};

TEST_F(GameAppTest, HeadlessRunWritesTheScreenshot) {
    auto o = Headless();
    o.scene = SceneNames::EngineSandbox;
    o.frames = 3;
    o.screenshot = (dir / "shot.png").string();
    app::GameApp game(o, out, err);
    EXPECT_EQ(game.Run(), 0) << err.str();
    EXPECT_GT(std::filesystem::file_size(*o.screenshot), 1000u);
    EXPECT_EQ(game.world().time().frameCount, 3);
}

// A target that cannot take a PNG (a FIFO, a directory) fails the run with a message at
// once, for the screenshot and for the gallery; nothing waits on a FIFO.
TEST_F(GameAppTest, APictureThatCannotBeWrittenFailsTheRunWithAMessage) {
    const std::filesystem::path fifo = dir / "fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder.png");
    for (const auto& target : {fifo, dir / "folder.png"}) {
        for (bool gallery : {false, true}) {
            SCOPED_TRACE(target.string() + (gallery ? " gallery" : " screenshot"));
            auto o = Headless();
            o.scene = SceneNames::EngineSandbox;
            o.frames = 2;
            (gallery ? o.gallery : o.screenshot) = target.string();
            err.str("");
            app::GameApp game(o, out, err);
            game.world().log().SetEcho(false);
            EXPECT_EQ(game.Run(), 1);
            EXPECT_NE(err.str().find("could not be written"), std::string::npos) << err.str();
            EXPECT_TRUE(game.world().log().Contains("not a regular file"));
        }
    }
}

TEST_F(GameAppTest, HeadlessRunDrawsOnlyTheFramesItCaptures) {
    struct Case {
        bool screenshot, everyFrame;
        int drawn;
    };
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 5}, Case{true, true, 5}}) {
        auto o = Headless();
        o.scene = "EngineSandbox";
        o.frames = 5;
        o.drawEveryFrame = c.everyFrame;
        if (c.screenshot) o.screenshot = (dir / "shot.png").string();
        app::GameApp game(o, out, err);
        ASSERT_EQ(game.Run(), 0) << err.str();
        ASSERT_NE(game.world().renderer(), nullptr);
        EXPECT_EQ(game.world().renderer()->framesDrawn(), c.drawn) << c.screenshot << c.everyFrame;
    }
}

TEST_F(GameAppTest, SizeSetsTheHeadlessPicture) {
    auto o = Headless();
    o.scene = "EngineSandbox";
    o.frames = 2;
    o.size = {720, 720};
    app::GameApp game(o, out, err);
    EXPECT_EQ(game.Run(), 0) << err.str();
    EXPECT_EQ(game.world().screenSize(), glm::ivec2(720, 720));
}

// The bot leaves the menu to the child and plays the vehicle's stages from the first one
// on, so the progress it earns is stored as the child's would be.
TEST_F(GameAppTest, BotTakesOverAfterTheMenuAndEarnsProgress) {
    auto o = Headless();
    o.bot = 0;
    o.mute = true;
    o.scene = SceneNames::MainMenu;
    o.frames = 30;
    {
        app::GameApp menu(o, out, err);
        ASSERT_EQ(menu.Run(), 0) << err.str();
        EXPECT_FALSE(menu.world().log().Contains("PageBot:"));
    }
    harness::ResetGameStatics();
    o.scene = SceneNames::Truck1Assembling;
    o.frames = 3000;
    app::GameApp game(o, out, err);
    ASSERT_EQ(game.Run(), 0) << err.str();
    EXPECT_TRUE(game.world().log().Contains("PageBot: playing vehicle 0"));
    EXPECT_TRUE(game.world().log().Contains("Assembling-Level1: value: Completed"));
    EXPECT_TRUE(std::filesystem::exists(dir / "RescueCrew_0.pso"));
}

// While the bot plays, each frame runs --speed steps: 800 frames at four are enough for the
// assembly, at one they are not. The menus before it stay at one step a frame.
TEST_F(GameAppTest, SpeedRunsSeveralStepsAFrameWhileTheBotPlays) {
    auto o = Headless();
    o.bot = 0;
    o.mute = true;
    o.speed = 4;
    o.scene = SceneNames::MainMenu;
    o.frames = 30;
    {
        app::GameApp menu(o, out, err);
        ASSERT_EQ(menu.Run(), 0) << err.str();
        EXPECT_EQ(menu.world().time().frameCount, 30);
    }
    for (int speed : {1, 4}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        harness::ResetGameStatics();
        std::filesystem::remove(dir / "RescueCrew_0.pso");
        o.speed = speed;
        o.scene = SceneNames::Truck1Assembling;
        o.frames = 800;
        app::GameApp game(o, out, err);
        ASSERT_EQ(game.Run(), 0) << err.str();
        EXPECT_EQ(game.world().log().Contains("Assembling-Level1: value: Completed"), speed == 4);
    }
}

// A page drawn in software shows a few frames a second, each stepping the game far; the bot
// on it plays the dressing room through as it does at sixty frames a second.
TEST_F(GameAppTest, TheBotDressesTheDriverWithLongFramesAsWithShortOnes) {
    for (double step : {1.0 / 60.0, 0.16, 0.25}) {
        SCOPED_TRACE("frame step " + std::to_string(step));
        harness::ResetGameStatics();
        std::filesystem::remove(dir / "RescueCrew_0.pso");
        auto o = Headless();
        o.bot = 0;
        o.mute = true;
        o.speed = 8;
        o.frameStep = step;
        o.scene = SceneNames::DressUp;
        o.frames = 400;
        app::GameApp game(o, out, err);
        game.world().log().SetEcho(false);
        ASSERT_EQ(game.Run(), 0) << err.str();
        EXPECT_TRUE(game.world().log().Contains("Dressup-Level1: value: Completed"));
    }
}

TEST_F(GameAppTest, UnknownSceneIsABadArgument) {
    auto o = Headless();
    o.scene = "Nowhere";
    app::GameApp game(o, out, err);
    EXPECT_EQ(game.Run(), 2);
    EXPECT_NE(err.str().find("no scene named \"Nowhere\""), std::string::npos);
}

TEST_F(GameAppTest, NoDisplayPointsToHeadless) {
    // Leave SDL nothing to open a window on.
    harness::EnvGuard noDriver("SDL_VIDEODRIVER"), noX("DISPLAY"), noWayland("WAYLAND_DISPLAY");
    auto o = Headless();
    o.headless = false;
    o.scene = SceneNames::EngineSandbox;
    o.frames = 1;
    app::GameApp game(o, out, err);
    EXPECT_EQ(game.Run(), 1);
    EXPECT_NE(err.str().find("--headless"), std::string::npos);
}

TEST_F(GameAppTest, NoDataDirectoryRefusesToStartInsteadOfLosingProgress) {
    harness::EnvGuard noHome("HOME"), noXdg("XDG_DATA_HOME");
    auto o = Headless();
    o.dataDir.reset();
    o.scene = "EngineSandbox";
    app::GameApp game(o, out, err);
    EXPECT_EQ(game.Run(), 2);
    EXPECT_NE(err.str().find("no data directory"), std::string::npos) << err.str();
}

TEST_F(GameAppTest, MuteSilencesTheGameAndShowsTheSoundOffButton) {
    auto o = Headless();
    o.mute = true;
    o.scene = "MainMenu";
    o.frames = 30;
    app::GameApp game(o, out, err);
    ASSERT_EQ(game.Run(), 0) << err.str();
    EXPECT_EQ(game.world().audio().masterVolume(), 0.0f);
    const SOUNDBTN* button = nullptr;
    for (const auto& obj : game.world().objects())
        if (auto* b = obj->GetComponent<SOUNDBTN>()) button = b;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->soundOffBtn && button->soundOnBtn);
    EXPECT_TRUE(button->soundOffBtn->activeSelf());
    EXPECT_FALSE(button->soundOnBtn->activeSelf());
}

}  // namespace

namespace {

// The frame figures: hidden unless asked for, kept through scene loads, counting the
// frames the loop gives them, and never in the way of a finger.
TEST_F(GameAppTest, FrameFiguresShowOnlyWhenAskedAndNeverCatchATouch) {
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "--stats" : "default");
        auto o = Headless();
        o.scene = SceneNames::MainMenu;
        o.frames = 90;
        o.stats = asked;
        o.screenshot = (dir / "stats.png").string();
        app::GameApp game(o, out, err);
        ASSERT_EQ(game.Run(), 0) << err.str();
        ASSERT_NE(game.stats(), nullptr);
        EXPECT_EQ(game.stats()->shown(), asked);
        if (!asked) continue;
        // Headless frames are 1/60 s of game time.
        EXPECT_EQ(game.stats()->text().rfind("60 fps", 0), 0u) << game.stats()->text();
        EXPECT_NE(game.stats()->text().find(" MB"), std::string::npos) << game.stats()->text();
        engine::World& w = game.world();
        const glm::vec2 topMiddle(static_cast<float>(w.screenSize().x) / 2.0f, 20.0f);
        for (const auto& hit : w.eventSystem().RaycastAll(topMiddle)) EXPECT_NE(hit.gameObject->name(), "Box");
        w.LoadSceneNow(SceneNames::EngineSandbox);
        w.Step(1.0f / 60.0f);
        EXPECT_TRUE(game.stats()->shown());
        game.stats()->Toggle();
        EXPECT_FALSE(game.stats()->shown());
    }
}

}  // namespace
