/*
 * Takes the game from its options to an exit code. Run either writes the gallery and leaves, or
 * goes through SetUp, one frame loop and Finish, and a nonzero code from SetUp ends it at once.
 * The loops differ in how they time a frame, but all of them advance the game through StepFrame.
 * The world owns the renderer, the input source and the overlay; window_, sdlInput_ and stats_ are
 * plain pointers to things it holds, so they are good only while world_ lives.
 */
#include "app/game_app.h"

#include "app/frame_stats_overlay.h"

#include "app/frame_pacer.h"
#include "app/gallery.h"
#include "autoplay/page_bot.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <functional>
#endif

#include "core/persistable_so.h"
#include "core/singleton.h"
#include "core/soundbtn.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/event_system.h"
#include "engine/headless_backend.h"
#include "engine/renderer.h"
#include "engine/sdl_input_source.h"
#include "engine/sdl_window_backend.h"
#include "engine/sprite_cache.h"
#include "engine/sprite_disk_cache.h"
#include "engine/world.h"
#include "scenes/scene_catalog.h"

namespace app {

GameApp::GameApp(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), world_(std::make_unique<engine::World>()) {}

GameApp::~GameApp() {
    // The bot was built on the world, so it goes while the world is still there.
    bot_.reset();
    // Game statics must not outlive the world they point into.
    Singleton::SetSceneLoader(nullptr);
    Singleton::SetLogSink(nullptr);
    world_.reset();
    // Last, because the world holds the window and the renderer, which need SDL running while they
    // are taken down.
    SDL_Quit();
}

int GameApp::SetUp() {
    engine::World& w = *world_;
    if (options_.seedGiven) w.random().Seed(options_.seed);
    if (options_.size) w.SetScreenSize({options_.size->first, options_.size->second});
    // The override has to be in place before the path is read below and passed on to
    // PersistableSO.
    if (options_.dataDir) w.device().dataDirectory().SetOverride(*options_.dataDir);
    if (w.device().dataDirectory().path().empty()) {
        // Without a place to keep progress every finished stage would be lost without a word.
        err_ << "rescue-crew: no data directory to keep progress in (set HOME or XDG_DATA_HOME, or pass --data-dir)\n";
        return 2;
    }
    PersistableSO::SetDataDirectory(w.device().dataDirectory().path());
    Singleton::SetSceneLoader([&w](const std::string& scene) { w.LoadScene(scene); });
    Singleton::SetLogSink([&w](const std::string& line) { w.log().Write(line); });
    scenes::RegisterAll(w.scenes());

    const std::string first = options_.scene.value_or(kFirstScene);
    // Checked before any window opens, so a mistyped name ends in a message and status 2 without
    // one appearing.
    if (!w.scenes().Has(first)) {
        err_ << "rescue-crew: no scene named \"" << first << "\". Known scenes:";
        for (const auto& name : w.scenes().Names()) err_ << ' ' << name;
        err_ << '\n';
        return 2;
    }
    if (!options_.headless) {
        if (int rc = OpenWindow(); rc != 0) return rc;
    } else {
        w.SetRenderer(std::make_unique<engine::Renderer>(w, std::make_unique<engine::HeadlessBackend>(w.screenSize())));
        // Nobody sees a headless frame unless it is captured: play runs at the logic's speed.
        w.renderer()->SetDrawEveryFrame(options_.drawEveryFrame);
    }
    // Rasterized sprites are kept between runs: a second start draws without rasterizing.
    // A page's own files live in memory and go with it, so there a kept picture would only be
    // a second copy, and each write a sync of the browser's storage.
#ifndef __EMSCRIPTEN__
    if (w.renderer())
        w.renderer()->sprites().SetDiskCache(
            engine::SpriteDiskCache::DefaultDirectory(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")));
#endif
    if (options_.mute) {
        w.audio().SetMasterVolume(0.0f);
        SOUNDBTN::val = 0;  // the sound button then shows "off", as after a tap on it
    }
    stats_ = &FrameStatsOverlay::Build(w);
    stats_->SetShown(options_.stats);
    // Null in a headless run, which therefore has no F3 key. Key repeats are ignored, or holding
    // the key would make the box flicker.
    if (sdlInput_)
        sdlInput_->onEvent = [this](const SDL_Event& e) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F3) stats_->Toggle();
        };
    if (options_.bot) bot_ = std::make_unique<autoplay::PageBot>(w, *options_.bot);
    // Comes last so that the first scene already finds the data directory, the renderer, the sound
    // setting and the bot in place.
    w.LoadSceneNow(first);
    return 0;
}

int GameApp::OpenWindow() {
    engine::World& w = *world_;
    std::string error;
    engine::SdlWindowBackend::Options o;
    o.fullscreen = options_.fullscreen;
    o.size = w.screenSize();
    auto backend = engine::SdlWindowBackend::Create(o, &error);
    if (!backend) {
        err_ << "rescue-crew: cannot open a window (" << error << ").\n"
             << "No display? Run with --headless, e.g. rescue-crew --headless --frames 120 --screenshot out.png\n";
        return 1;
    }
    // Kept as a plain pointer because the backend itself moves into the renderer below.
    window_ = backend.get();
    // The window can come out at another size than was asked for, fullscreen for one, so the world
    // takes the real output size.
    w.SetScreenSize(backend->outputSize());
    // Drags are measured on the glass: a display that tells its density sets it.
    float dpi = 0.0f;
    // SDL returns 0 on success; on failure or a density of 0 the event system keeps the value it
    // had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_->window()), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
        w.eventSystem().screenDpi = dpi;
    auto input = std::make_unique<engine::SdlInputSource>(window_->window(), backend->outputSize());
    sdlInput_ = input.get();
    w.input().SetSource(std::move(input));
    w.SetRenderer(std::make_unique<engine::Renderer>(w, std::move(backend)));
    // World and renderer have to agree on the size, so both are told on every resize.
    sdlInput_->onResize = [&w](glm::ivec2 size) {
        w.SetScreenSize(size);
        if (w.renderer()) w.renderer()->OnOutputResized(size);
    };
    w.device().SetRecordOnly(false);
    w.device().SetKeepScreenAwake(true);
    // Only a run with a window gets here, so a headless one opens no audio device.
    w.audio().OpenDevice();
    return 0;
}

// Without --frames this is never true, and a windowed run lasts until something asks to quit.
bool GameApp::FramesDone(long long frame) const { return options_.frames && frame >= *options_.frames; }

#ifdef __EMSCRIPTEN__
namespace {

// Holds what a frame needs once RunWindowed's own stack is gone.
struct WebLoop {
    engine::World* world;
    FrameStatsOverlay* stats;
    std::function<void(float)> step;
    std::optional<long long> frames;
    long long frame = 0;
    double last = 0.0;
};

double WebSeconds() { return emscripten_get_now() / 1000.0; }

// One frame in the same order as the desktop loop; the browser paces it to the display.
void WebFrame(void* arg) {
    auto& loop = *static_cast<WebLoop*>(arg);
    engine::World& w = *loop.world;
    if (w.quitRequested() || (loop.frames && loop.frame >= *loop.frames)) {
        emscripten_cancel_main_loop();
        return;
    }
    const double now = WebSeconds();
    // The first frame has no earlier one to measure from, so it gets a nominal sixtieth of a
    // second.
    loop.step(loop.frame == 0 ? 1.0f / 60.0f : static_cast<float>(now - loop.last));
    loop.last = now;
    loop.stats->RecordWork(WebSeconds() - now);
    ++loop.frame;
}

}  // namespace

// A page must hand control back to the browser after every frame, so the loop never returns.
void GameApp::RunWindowed() {
    // Static because the browser keeps calling WebFrame with its address after this function has
    // been left. It also captures this, so the GameApp must stay alive just as long.
    static WebLoop loop{world_.get(), stats_, [this](float dt) { StepFrame(dt); }, options_.frames};
    loop.last = WebSeconds();
    // A rate of 0 follows the browser's animation frames; the final 1 leaves by unwinding the
    // stack, so no statement after this call runs.
    emscripten_set_main_loop_arg(&WebFrame, &loop, 0, 1);
}
#else
void GameApp::RunWindowed() {
    engine::World& w = *world_;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_->window()) : 0;
    // A display index below 0 means an error and becomes the first display. If the mode cannot be
    // read, 0 makes the pacer use its default rate.
    FramePacer pacer(SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 ? mode.refresh_rate : 0);
    double last = seconds();
    for (long long frame = 0; !w.quitRequested() && !FramesDone(frame); ++frame) {
        const double now = seconds();
        // Measured from start to start, so the sleep of the frame before is included and game time
        // keeps up with the clock.
        auto dt = static_cast<float>(now - last);
        last = now;
        StepFrame(frame == 0 ? 1.0f / 60.0f : dt);
        // Read before the pacer's sleep, which would otherwise count as the game's work.
        stats_->RecordWork(seconds() - now);
        const double sleep = pacer.SleepBeforeNextFrame(seconds());
        // SDL_Delay takes whole milliseconds, so the fraction is dropped: 6.7 ms becomes 6.
        if (sleep > 0.0) SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
    }
}
#endif

void GameApp::RunHeadless() {
    engine::World& w = *world_;
    const long long frames = options_.frames.value_or(kHeadlessDefaultFrames);
    for (long long frame = 0; frame < frames && !w.quitRequested(); ++frame) {
        // The step is fixed and no clock is read, so game time does not depend on the machine's
        // speed: 60 frames of 1/60 make one game second. Only the last planned frame is captured,
        // and only if a screenshot was asked for.
        StepFrame(static_cast<float>(options_.frameStep), frame + 1 == frames && options_.screenshot);
    }
}

void GameApp::StepFrame(float dt, bool capture) {
    engine::World& w = *world_;
    engine::Renderer* r = w.renderer();
    // Read once before the loop below changes the setting. The last step sets it back to true, so
    // the next frame finds it as it was.
    const bool drawEach = r && r->drawEveryFrame();
    // Chosen once per frame, so a bot that starts or stops playing midway changes the count from
    // the next frame on. At speed 4 the frame makes four steps of dt each, with drawing off, off,
    // off and on.
    const int steps = bot_ && bot_->playing() ? options_.speed : 1;
    for (int i = 1; i <= steps; ++i) {
        const bool last = i == steps;
        // Only a frame's last step is seen.
        if (drawEach) r->SetDrawEveryFrame(last);
        // Has to come before Step, so that the request is there when the step is made.
        if (last && capture && r) r->RequestFrame();
        if (bot_) bot_->BeforeStep();
        w.Step(dt);
        if (bot_) bot_->AfterStep();
#ifdef __EMSCRIPTEN__
        // The page's tests follow the game by its log.
        if (w.sceneLoadCount() != seenLoads_) {
            // Comparing the count and not the name means that loading the same scene again is
            // logged too.
            seenLoads_ = w.sceneLoadCount();
            w.log().Write("Scene: " + w.currentScene());
        }
#endif
    }
}

int GameApp::Finish() {
    // The exit code depends on the screenshot only when one was asked for.
    if (!options_.screenshot) return 0;
    engine::Renderer* r = world_->renderer();
    if (!r || !r->SaveScreenshot(*options_.screenshot)) {
        err_ << "rescue-crew: the screenshot " << *options_.screenshot << " could not be written\n";
        return 1;
    }
    out_ << "screenshot written to " << *options_.screenshot << '\n';
    return 0;
}

int GameApp::Run() {
    // Only the world's log is used here, so this needs no data directory, scene or window.
    if (options_.gallery) {
        Gallery gallery(world_->log());
        if (gallery.Write(*options_.gallery)) return 0;
        err_ << "rescue-crew: the gallery " << *options_.gallery << " could not be written\n";
        return 1;
    }
    if (int rc = SetUp(); rc != 0) return rc;
    if (options_.headless)
        RunHeadless();
    else
        RunWindowed();
    return Finish();
}

}  // namespace app
