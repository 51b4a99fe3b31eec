/*
 * Holds a world's coroutines and delayed calls as two lists and advances them from ResumeFrame and
 * ResumeEndOfFrame. Start runs a routine at once up to its first suspension, and the two passes
 * then resume its innermost running child when the wait is over. Stopping or cancelling only marks
 * an item dead. Routine frames are destroyed in Sweep, once depth_ is back to 0, so a routine may
 * stop itself or others while it runs.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class World;

// Runs the routines and delayed calls of every component of a world.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(&world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    int runningCount() const;

    void Invoke(Component& owner, const std::string& method, float delay, std::function<void()> fn);
    // A null method cancels all of the owner's pending calls.
    void CancelInvoke(const Component& owner, const std::string* method);
    bool IsInvoking(const Component& owner, const std::string& method) const;

    // Step 5: routines whose wait is over, or that wait for the next frame, and due calls.
    void ResumeFrame();
    // Step 9.
    void ResumeEndOfFrame();

private:
    struct Entry {
        RoutineHandle id;
        Ref<Component> owner;
        // Only compared by address, never dereferenced, so it still matches when the ref no longer
        // resolves.
        const Component* ownerKey;
        Routine::Handle root;
        double resumeAt = 0.0;
        long long suspendedFrame = 0;
        // A routine that awaits EndOfFrame again during pass 7 is noted with 7, and 7 < 7 fails,
        // so it waits for a later pass.
        int suspendedPass = 0;
        bool dead = false;
    };
    struct Call {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string method;
        double due;
        // Breaks ties between equal due times, and keeps calls made during a pass out of that
        // pass.
        std::uint64_t order;
        std::function<void()> fn;
        bool dead = false;
    };

    static Routine::Handle Innermost(Routine::Handle root);
    template <class IsDue>
    void ResumeWhere(IsDue isDue);
    void RunDueCalls(double now);
    void Note(Entry& e);
    void Sweep();

    World* world_;
    std::vector<Entry> entries_;
    std::vector<Call> calls_;
    RoutineHandle nextId_ = 1;
    std::uint64_t nextOrder_ = 0;
    int pass_ = 0;
    int depth_ = 0;  // >0 while resuming, so removal is deferred
};

}  // namespace engine
