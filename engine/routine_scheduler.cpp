#include "engine/routine_scheduler.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

namespace {
// Frame times are sums of float deltas; a wait that is due to the microsecond counts.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.root) e.root.destroy();
}

Routine::Handle RoutineScheduler::Innermost(Routine::Handle root) {
    Routine::Handle h = root;
    while (h.promise().child) h = h.promise().child;
    return h;
}

void RoutineScheduler::Note(Entry& e) {
    auto& p = Innermost(e.root).promise();
    if (p.wait == RoutineWait::Seconds) e.resumeAt = world_->time().time + p.seconds;
    e.suspendedFrame = world_->time().frameCount;
    e.suspendedPass = pass_;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    RoutineHandle id = nextId_++;
    entries_.push_back(Entry{id, Ref<Component>(owner), &owner, h});
    ++depth_;
    CoroutineTrampoline::Resume(Innermost(h));
    --depth_;
    // The vector may have grown while the routine ran; find the entry again.
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (h.done()) {
        it->dead = true;
    } else {
        Note(*it);
    }
    if (depth_ == 0) Sweep();
    return id;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle) e.dead = true;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.ownerKey == &owner) e.dead = true;
    if (depth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == handle && !e.dead; });
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Invoke(Component& owner, const std::string& method, float delay, std::function<void()> fn) {
    calls_.push_back(
        Call{Ref<Component>(owner), &owner, method, world_->time().time + delay, nextOrder_++, std::move(fn)});
}

void RoutineScheduler::CancelInvoke(const Component& owner, const std::string* method) {
    for (auto& c : calls_)
        if (c.ownerKey == &owner && (!method || c.method == *method)) c.dead = true;
}

bool RoutineScheduler::IsInvoking(const Component& owner, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.dead && c.ownerKey == &owner && c.method == method; });
}

template <class IsDue>
void RoutineScheduler::ResumeWhere(IsDue isDue) {
    ++depth_;
    // Routines started while we walk join the next pass.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        if (entries_[i].dead) continue;
        // A component destroyed this frame gets no more of it, though it is freed only later.
        if (const Component* owner = entries_[i].owner.get(); !owner || owner->destroyed()) {
            entries_[i].dead = true;
            continue;
        }
        Routine::Handle inner = Innermost(entries_[i].root);
        if (!isDue(entries_[i], inner.promise())) continue;
        CoroutineTrampoline::Resume(inner);
        if (entries_[i].root.done())
            entries_[i].dead = true;
        else
            Note(entries_[i]);
    }
    --depth_;
}

void RoutineScheduler::ResumeFrame() {
    ++pass_;
    const double now = world_->time().time;
    const long long frame = world_->time().frameCount;
    ResumeWhere([&](const Entry& e, const Routine::promise_type& p) {
        if (p.wait == RoutineWait::NextFrame || p.wait == RoutineWait::None) return frame > e.suspendedFrame;
        if (p.wait == RoutineWait::Seconds) return frame > e.suspendedFrame && now + kTimeSlack >= e.resumeAt;
        if (p.wait == RoutineWait::Until) return frame > e.suspendedFrame && (!p.until || p.until());
        return false;
    });
    RunDueCalls(now);
    Sweep();
}

void RoutineScheduler::RunDueCalls(double now) {
    // Delayed calls in the order they fall due; ones made during this pass wait a frame.
    const std::uint64_t cutoff = nextOrder_;
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].dead && calls_[i].order < cutoff && now + kTimeSlack >= calls_[i].due) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].order < calls_[b].order;
    });
    // Checked as each one runs: an earlier call may cancel or destroy a later one's owner.
    // Nothing erases from calls_ meanwhile, so the indices hold.
    for (auto i : due) {
        Call& c = calls_[i];
        if (c.dead) continue;
        c.dead = true;
        const Component* owner = c.owner.get();
        if (!owner || owner->destroyed()) continue;
        std::function<void()> fn = std::move(c.fn);
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.dead; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    const int pass = ++pass_;
    ResumeWhere([pass](const Entry& e, const Routine::promise_type& p) {
        return p.wait == RoutineWait::EndOfFrame && e.suspendedPass < pass;
    });
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth_ != 0) return;
    std::vector<Routine::Handle> doomed;
    for (auto& e : entries_)
        if (e.dead) doomed.push_back(e.root);
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    // Destroying a frame runs destructors that may stop other routines; do it last.
    ++depth_;
    for (auto h : doomed) h.destroy();
    --depth_;
}

}  // namespace engine
