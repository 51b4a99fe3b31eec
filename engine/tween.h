#pragma once

#include <cstdint>
#include <functional>

#include "engine/ease.h"
#include "engine/ref.h"

namespace engine {

class TweenManager;

// How a tween with more than one play repeats: from the start again, back and forth, or
// carrying on from where the last play ended (each play adds the change again).
enum class LoopType { Restart, Yoyo, Incremental };

// A cheap, copyable handle to one tween of a TweenManager. Once the tween has finished
// or been killed (or its manager is gone) the handle stays valid but inactive: every
// setter and Kill is then a no-op. A default-constructed handle is inactive too.
//
// Settings take effect when made before the tween starts, which is its first frame
// (SetEase, SetLoops and OnComplete also work later).
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // Seconds before the first play; the start value is read when the delay is over.
    Tween& SetDelay(float seconds);
    // Number of plays; -1 repeats forever. 0 and 1 both mean a single play.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs once, after the last play; never for a tween that is killed without completing.
    Tween& OnComplete(std::function<void()> callback);
    // The end value becomes an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // With true the tween runs on unscaled time.
    Tween& SetUpdate(bool ignoreTimeScale);

    // Stops the tween. With complete it first jumps to its final value (the end of the
    // current play when it loops forever) and runs OnComplete.
    void Kill(bool complete = false);

    bool IsActive() const;
    // Played to its end (or was killed with complete). False while it runs, after a plain
    // kill, and when its target went away first.
    bool completed() const;
    // Active and past its delay.
    bool IsPlaying() const;
    // Seconds played since the delay ended, over all loops.
    float elapsed() const;
    int completedLoops() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.manager_.get() == b.manager_.get() && a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

private:
    friend class TweenManager;
    Tween(TweenManager& manager, std::uint32_t slot, std::uint32_t generation);
    TweenManager* manager() const { return manager_.get(); }

    Ref<TweenManager> manager_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
