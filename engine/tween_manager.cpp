/*
 * Owns the running tweens and moves them on each frame. Create stores a tween in a dense list and
 * gives out a handle through a slot, whose index follows the tween when the list is packed. Update
 * checks each target, counts down the delay, reads the start value in Begin and then writes eased
 * values until Finish. Killing or finishing only marks an entry dead; Compact removes it after the
 * outermost Update. Getters, setters and callbacks may add tweens and so move entries in memory,
 * which is why the code works with indexes and fetches references anew after such calls.
 */
#include "engine/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

namespace {

// Frame deltas summed in float land a hair short of a round duration; don't lose the frame.
constexpr float kSlack = 1e-5f;
// Bounds the plays one frame can pass through when a tween is far shorter than a frame.
constexpr float kMaxPlaysPerStep = 1e6f;
// An endless tween far shorter than a frame passes that many plays every frame; its count
// stops growing here (keeping its parity, which a back-and-forth tween reads).
constexpr long long kMaxCompleted = 1LL << 30;

// The game object whose destruction also ends the tween, and by which Kill can find it. Null for a
// target that is none of these kinds.
GameObject* OwnerOf(Object& target) {
    if (auto* go = dynamic_cast<GameObject*>(&target)) return go;
    if (auto* t = dynamic_cast<Transform*>(&target)) return &t->gameObject();
    if (auto* c = dynamic_cast<Component*>(&target)) return &c->gameObject();
    return nullptr;
}

// Read and Write cast the target without checking, so a built-in property must pass here before
// its tween is created.
bool TargetFits(Object& target, TweenManager::Property p) {
    using P = TweenManager::Property;
    switch (p) {
        case P::LocalPosition:
        case P::Position:
        case P::LocalEuler:
        case P::Euler:
        case P::LocalScale:
            return dynamic_cast<Transform*>(&target) != nullptr;
        case P::OrthoSize:
            return dynamic_cast<Camera*>(&target) != nullptr;
        case P::Color:
        case P::Alpha:
            return dynamic_cast<SpriteRenderer*>(&target) != nullptr;
        case P::Custom:
            return true;
    }
    return false;
}

// With axis 1, (3, 5, 7) becomes (5, 0, 0, 0): a single component always travels in x.
glm::vec4 Pick(const glm::vec3& v, int axis) { return axis < 0 ? glm::vec4(v, 0.0f) : glm::vec4(v[axis], 0, 0, 0); }

// The new value of a vector property: all of it, or one component with the others live.
template <class Get>
glm::vec3 Merge(Get current, const glm::vec4& v, int axis) {
    if (axis < 0) return glm::vec3(v);
    // Reading the other components at write time lets separate tweens drive x and y of one vector
    // without undoing each other.
    glm::vec3 c = current();
    c[axis] = v.x;
    return c;
}

}  // namespace

TweenManager::TweenManager(World& world) : world_(&world) {}

TweenManager::~TweenManager() = default;

// ---------------------------------------------------------------- building

Tween TweenManager::Create(Object& target, Property property, int axis, const glm::vec4& end, float duration,
                           std::unique_ptr<Accessors> custom) {
    std::uint32_t slot;
    // Freed slots are used again first. Compact has raised their generation, so handles to the
    // earlier tween no longer match.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // The position the push_back below will fill.
    slots_[slot].index = static_cast<std::uint32_t>(tweens_.size());

    Data d;
    d.target = &target;
    d.owner = OwnerOf(target);
    d.life = target.lifeToken();
    d.custom = std::move(custom);
    d.end = end;
    // A negative or non-finite duration becomes 0: the tween then reaches its end in the first
    // step after its delay.
    d.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    d.slot = slot;
    d.property = property;
    // -1 stands for the whole vector and 0 to 2 for one component; other values are pulled into
    // that range.
    d.axis = static_cast<std::int8_t>(std::clamp(axis, -1, 2));
    tweens_.push_back(std::move(d));
    ++live_;
    return Tween(*this, slot, slots_[slot].generation);
}

Tween TweenManager::Add(Object& target, Property property, int axis, const glm::vec4& end, float duration) {
    // A custom tween needs accessors, which only the To overloads supply. The refusal returns an
    // inactive handle, so chained setters do no harm.
    if (property == Property::Custom || !TargetFits(target, property)) {
        world_->log().Info("Tween refused: the target cannot take that property");
        return {};
    }
    return Create(target, property, axis, end, duration, nullptr);
}

Tween TweenManager::To(Object& target, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    // Both functions are needed, since Begin calls the getter and every step the setter. Here the
    // target serves only to tie the tween to a lifetime.
    if (!get || !set) return {};
    auto a = std::make_unique<Accessors>();
    // All value types travel as a vec4 so that one code path can ease them; unused components stay
    // zero at the start, in the end value and in the change.
    a->get = [g = std::move(get)] { return glm::vec4(g(), 0, 0, 0); };
    a->set = [s = std::move(set)](const glm::vec4& v) { s(v.x); };
    return Create(target, Property::Custom, -1, glm::vec4(end, 0, 0, 0), duration, std::move(a));
}

Tween TweenManager::To(Object& target, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                       glm::vec2 end, float duration) {
    if (!get || !set) return {};
    auto a = std::make_unique<Accessors>();
    a->get = [g = std::move(get)] { return glm::vec4(g(), 0, 0); };
    a->set = [s = std::move(set)](const glm::vec4& v) { s(glm::vec2(v)); };
    return Create(target, Property::Custom, -1, glm::vec4(end, 0, 0), duration, std::move(a));
}

Tween TweenManager::To(Object& target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                       glm::vec3 end, float duration) {
    if (!get || !set) return {};
    auto a = std::make_unique<Accessors>();
    a->get = [g = std::move(get)] { return glm::vec4(g(), 0); };
    a->set = [s = std::move(set)](const glm::vec4& v) { s(glm::vec3(v)); };
    return Create(target, Property::Custom, -1, glm::vec4(end, 0), duration, std::move(a));
}

Tween TweenManager::To(Object& target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                       engine::Color end, float duration) {
    if (!get || !set) return {};
    auto a = std::make_unique<Accessors>();
    a->get = [g = std::move(get)] {
        engine::Color c = g();
        // The four channels are eased independently, alpha included.
        return glm::vec4(c.r, c.g, c.b, c.a);
    };
    a->set = [s = std::move(set)](const glm::vec4& v) { s(engine::Color{v.x, v.y, v.z, v.w}); };
    return Create(target, Property::Custom, -1, glm::vec4(end.r, end.g, end.b, end.a), duration, std::move(a));
}

// ---------------------------------------------------------------- values

bool TweenManager::TargetAlive(const Data& d) {
    // The owner outlives its parts, so it may be read once the target's token is alive.
    return !d.life.expired() && !(d.owner && d.owner->destroyed());
}

glm::vec4 TweenManager::Read(const Data& d) {
    switch (d.property) {
        case Property::LocalPosition:
            return Pick(static_cast<Transform*>(d.target)->localPosition(), d.axis);
        case Property::Position:
            return Pick(static_cast<Transform*>(d.target)->position(), d.axis);
        case Property::LocalEuler:
            return Pick(static_cast<Transform*>(d.target)->localEulerAngles(), d.axis);
        case Property::Euler:
            return Pick(static_cast<Transform*>(d.target)->eulerAngles(), d.axis);
        case Property::LocalScale:
            return Pick(static_cast<Transform*>(d.target)->localScale(), d.axis);
        case Property::OrthoSize:
            return {static_cast<Camera*>(d.target)->orthographicSize, 0, 0, 0};
        case Property::Color: {
            const engine::Color& c = static_cast<SpriteRenderer*>(d.target)->color;
            return {c.r, c.g, c.b, c.a};
        }
        case Property::Alpha:
            return {static_cast<SpriteRenderer*>(d.target)->color.a, 0, 0, 0};
        case Property::Custom:
            return d.custom->get();
    }
    return {};
}

void TweenManager::Write(Data& d, const glm::vec4& v) {
    switch (d.property) {
        case Property::LocalPosition: {
            auto* t = static_cast<Transform*>(d.target);
            t->SetLocalPosition(Merge([t] { return t->localPosition(); }, v, d.axis));
            break;
        }
        case Property::Position: {
            auto* t = static_cast<Transform*>(d.target);
            // The untouched axes are read back in world space too, so the mix stays in one space
            // before SetPosition converts it to local.
            t->SetPosition(Merge([t] { return t->position(); }, v, d.axis));
            break;
        }
        case Property::LocalEuler: {
            auto* t = static_cast<Transform*>(d.target);
            t->SetLocalEulerAngles(Merge([t] { return t->localEulerAngles(); }, v, d.axis));
            break;
        }
        case Property::Euler: {
            auto* t = static_cast<Transform*>(d.target);
            t->SetEulerAngles(Merge([t] { return t->eulerAngles(); }, v, d.axis));
            break;
        }
        case Property::LocalScale: {
            auto* t = static_cast<Transform*>(d.target);
            t->SetLocalScale(Merge([t] { return t->localScale(); }, v, d.axis));
            break;
        }
        case Property::OrthoSize:
            static_cast<Camera*>(d.target)->orthographicSize = v.x;
            break;
        case Property::Color:
            static_cast<SpriteRenderer*>(d.target)->color = {v.x, v.y, v.z, v.w};
            break;
        case Property::Alpha:
            static_cast<SpriteRenderer*>(d.target)->color.a = v.x;
            break;
        case Property::Custom:
            d.custom->set(v);
            break;
    }
}

glm::vec4 TweenManager::ValueAt(const Data& d, float time, int play) {
    // Carrying on from earlier plays: start 10, change 5 and play 2 give a base of 20.
    glm::vec4 base = d.start;
    if (d.loopType == LoopType::Incremental) base += d.change * static_cast<float>(play);
    // A backward play retraces the forward curve.
    bool backward = d.loopType == LoopType::Yoyo && play % 2 == 1;
    // For a backward play of 2 s, 0.5 s in is read at 1.5 s of the curve.
    float f = EaseAt(d.ease, backward ? d.duration - time : time, d.duration, d.overshoot);
    return base + d.change * f;
}

// ---------------------------------------------------------------- running

void TweenManager::Begin(std::size_t index) {
    glm::vec4 now = Read(tweens_[index]);  // a custom getter may add tweens
    Data& d = tweens_[index];
    d.start = now;
    // From 3 with end 10 the change is 7, or 10 when relative. The start is read only now, so
    // anything that moved the target during the delay is taken into account.
    d.change = (d.relative ? now + d.end : d.end) - now;
    d.state = State::Playing;
}

void TweenManager::Update(float deltaSeconds) {
    // A count rather than a flag, so that an Update called from a callback does not compact the
    // list under the outer loop.
    ++updating_;
    const float scaled = std::max(0.0f, deltaSeconds);
    const float unscaled = std::max(0.0f, world_->time().unscaledDeltaTime);
    // Tweens made by callbacks during this pass wait for the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Data& d = tweens_[i];
        if (d.state == State::Dead) continue;
        // Checked before anything touches the target. A tween whose target has gone ends without
        // its OnComplete.
        if (!TargetAlive(d)) {
            MarkDead(d);
            continue;
        }
        Advance(i, d.ignoreTimeScale ? unscaled : scaled);
    }
    --updating_;
    if (updating_ == 0 && hasDead_) Compact();
}

void TweenManager::Advance(std::size_t index, float step) {
    if (tweens_[index].state == State::Waiting) {
        Data& d = tweens_[index];
        d.delayLeft -= step;
        if (d.delayLeft > kSlack) return;
        // What the frame has left after the delay goes into the first play: 0.1 s of delay and a
        // step of 0.25 s start it 0.15 s in.
        step = std::max(0.0f, -d.delayLeft);
        Begin(index);
    }
    Data& d = tweens_[index];
    if (d.state != State::Playing) return;
    d.time += step;
    if (d.time + kSlack >= d.duration) {
        // One frame may pass several plays: 1.3 s at a duration of 0.5 s passes 2 and leaves 0.3
        // s. A zero duration counts as one play a step and skips the division.
        int passed = 1;
        if (d.duration > 0.0f)
            passed = static_cast<int>(std::min(std::floor((d.time + kSlack) / d.duration), kMaxPlaysPerStep));
        const int plays = std::max(1, d.loops);
        if (!Infinite(d) && d.completed + passed >= plays) {
            // Pinned to the end of the last play, however far the frame overshot. With two
            // back-and-forth plays that is play 1 backward, which reads the curve at time 0.
            d.completed = plays - 1;
            d.time = d.duration;
            Write(d, ValueAt(d, d.duration, d.completed));
            Finish(index);
            return;
        }
        const long long count = static_cast<long long>(d.completed) + passed;
        // Past the cap by 3, the count becomes the cap minus 1: still odd, so the direction of the
        // play is kept.
        d.completed = static_cast<int>(count <= kMaxCompleted ? count : kMaxCompleted - (count - kMaxCompleted) % 2);
        // The slack can count a play as passed slightly early, which would leave a time just below
        // zero.
        d.time = std::max(0.0f, d.time - static_cast<float>(passed) * d.duration);
    }
    Write(d, ValueAt(d, d.time, d.completed));
}

void TweenManager::Finish(std::size_t index) {
    Data& d = tweens_[index];
    if (d.state == State::Dead) return;  // a setter killed it
    // Taken out first, because MarkDead clears the stored callback.
    std::function<void()> callback = std::move(d.onComplete);
    // Set before the callback runs, so completed() is already true inside it while IsActive() is
    // false.
    slots_[d.slot].completedGeneration = slots_[d.slot].generation;
    MarkDead(d);
    // Last: the callback may add or kill tweens, which can move this one in memory.
    if (callback) callback();
}

// Safe to repeat, so live_ drops once for each tween. The entry, its slot and its accessors stay
// until Compact, so a setter that kills its own tween is not deleted while it runs.
void TweenManager::MarkDead(Data& d) {
    if (d.state == State::Dead) return;
    d.state = State::Dead;
    d.onComplete = nullptr;
    --live_;
    hasDead_ = true;
}

void TweenManager::KillAt(std::size_t index, bool complete) {
    Data& d = tweens_[index];
    if (d.state == State::Dead) return;
    // With its target gone there is nothing to write the final value to, so completing turns into
    // a plain kill.
    if (!complete || !TargetAlive(d)) {
        MarkDead(d);
        return;
    }
    // A tween still in its delay has no start value or change yet, and the final value is computed
    // from both.
    if (d.state == State::Waiting) Begin(index);
    Data& e = tweens_[index];
    if (e.state != State::Playing) return;
    // Three loops end on play 2, counted from 0; an endless tween ends the play it is in.
    int play = Infinite(e) ? e.completed : std::max(1, e.loops) - 1;
    e.completed = play;
    e.time = e.duration;
    Write(e, ValueAt(e, e.duration, play));
    Finish(index);
}

void TweenManager::KillAll(bool complete) {
    // Tweens that callbacks start meanwhile live on.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) KillAt(i, complete);
}

int TweenManager::Kill(const Object& target, bool complete) {
    int count = 0;
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Data& d = tweens_[i];
        if (d.state == State::Dead) continue;
        // Passing a game object also matches tweens on its transform and components through the
        // recorded owner. Only addresses are compared, so a target that has gone is not read.
        if (d.target != &target && static_cast<const Object*>(d.owner) != &target) continue;
        ++count;
        KillAt(i, complete);
    }
    return count;
}

void TweenManager::Compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Data& d = tweens_[i];
        if (d.state == State::Dead) {
            // The new generation cuts off old handles before the slot can be given out again.
            Slot& s = slots_[d.slot];
            ++s.generation;
            freeSlots_.push_back(d.slot);
            continue;
        }
        // Live entries slide down over dead ones in their old order, so tweens are still updated
        // in the order they were made.
        if (out != i) tweens_[out] = std::move(d);
        // Handles reach the data through this index, so it has to follow each move.
        slots_[tweens_[out].slot].index = static_cast<std::uint32_t>(out);
        ++out;
    }
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(out), tweens_.end());
    hasDead_ = false;
}

// ---------------------------------------------------------------- handles

TweenManager::Data* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) {
    // The generation is compared before the index is used, because the index of a freed slot no
    // longer points at its tween.
    if (slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
    Data& d = tweens_[slots_[slot].index];
    return d.state == State::Dead ? nullptr : &d;
}

const TweenManager::Data* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) const {
    // The cast only shares the lookup, which changes nothing.
    return const_cast<TweenManager*>(this)->Find(slot, generation);
}

}  // namespace engine
