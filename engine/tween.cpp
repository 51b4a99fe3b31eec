/*
 * Implements the handle side of tweens. A handle holds no tween data, only a slot and a
 * generation, and each call looks the data up again through the manager. That lookup fails once
 * the tween is dead or its slot has moved on to another generation, so an old handle cannot reach
 * a newer tween.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween_manager.h"

namespace engine {

Tween::Tween(TweenManager& manager, std::uint32_t slot, std::uint32_t generation)
    : manager_(&manager), slot_(slot), generation_(generation) {}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenManager* m = manager())
        if (auto* d = m->Find(slot_, generation_)) {
            d->ease = ease;
            d->overshoot = std::isfinite(overshoot) ? overshoot : kDefaultOvershoot;
        }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenManager* m = manager())
        if (auto* d = m->Find(slot_, generation_); d && d->state == TweenManager::State::Waiting) {
            float delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
            // Time already waited still counts.
            d->delayLeft += delay - d->delay;
            d->delay = delay;
        }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenManager* m = manager())
        if (auto* d = m->Find(slot_, generation_)) {
            // Any negative count is stored as -1, the mark for endless.
            d->loops = count < 0 ? -1 : count;
            d->loopType = type;
        }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenManager* m = manager())
        if (auto* d = m->Find(slot_, generation_)) d->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Begin reads this flag once to work out the change, so it is fixed when the tween starts.
    if (TweenManager* m = manager())
        if (auto* d = m->Find(slot_, generation_); d && d->state == TweenManager::State::Waiting)
            d->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (TweenManager* m = manager())
        if (auto* d = m->Find(slot_, generation_)) d->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

void Tween::Kill(bool complete) {
    TweenManager* m = manager();
    if (!m || !m->Find(slot_, generation_)) return;
    // KillAt takes a position in the tween list, which Compact may change; the slot holds the
    // current one.
    m->KillAt(m->slots_[slot_].index, complete);
}

bool Tween::IsActive() const {
    const TweenManager* m = manager();
    return m && m->Find(slot_, generation_);
}

bool Tween::IsPlaying() const {
    const TweenManager* m = manager();
    const auto* d = m ? m->Find(slot_, generation_) : nullptr;
    return d && d->state == TweenManager::State::Playing;
}

float Tween::elapsed() const {
    const TweenManager* m = manager();
    const auto* d = m ? m->Find(slot_, generation_) : nullptr;
    if (!d || d->state != TweenManager::State::Playing) return 0.0f;
    // Two full plays of 1.5 s and 0.4 s into the third give 3.4.
    return static_cast<float>(d->completed) * d->duration + d->time;
}

bool Tween::completed() const {
    const TweenManager* m = manager();
    // Find refuses finished tweens, so the slot's own record is compared instead. It survives
    // Compact, which raises only the slot's current generation.
    return m && slot_ < m->slots_.size() && m->slots_[slot_].completedGeneration == generation_;
}

int Tween::completedLoops() const {
    const TweenManager* m = manager();
    const auto* d = m ? m->Find(slot_, generation_) : nullptr;
    return d ? d->completed : 0;
}

}  // namespace engine
