#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {

class SpriteRenderer;

// One simple motion of the animator's object or of a child below it. Offsets are laid on
// top of whatever pose the rest of the game gives the transform, so tweens still work.
struct MotionTrack {
    enum class Kind {
        Bob,  // local position += amount * wave
        Sway,  // local euler angles += amount * wave (degrees)
        Pulse,  // local scale += rest scale * amount * wave
        Spin,  // local euler angles += amount degrees per period, forever
        Sprites,  // the target's SpriteRenderer shows frames in turn
    };
    enum class Wave {
        Sine,  // -1..1 and back, smooth
        Hop,  // 0..1..0 once per period: a jump or a beat
    };

    Kind kind = Kind::Bob;
    // Child path below the animator's object ("Head", "Body/Arm"); empty is the object itself.
    std::string target;
    glm::vec3 amount{0.0f};
    float period = 1.0f;
    float phase = 0.0f;  // fraction of the period
    Wave wave = Wave::Sine;
    std::vector<std::string> frames;  // sprite paths, each shown for period / count

    // The offset factor at time t (seconds since the motion began); for spins and sprite
    // frames, the periods played so far.
    float WaveAt(float t) const;
};

// What a state does: one or more tracks, looping or played once.
struct Motion {
    std::vector<MotionTrack> tracks;
    bool loop = true;
    // Length of one play; 0 takes the longest track period.
    float length = 0.0f;

    static Motion Bob(const glm::vec3& amplitude, float period, std::string target = {});
    static Motion Sway(const glm::vec3& degrees, float period, std::string target = {});
    static Motion Pulse(float fraction, float period, std::string target = {});
    static Motion Spin(const glm::vec3& degreesPerSecond, std::string target = {});
    static Motion Sprites(std::vector<std::string> frames, float period, std::string target = {});

    // Adds the other motion's tracks, so one state can move several joints.
    Motion& With(const Motion& other);
    Motion& Once();
    Motion& Hop();  // every oscillating track goes up and back instead of both ways
    Motion& Phase(float fraction);

    float duration() const;
    bool empty() const { return tracks.empty(); }
};

// A small state machine of named flags and triggers. The scene builder binds parameter
// states to motions; the first bound flag state whose value matches wins, otherwise the
// default state plays. A bound trigger plays its motion once and is consumed; a trigger
// nobody binds stays set until ResetTrigger. Leaving a state puts the pose back.
// Disabling the animator (or hiding its object) stops the motion and restores the pose;
// parameters keep their values.
class Animator : public Component {
public:
    static constexpr const char* kDefaultState = "Idle";

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    void SetDefault(Motion motion, std::string stateName = kDefaultState);
    void BindBool(const std::string& parameter, bool value, std::string stateName, Motion motion);
    void BindTrigger(const std::string& trigger, std::string stateName, Motion motion);

    // Empty while disabled or before the first frame.
    const std::string& currentState() const;
    float stateTime() const { return stateTime_; }

    // Runs after tweens so its offsets sit on top of the frame's final pose.
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct State {
        std::string name;
        std::string parameter;
        bool value = true;
        bool trigger = false;
        Motion motion;
    };
    // Remembers what we wrote, so a write from elsewhere becomes the new rest pose.
    struct Channel {
        glm::vec3 base{0.0f};
        glm::vec3 written{0.0f};
        bool active = false;
    };
    struct Target {
        std::string path;
        Ref<Transform> transform;
        Ref<SpriteRenderer> sprite;
        Channel position, euler, scale;
        std::string baseSprite, writtenSprite;
        bool spriteActive = false;
        // Summed offsets of this frame.
        glm::vec3 move{0.0f}, turn{0.0f}, grow{0.0f};
        bool moves = false, turns = false, grows = false;
        const std::string* frame = nullptr;
    };

    int Choose(bool& restart);
    void Enter(int state);
    void Leave();
    void Apply();
    void Restore(Target& target);
    int TargetFor(const MotionTrack& track);

    static constexpr int kNoState = -1;
    // Entry 0 is the default state; bindings follow in the order they were made.
    std::vector<State> states_{State{kDefaultState, {}, true, false, {}}};
    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;
    int current_ = kNoState;
    float stateTime_ = 0.0f;
    bool finished_ = false;
    std::vector<Target> targets_;
    std::vector<int> trackTargets_;  // per track of the current motion; -1 if missing
    std::set<std::string> missingLogged_;
    std::string none_;
};

}  // namespace engine
