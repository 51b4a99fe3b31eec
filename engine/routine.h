#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/coroutine_trampoline.h"
#include "engine/tween.h"

namespace engine {

// What a suspended routine waits for before it may go on.
enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame, Child, Until };

struct Wait {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
// Resumes at step 5 of the first later frame on which the condition holds (checked once a frame).
struct WaitUntil {
    std::function<bool()> condition;
};
// Awaits several tweens at once: resumes when none of them is still running.
struct All {
    std::vector<Tween> tweens;
    explicit All(std::vector<Tween> list) : tweens(std::move(list)) {}
    template <class... Tweens>
    explicit All(Tween first, Tweens... rest) {
        tweens.push_back(first);
        (tweens.push_back(rest), ...);
    }
};

// Return type of a timed sequence: a C++20 coroutine that awaits Wait, NextFrame,
// EndOfFrame, WaitUntil, a Tween or All{...} of tweens, or another Routine (which then runs
// to its end first). Start one with Component::StartRoutine; the scheduler owns it from then on.
//
// Awaiting a tween resumes the routine at step 5 of the frame after the tween has ended,
// and gives true if it played to its end (or was killed with complete), false if it was
// killed or its target went away: a script decides with `if (!co_await t) co_return;`
// whether to go on. The routine itself still ends, unresumed, with its own object.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        float seconds = 0.0f;
        std::function<bool()> until;
        // Innermost running child, so the scheduler resumes the right frame.
        std::coroutine_handle<promise_type> child{};
        std::coroutine_handle<promise_type> parent{};
        bool finished = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                p.finished = true;
                // A finished child hands control straight back to its parent.
                if (p.parent) {
                    p.parent.promise().child = {};
                    p.parent.promise().wait = RoutineWait::None;
                    CoroutineTrampoline::RunNext(p.parent);
                }
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct Suspend {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() noexcept {}
        };
        Suspend await_transform(Wait w) {
            wait = RoutineWait::Seconds;
            seconds = w.seconds;
            return {};
        }
        Suspend await_transform(NextFrame) {
            wait = RoutineWait::NextFrame;
            return {};
        }
        Suspend await_transform(EndOfFrame) {
            wait = RoutineWait::EndOfFrame;
            return {};
        }
        struct UntilAwaiter {
            std::function<bool()> condition;
            bool await_ready() { return !condition || condition(); }
            void await_suspend(std::coroutine_handle<promise_type> self) {
                self.promise().wait = RoutineWait::Until;
                self.promise().until = condition;
            }
            void await_resume() noexcept {}
        };
        UntilAwaiter await_transform(WaitUntil w) { return UntilAwaiter{std::move(w.condition)}; }

        struct TweenAwaiter {
            std::vector<Tween> tweens;
            bool Running() const {
                for (const Tween& t : tweens)
                    if (t.IsActive()) return true;
                return false;
            }
            bool await_ready() const { return !Running(); }
            void await_suspend(std::coroutine_handle<promise_type> self) {
                self.promise().wait = RoutineWait::Until;
                self.promise().until = [this] { return !Running(); };
            }
            bool await_resume() const {
                for (const Tween& t : tweens)
                    if (!t.completed()) return false;
                return true;
            }
        };
        TweenAwaiter await_transform(Tween t) { return TweenAwaiter{{t}}; }
        TweenAwaiter await_transform(All all) { return TweenAwaiter{std::move(all.tweens)}; }
        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() noexcept { return !child || child.done(); }
            void await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                self.promise().wait = RoutineWait::Child;
                self.promise().child = child;
                child.promise().parent = self;
                CoroutineTrampoline::RunNext(child);
            }
            void await_resume() noexcept {}
        };
        ChildAwaiter await_transform(Routine&& r);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle() const { return handle_; }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// Keeps an awaited child alive for as long as the parent frame holds it.
inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) {
    return ChildAwaiter{r.handle()};
}

}  // namespace engine
