#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/coroutine_trampoline.h"

namespace autoplay {

// A bot's plan as a coroutine: it runs between frames, sets the fingers, and waits for
// frames to pass (Bot::Frames and friends). Awaiting another BotTask runs it to its end
// first; an exception thrown inside reaches the awaiting task, and the top one keeps it
// for the runner. The task owns its frame: destroying the top task ends the whole chain.
class BotTask {
public:
    struct promise_type {
        std::coroutine_handle<> continuation{};
        std::exception_ptr error;

        BotTask get_return_object() { return BotTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().continuation) engine::CoroutineTrampoline::RunNext(next);
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    BotTask() = default;
    explicit BotTask(std::coroutine_handle<promise_type> h) : h_(h) {}
    BotTask(BotTask&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    BotTask& operator=(BotTask&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    BotTask(const BotTask&) = delete;
    BotTask& operator=(const BotTask&) = delete;
    ~BotTask() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Runs the top task up to its first wait.
    void Start() {
        if (h_ && !h_.done()) engine::CoroutineTrampoline::Resume(h_);
    }
    std::exception_ptr error() const { return h_ ? h_.promise().error : nullptr; }
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

    // Awaiting a task as a step of another.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        engine::CoroutineTrampoline::RunNext(h_);
    }
    void await_resume() const {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

private:
    std::coroutine_handle<promise_type> h_{};
};

}  // namespace autoplay
