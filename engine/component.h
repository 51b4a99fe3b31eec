#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class WiringCheck;
struct Touch;

// Identifies one started routine so it can be stopped; 0 is "none".
using RoutineHandle = std::uint64_t;

// A behaviour attached to one GameObject. The world calls the hooks in the frame order
// written down in docs/architecture.md.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // World::Destroy was called on it or its object; it is freed at the end of the frame.
    bool destroyed() const { return destroyed_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // These three mark the component when they run, so the world stops calling the ones a
    // component does not override (most of them: every frame, in every pass).
    virtual void Update() { idle_ |= kIdleUpdate; }
    virtual void FixedUpdate() { idle_ |= kIdleFixedUpdate; }
    virtual void LateUpdate() { idle_ |= kIdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Reports what the builder left unwired or set wrong (engine/wiring_check.h). Called by
    // World::WiringWarnings, never during play.
    virtual void CheckWiring(WiringCheck&) const {}

    // The object whose collider is under the finger when a touch begins gets down, then
    // drag every frame and up on release wherever the finger is.
    virtual void OnTouchDown(const Touch&) {}
    virtual void OnTouchDrag(const Touch&) {}
    virtual void OnTouchUp(const Touch&) {}

    virtual void OnTriggerEnter2D(Collider&) {}
    virtual void OnTriggerStay2D(Collider&) {}
    virtual void OnTriggerExit2D(Collider&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Runs the routine at once up to its first wait; it ends with this object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls fn after delay seconds of game time, under a name that CancelInvoke knows.
    void Invoke(const std::string& method, float delay, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    static constexpr std::uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
    std::uint8_t idle_ = 0;
};

}  // namespace engine
