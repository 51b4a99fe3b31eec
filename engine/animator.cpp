/*
 * Plays motions on an object and its children by adding offsets to their rest pose. Each
 * LateUpdate advances the state time, lets Choose pick a state, swaps states through Leave and
 * Enter when needed, and then calls Apply. Enter resolves every track to an index in targets_,
 * Apply sums the tracks per target and writes the result, and Restore takes it back. The states,
 * targets and track indices must agree with each other, so every change of state or binding passes
 * through Leave first.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace engine {

// ---------------------------------------------------------------- motions

float MotionTrack::WaveAt(float t) const {
    // A period of zero or less freezes the wave at its phase instead of dividing by zero. With
    // period 2 and no phase, t = 0.5 gives u = 0.25, where the sine wave peaks at 1.
    float u = (period > 0.0f ? t / period : 0.0f) + phase;
    // This count grows without limit; Apply wraps it to a turn or to the frame list.
    if (kind == Kind::Spin || kind == Kind::Sprites) return u;  // turns or frames so far
    // Half a sine turn per period, made positive: 0 at u = 0, 1 at u = 0.5 and 0 again at u = 1.
    if (wave == Wave::Hop) return std::abs(std::sin(std::numbers::pi_v<float> * u));
    return std::sin(2.0f * std::numbers::pi_v<float> * u);
}

namespace {

Motion OneTrack(MotionTrack track) {
    Motion m;
    m.tracks.push_back(std::move(track));
    return m;
}

// Spins keep their numbers small; a whole turn looks the same.
glm::vec3 WrapDegrees(const glm::vec3& v) {
    // fmod keeps the sign, so 450 becomes 90 and -450 becomes -90.
    return {std::fmod(v.x, 360.0f), std::fmod(v.y, 360.0f), std::fmod(v.z, 360.0f)};
}

}  // namespace

Motion Motion::Bob(const glm::vec3& amplitude, float period, std::string target) {
    return OneTrack({MotionTrack::Kind::Bob, std::move(target), amplitude, period, 0.0f, MotionTrack::Wave::Sine, {}});
}

Motion Motion::Sway(const glm::vec3& degrees, float period, std::string target) {
    return OneTrack({MotionTrack::Kind::Sway, std::move(target), degrees, period, 0.0f, MotionTrack::Wave::Sine, {}});
}

Motion Motion::Pulse(float fraction, float period, std::string target) {
    return OneTrack(
        {MotionTrack::Kind::Pulse, std::move(target), glm::vec3(fraction), period, 0.0f, MotionTrack::Wave::Sine, {}});
}

Motion Motion::Spin(const glm::vec3& degreesPerSecond, std::string target) {
    // A period of 1 makes WaveAt return seconds, so the amount is degrees per second.
    return OneTrack(
        {MotionTrack::Kind::Spin, std::move(target), degreesPerSecond, 1.0f, 0.0f, MotionTrack::Wave::Sine, {}});
}

Motion Motion::Sprites(std::vector<std::string> frames, float period, std::string target) {
    return OneTrack({MotionTrack::Kind::Sprites, std::move(target), glm::vec3(0.0f), period, 0.0f,
                     MotionTrack::Wave::Sine, std::move(frames)});
}

Motion& Motion::With(const Motion& other) {
    // Only the tracks are taken over; the other motion's loop and length are not.
    tracks.insert(tracks.end(), other.tracks.begin(), other.tracks.end());
    return *this;
}

Motion& Motion::Once() {
    loop = false;
    return *this;
}

Motion& Motion::Hop() {
    // Affects the tracks present now; those joined by a later With keep their own wave. Phase
    // works the same way.
    for (auto& t : tracks) t.wave = MotionTrack::Wave::Hop;
    return *this;
}

Motion& Motion::Phase(float fraction) {
    for (auto& t : tracks) t.phase = fraction;
    return *this;
}

float Motion::duration() const {
    if (length > 0.0f) return length;
    // A motion without tracks or length lasts 0 seconds, so played once it ends on the frame it is
    // entered.
    float longest = 0.0f;
    for (const auto& t : tracks) longest = std::max(longest, t.period);
    return longest;
}

// ---------------------------------------------------------------- parameters

void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }
bool Animator::IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }

// ---------------------------------------------------------------- states

void Animator::SetDefault(Motion motion, std::string stateName) {
    // Leaving first restores the pose while the old targets are still known. The next LateUpdate
    // then enters a state afresh, even if the same one is chosen; the two Bind methods do this for
    // the same reason.
    Leave();
    states_[0] = State{std::move(stateName), {}, true, false, std::move(motion)};
}

void Animator::BindBool(const std::string& parameter, bool value, std::string stateName, Motion motion) {
    Leave();
    states_.push_back(State{std::move(stateName), parameter, value, false, std::move(motion)});
}

void Animator::BindTrigger(const std::string& trigger, std::string stateName, Motion motion) {
    Leave();
    states_.push_back(State{std::move(stateName), trigger, true, true, std::move(motion)});
}

const std::string& Animator::currentState() const {
    return current_ == kNoState ? none_ : states_[static_cast<std::size_t>(current_)].name;
}

// Picks the state for this frame in a fixed order: a newly set trigger, a trigger motion still
// running, the first matching flag, then the default. restart tells LateUpdate to begin again even
// when the index is unchanged.
int Animator::Choose(bool& restart) {
    restart = false;
    for (std::size_t i = 1; i < states_.size(); ++i) {
        const State& s = states_[i];
        // erase tests and consumes the trigger in one step. Only one is taken per call, so a
        // second bound trigger stays set and interrupts this one on the next frame.
        if (s.trigger && triggers_.erase(s.parameter) > 0) {
            restart = true;
            return static_cast<int>(i);
        }
    }
    if (current_ != kNoState) {
        const State& s = states_[static_cast<std::size_t>(current_)];
        // Holds a trigger state for one duration, even if its motion is marked as looping; flags
        // have no say until then.
        if (s.trigger && stateTime_ < s.motion.duration()) return current_;
    }
    for (std::size_t i = 1; i < states_.size(); ++i) {
        const State& s = states_[i];
        // A flag that was never set reads as false, so a state bound to false matches from the
        // start.
        if (!s.trigger && GetBool(s.parameter) == s.value) return static_cast<int>(i);
    }
    return 0;
}

void Animator::LateUpdate() {
    // Time advances before the choice, so a state entered below shows its first frame at time 0.
    if (current_ != kNoState) stateTime_ += world().time().deltaTime;
    bool restart = false;
    int next = Choose(restart);
    if (next != current_ || restart) {
        Leave();
        Enter(next);
    }
    // current_ is a valid index from here on: either it was kept, or Enter has just set it.
    const Motion& m = states_[static_cast<std::size_t>(current_)].motion;
    if (finished_) return;
    bool once = !m.loop || states_[static_cast<std::size_t>(current_)].trigger;
    // A one-shot state can stay chosen after its end, such as a default motion made with Once().
    // It goes back to the rest pose and then idles until the next Enter.
    if (once && stateTime_ >= m.duration()) {
        for (auto& t : targets_) Restore(t);
        finished_ = true;
        return;
    }
    Apply();
}

void Animator::OnDisable() { Leave(); }

void Animator::Enter(int state) {
    current_ = state;
    stateTime_ = 0.0f;
    finished_ = false;
    // Keeps one entry per track, in track order, because Apply pairs the two lists by index. That
    // needs trackTargets_ to be empty here, which Leave sees to.
    for (const auto& track : states_[static_cast<std::size_t>(state)].motion.tracks)
        trackTargets_.push_back(TargetFor(track));
}

void Animator::Leave() {
    // Must run before the lists are cleared, since the rest poses are stored in the targets. With
    // no state entered the lists are empty and this does nothing to the pose.
    for (auto& t : targets_) Restore(t);
    targets_.clear();
    trackTargets_.clear();
    current_ = kNoState;
    stateTime_ = 0.0f;
    finished_ = false;
}

// Finds or creates the target for a track's path. Tracks with the same path share one target, so
// their offsets add up over a single rest pose. It returns an index because targets_ may
// reallocate as it grows.
int Animator::TargetFor(const MotionTrack& track) {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].path == track.target) {
            // The target may have been made by a track of another kind, which needs no sprite
            // renderer.
            if (track.kind == MotionTrack::Kind::Sprites && !targets_[i].sprite) return -1;
            return static_cast<int>(i);
        }
    Transform* t = track.target.empty() ? &transform() : transform().Find(track.target);
    SpriteRenderer* sprite = t ? t->gameObject().GetComponent<SpriteRenderer>() : nullptr;
    const char* problem =
        !t ? "no child" : (track.kind == MotionTrack::Kind::Sprites && !sprite ? "no sprite on" : nullptr);
    if (problem) {
        // missingLogged_ outlives the state, so a path is logged once per animator and not on each
        // entry.
        if (missingLogged_.insert(track.target).second)
            world().log().Info("Animator on \"", name(), "\": ", problem, " \"", track.target, "\"");
        return -1;
    }
    Target target;
    target.path = track.target;
    target.transform = Ref<Transform>(t);
    target.sprite = Ref<SpriteRenderer>(sprite);
    targets_.push_back(std::move(target));
    return static_cast<int>(targets_.size()) - 1;
}

// Works in two passes: first all tracks are summed into their targets, then each target is written
// once. Writing track by track would make one track's output look like the rest pose of the next.
void Animator::Apply() {
    for (auto& t : targets_) {
        // Offsets are measured from the rest pose, not from the last frame, so the sums start at
        // zero.
        t.move = t.turn = t.grow = glm::vec3(0.0f);
        t.moves = t.turns = t.grows = false;
        t.frame = nullptr;
    }
    const auto& tracks = states_[static_cast<std::size_t>(current_)].motion.tracks;
    for (std::size_t i = 0; i < tracks.size() && i < trackTargets_.size(); ++i) {
        if (trackTargets_[i] < 0) continue;
        const MotionTrack& track = tracks[i];
        Target& t = targets_[static_cast<std::size_t>(trackTargets_[i])];
        float w = track.WaveAt(stateTime_);
        switch (track.kind) {
            case MotionTrack::Kind::Bob:
                t.move += track.amount * w;
                t.moves = true;
                break;
            case MotionTrack::Kind::Sway:
                t.turn += track.amount * w;
                t.turns = true;
                break;
            case MotionTrack::Kind::Spin:
                // At 90 degrees per second, 5 seconds give 450, which is added as 90.
                t.turn += WrapDegrees(track.amount * w);
                t.turns = true;
                break;
            case MotionTrack::Kind::Pulse:
                t.grow += track.amount * w;
                t.grows = true;
                break;
            case MotionTrack::Kind::Sprites:
                if (!track.frames.empty()) {
                    auto n = static_cast<long long>(track.frames.size());
                    // With 4 frames and period 0.8, t = 1.1 gives w = 1.375, so k = 5 and frame 1
                    // is shown. The max keeps a negative phase from producing a negative index.
                    auto k = static_cast<long long>(std::floor(std::max(0.0f, w) * static_cast<float>(n)));
                    t.frame = &track.frames[static_cast<std::size_t>(k % n)];
                }
                break;
        }
    }
    for (auto& t : targets_) {
        Transform* tr = t.transform.get();
        if (!tr) continue;
        // A channel someone else wrote since our last frame takes that value as its rest pose.
        auto rest = [](Channel& c, const glm::vec3& current) -> const glm::vec3& {
            // Say the rest height is 10 and we wrote 12. If it still reads 12, the base stays 10
            // and offsets don't pile up; if a tween has set 20, the base becomes 20. The
            // comparison is exact, so it relies on the transform returning a value just as it was
            // set.
            if (!c.active || current != c.written) c.base = current;
            c.active = true;
            return c.base;
        };
        if (t.moves) {
            t.position.written = rest(t.position, tr->localPosition()) + t.move;
            tr->SetLocalPosition(t.position.written);
        }
        if (t.turns) {
            t.euler.written = rest(t.euler, tr->localEulerAngles()) + t.turn;
            tr->SetLocalEulerAngles(t.euler.written);
        }
        if (t.grows) {
            const glm::vec3& base = rest(t.scale, tr->localScale());
            // The offset is a fraction of the rest scale: a base of 2 with grow 0.1 gives 2.2.
            t.scale.written = base + base * t.grow;
            tr->SetLocalScale(t.scale.written);
        }
        SpriteRenderer* sr = t.sprite.get();
        if (t.frame && sr) {
            // Same rule as for the channels: a sprite we did not write becomes the one to restore.
            if (!t.spriteActive || sr->sprite != t.writtenSprite) t.baseSprite = sr->sprite;
            t.spriteActive = true;
            t.writtenSprite = *t.frame;
            sr->sprite = t.writtenSprite;
        }
    }
}

// Puts back only values that are still ours; anything written elsewhere since the last frame is
// left alone.
void Animator::Restore(Target& t) {
    if (Transform* tr = t.transform.get()) {
        if (t.position.active && tr->localPosition() == t.position.written) tr->SetLocalPosition(t.position.base);
        if (t.euler.active && tr->localEulerAngles() == t.euler.written) tr->SetLocalEulerAngles(t.euler.base);
        if (t.scale.active && tr->localScale() == t.scale.written) tr->SetLocalScale(t.scale.base);
    }
    if (SpriteRenderer* sr = t.sprite.get(); sr && t.spriteActive && sr->sprite == t.writtenSprite)
        sr->sprite = t.baseSprite;
    // Inactive channels read a new rest pose at the next Apply.
    t.position.active = t.euler.active = t.scale.active = t.spriteActive = false;
}

}  // namespace engine
