#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace engine {

class Collider;
class Rigidbody2D;
class World;

// Trigger overlaps and shape queries for the colliders of one world.
//
// There are two separate spaces, one for 2D colliders and one for 3D boxes (flattened onto
// the screen plane), so a 2D and a 3D collider never meet. Each space is a Box2D broad
// phase (b2BroadPhase) that reports candidate pairs whose fattened bounds meet; the pairs
// persist, and b2TestOverlap on the exact shapes decides each step whether they overlap
// (again only when one of the two shapes changed). We do not run b2World: the game needs
// overlaps only, and a b2World would report them only for dynamic bodies, push solid
// dynamic bodies apart and let resting ones fall asleep. Owning the pair list also lets us
// order every callback by collider registration, so a run is reproducible.
//
// Each Step (once per fixed step, after FixedUpdate):
//  1. Rigidbody2D velocities move their objects.
//  2. Every live collider (enabled, on an active, not destroyed object) takes its shape
//     from its object's world matrix; the others leave the tree.
//  3. Pairs of overlapping colliders in one space where at least one is a trigger are
//     collected. Two plain colliders never report each other.
//  4. Callbacks, to every active enabled component of each collider's own object:
//     first the exits of pairs that ended (no longer overlapping, or a collider no longer
//     live: disabled, hidden, destroyed), then in pair order an enter for a new pair and a
//     stay for a pair that was already there (so the first overlapping step gets enter
//     only). 2D colliders get OnTrigger*2D, 3D boxes OnTriggerEnter/Stay/Exit. A side only
//     gets an exit after it got an enter; a destroyed object never gets anything.
// A collider freed before the next step (destroyed objects go at the end of the frame)
// sends its exits as it goes. Callbacks may switch colliders off, hide or destroy objects
// or add colliders: a pair whose collider stops being live is skipped for the rest of the
// step and exits on the next one; a new collider joins on the next step.
class Physics {
public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void Step(float fixedDelta);

    // 2D colliders (triggers included) containing the point, best first: the one whose
    // shape centre is nearest the camera (smallest world z), ties to the collider that
    // registered (woke) last. Shapes are taken from the objects as they are now.
    Collider* OverlapPoint(glm::vec2 worldPoint);
    std::vector<Collider*> OverlapPointAll(glm::vec2 worldPoint);
    // The 3D box a ray hits: where the ray crosses the box's depth (its centre's world z)
    // the point must lie inside the box's outline, at or ahead of the ray's origin. The
    // nearest crossing wins, ties to the collider that registered last. touchesOnly: boxes
    // that let touches through are not hit.
    Collider* Raycast(const Ray& ray, bool touchesOnly = false);

    // Overlapping pairs known after the last step.
    int pairCount() const { return static_cast<int>(pairs_.size()); }

    // Calls fn on every active enabled component of the object; stops if the object
    // goes away meanwhile, and skips the rest if it is hidden.
    template <class Fn>
    static void SendToObject(GameObject& object, Fn&& fn);

    // Used by Collider and Rigidbody2D.
    void Register(Collider& collider);
    void Unregister(Collider& collider);  // sends the collider's exits
    void Forget(Collider& collider);  // leaves silently
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);

private:
    struct Pair {
        Ref<Collider> a, b;  // a registered before b
        std::uint64_t seqA = 0, seqB = 0;
        bool toldA = false, toldB = false;  // that side got its enter
    };
    // Two colliders whose fattened bounds meet, with at least one trigger.
    struct Candidate {
        Collider* a;  // registered before b
        Collider* b;
        bool tested = false;
        bool overlapping = false;
    };
    struct PairSink;
    enum class Kind { Enter, Stay, Exit };

    static bool IsLive(const Collider& c);
    static bool Before(const Pair& x, const Pair& y);
    static bool CandidateBefore(const Candidate& x, const Candidate& y);
    b2BroadPhase& PhaseOf(const Collider& c);
    void MoveBodies(float dt);
    void Sync();
    void UpdateCandidates();
    void FindPairs();
    void Dispatch();
    void DeliverExit(Pair& p);
    void DeliverSide(Pair& p, bool sideA);
    static void Send(Collider& self, Collider& other, Kind kind);

    b2BroadPhase phase2D_;
    b2BroadPhase phase3D_;
    std::uint64_t nextSeq_ = 1;
    std::vector<Collider*> colliders_;  // registration order
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider*> live_;  // this step's live colliders, registration order
    std::vector<Candidate> candidates_;  // sorted by registration
    std::vector<Candidate> newCandidates_;
    std::vector<Pair> pairs_;  // sorted by (seqA, seqB)
    std::vector<Pair> found_;
    std::vector<Pair> next_;
};

template <class Fn>
void Physics::SendToObject(GameObject& object, Fn&& fn) {
    Ref<GameObject> keep(&object);
    // By index: a hook may add components while we walk.
    for (std::size_t i = 0;; ++i) {
        if (!keep || object.destroyed()) return;
        const auto& list = object.components();
        if (i >= list.size()) return;
        Component& c = *list[i];
        if (c.isActiveAndEnabled()) fn(c);  // false for all once the object is hidden
    }
}

}  // namespace engine
