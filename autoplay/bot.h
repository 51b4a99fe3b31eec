#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "autoplay/hands.h"
#include "autoplay/mistakes.h"
#include "autoplay/scene_view.h"

namespace engine {
class World;
}

namespace autoplay {

class FingerInput;

// What a stage player has to work with: eyes on the scene (view()), two hands on the
// input layer (hands()), the clock it waits on, and the run it is part of. A player never
// reaches past these into the game: it reads, and it touches.
class Bot {
public:
    Bot(engine::World& world, FingerInput& fingers, std::uint64_t seed, bool mistakes);
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    engine::World& world() { return world_; }
    SceneView& view() { return view_; }
    Hands& hands() { return hands_; }
    Mistakes& mistakes() { return mistakes_; }

    // The vehicle this run plays.
    int vehicle() const { return vehicle_; }
    void SetVehicle(int id) { vehicle_ = id; }

    // What the bot is trying now, in words; named when it gets stuck.
    void SetStep(std::string step) { step_ = std::move(step); }
    const std::string& step() const { return step_; }
    // The game moved on because of the bot (a part placed, a panel opened): the watchdog
    // starts counting again.
    void Progressed() {
        lastProgress_ = Now();
        lastProgressFrame_ = Frame();
    }
    double lastProgress() const { return lastProgress_; }
    // Stuck only once both the game time and the frames of `seconds` at 60 a second have
    // passed without progress: the game's bars fill by the frame, so on a device with long
    // frames they take more game time.
    bool StuckFor(double seconds) const;
    // The player of the current scene has done all it had to do there.
    void StageDone() { stageDone_ = true; }
    bool stageDone() const { return stageDone_; }
    void NewScene() {
        stageDone_ = false;
        Progressed();
    }

    double Now() const;
    long long Frame() const;
    // How long a frame of the game lasts now (the last one's step; 1/60 s before the first).
    double FrameSeconds() const;
    // Frames a wait of `seconds` takes at 60 a second.
    static long long FramesIn(double seconds);
    // A wait of whole frames at 60 a second ends on the frame nearest its time.
    static constexpr double kHalfFrame = 0.5 / 60.0;

    // --- waiting (co_await these) ---
    struct FramesAwaiter {
        Bot& bot;
        int frames;
        bool await_ready() const noexcept { return frames <= 0; }
        void await_suspend(std::coroutine_handle<> h) noexcept { bot.Suspend(h, frames, {}, 0.0); }
        void await_resume() const noexcept {}
    };
    struct SecondsAwaiter {
        Bot& bot;
        double seconds;
        bool await_ready() const noexcept { return seconds <= 0; }
        void await_suspend(std::coroutine_handle<> h) { bot.Suspend(h, 0, {}, bot.Now() + seconds - kHalfFrame); }
        void await_resume() const noexcept {}
    };
    struct UntilAwaiter {
        Bot& bot;
        std::function<bool()> pred;
        double seconds;
        bool held = false;
        bool await_ready() {
            held = pred();
            return held;
        }
        void await_suspend(std::coroutine_handle<> h) {
            bot.Suspend(h, 0, pred, bot.Now() + seconds, bot.Frame() + FramesIn(seconds));
        }
        bool await_resume() { return held || pred(); }
    };
    // Lets frames pass with the fingers as they are.
    FramesAwaiter Frames(int count) { return {*this, count}; }
    // Lets game time pass (frames are 1/60 s headless, real time in a window).
    SecondsAwaiter Seconds(double seconds) { return {*this, seconds}; }
    // Waits until pred() holds, at most `seconds` of game time and at least as many frames
    // as those seconds have at 60 a second (a loading bar counts frames); gives whether it held.
    UntilAwaiter Until(std::function<bool()> pred, double seconds) { return {*this, std::move(pred), seconds}; }

    // The runner: after each frame, resume whatever waits and is due.
    void ResumeDue();
    // Forget a wait whose task is gone.
    void DropWait();
    bool waiting() const { return static_cast<bool>(waiting_); }

private:
    void Suspend(std::coroutine_handle<> h, int frames, std::function<bool()> pred, double deadline,
                 long long deadlineFrame = 0);

    engine::World& world_;
    SceneView view_;
    Hands hands_;
    Mistakes mistakes_;
    int vehicle_ = 0;
    std::string step_;
    double lastProgress_ = 0.0;
    long long lastProgressFrame_ = 0;
    bool stageDone_ = false;

    std::coroutine_handle<> waiting_{};
    int framesLeft_ = 0;
    std::function<bool()> pred_;
    double deadline_ = 0.0;
    long long deadlineFrame_ = 0;
};

}  // namespace autoplay
