#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/color.h"
#include "engine/ease.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace engine {

class World;
class GameObject;

// Owns every running tween of a world in one contiguous array. Update (step 6 of the
// frame) advances them in creation order, so of two tweens on the same value the newer
// one wins. A tween made during Update starts on the next frame's Update; one made
// earlier in a frame gets that frame's whole delta.
//
// Tweens die with their target: once the target object is destroyed (World::Destroy is
// enough) the tween is killed without touching the target and without its callback.
class TweenManager : public Object {
public:
    // What a built-in tween drives; the builders of tweens.h pick one. The target object
    // must be of the matching type: Transform for the first five, Camera for OrthoSize,
    // SpriteRenderer for Color and Alpha.
    enum class Property : std::uint8_t {
        LocalPosition,
        Position,
        LocalEuler,
        Euler,
        LocalScale,
        OrthoSize,
        Color,
        Alpha,
        Custom,
    };

    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float deltaSeconds);
    // Kills every tween; with complete each first jumps to its end and runs its callback.
    void KillAll(bool complete = false);
    // Kills every tween of target (of a GameObject: also those of its transform and
    // components); returns how many.
    int Kill(const Object& target, bool complete = false);
    int activeCount() const { return live_; }

    // Tweens a value of target through its own accessors; the world calls set only while
    // target lives.
    Tween To(Object& target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween To(Object& target, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
             float duration);
    Tween To(Object& target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
             float duration);
    Tween To(Object& target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
             engine::Color end, float duration);

    // A tween of a built-in property; axis -1 drives all of it, 0..2 one component.
    Tween Add(Object& target, Property property, int axis, const glm::vec4& end, float duration);

private:
    friend class Tween;

    struct Accessors {
        std::function<glm::vec4()> get;
        std::function<void(const glm::vec4&)> set;
    };

    enum class State : std::uint8_t { Waiting, Playing, Dead };

    struct Data {
        Object* target = nullptr;
        GameObject* owner = nullptr;  // checked for a pending destroy
        std::weak_ptr<const char> life;
        std::unique_ptr<Accessors> custom;
        std::function<void()> onComplete;
        glm::vec4 start{0.0f};
        glm::vec4 change{0.0f};
        glm::vec4 end{0.0f};
        float duration = 0.0f;
        float delay = 0.0f;
        float delayLeft = 0.0f;
        float time = 0.0f;  // within the current play
        float overshoot = kDefaultOvershoot;
        int loops = 1;
        int completed = 0;
        std::uint32_t slot = 0;
        Property property = Property::Custom;
        std::int8_t axis = -1;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        State state = State::Waiting;
        bool relative = false;
        bool ignoreTimeScale = false;
    };

    struct Slot {
        std::uint32_t index = 0;
        std::uint32_t generation = 1;
        std::uint32_t completedGeneration = 0;  // the last generation that played to its end
    };

    Tween Create(Object& target, Property property, int axis, const glm::vec4& end, float duration,
                 std::unique_ptr<Accessors> custom);
    Data* Find(std::uint32_t slot, std::uint32_t generation);
    const Data* Find(std::uint32_t slot, std::uint32_t generation) const;
    static bool TargetAlive(const Data& d);
    static glm::vec4 Read(const Data& d);
    static void Write(Data& d, const glm::vec4& v);
    static glm::vec4 ValueAt(const Data& d, float time, int play);
    static bool Infinite(const Data& d) { return d.loops < 0; }
    void Begin(std::size_t index);
    void Advance(std::size_t index, float step);
    void Finish(std::size_t index);
    void KillAt(std::size_t index, bool complete);
    void MarkDead(Data& d);
    void Compact();

    World* world_;
    std::vector<Data> tweens_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    int live_ = 0;
    int updating_ = 0;
    bool hasDead_ = false;
};

}  // namespace engine
