#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object.h"

// One event of the hub: handlers run in the order they were added, at once, on every
// Invoke. A handler may invoke further events (or this one) from inside.
template <class... Args>
class GameEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { handlers_.push_back({std::move(handler), {}, false}); }

    // The handler is skipped and dropped once `owner` is destroyed, so a component that
    // goes away mid-scene is never called back. Prefer this form from components.
    void AddListener(const engine::Object& owner, Handler handler) {
        handlers_.push_back({std::move(handler), owner.lifeToken(), true});
    }

    void Invoke(Args... args) {
        // A snapshot: handlers may add handlers while we run, and nested raises must not
        // see a list that moved under them. Handlers added now wait for the next raise.
        auto snapshot = handlers_;
        bool pruned = false;
        for (auto& h : snapshot) {
            if (h.owned && h.owner.expired()) {
                pruned = true;
                continue;
            }
            h.fn(args...);
        }
        if (pruned) std::erase_if(handlers_, [](const Entry& e) { return e.owned && e.owner.expired(); });
    }

    // Handlers that can still run.
    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& h : handlers_)
            if (!h.owned || !h.owner.expired()) ++n;
        return n;
    }

private:
    struct Entry {
        Handler fn;
        std::weak_ptr<const char> owner;
        bool owned;
    };
    std::vector<Entry> handlers_;
};
