#pragma once

#include <coroutine>
#include <utility>

namespace engine {

// Hands control from one coroutine to the next without one running inside the other. An
// awaiter that would return the next handle from await_suspend (symmetric transfer) queues
// it here instead and suspends; Resume then runs it as soon as the current one stops. The
// order is the same, but the stack stays flat without tail calls, which WebAssembly in
// many browsers does not have.
class CoroutineTrampoline {
public:
    static void Resume(std::coroutine_handle<> h) {
        while (h) {
            h.resume();
            h = std::exchange(Next(), {});
        }
    }
    // Called from await_suspend: h runs right after the suspending coroutine.
    static void RunNext(std::coroutine_handle<> h) noexcept { Next() = h; }

private:
    // Only ever set between an await_suspend and the end of the resume() that reached it.
    static std::coroutine_handle<>& Next() noexcept {
        static std::coroutine_handle<> next{};
        return next;
    }
};

}  // namespace engine
