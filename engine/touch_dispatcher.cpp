/*
 * Turns the frame's sampled touches into OnTouchDown, OnTouchDrag and OnTouchUp calls on the
 * objects that fingers hold. Dispatch first settles held fingers missing from the sample, then
 * handles each touch by phase: a hit test picks the target at the start, and held_ carries it from
 * frame to frame. The hit test is not repeated during a drag, so a finger keeps its object even
 * after sliding off it.
 */
#include "engine/touch_dispatcher.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace engine {

bool TouchDispatcher::Reachable(const Ref<GameObject>& target) {
    GameObject* g = target.get();
    return g && !g->destroyed() && g->activeInHierarchy();
}

TouchDispatcher::Held* TouchDispatcher::Find(int fingerId) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.fingerId == fingerId; });
    return it == held_.end() ? nullptr : &*it;
}

void TouchDispatcher::Drop(int fingerId) {
    std::erase_if(held_, [&](const Held& h) { return h.fingerId == fingerId; });
}

GameObject* TouchDispatcher::TargetOf(int fingerId) const {
    for (const Held& h : held_)
        if (h.fingerId == fingerId && Reachable(h.target)) return h.target.get();
    return nullptr;
}

Collider* TouchDispatcher::HitAt(glm::vec2 screen) const {
    Camera* cam = world_->mainCamera();
    if (!cam) return nullptr;
    const glm::vec3 p = cam->ScreenToWorldPoint(screen);
    for (Collider* c : world_->physics().OverlapPointAll({p.x, p.y}))
        if (c->takesTouches) return c;
    return world_->physics().Raycast(cam->ScreenPointToRay(screen), true);
}

void TouchDispatcher::Dispatch() {
    // A copy: handlers may do anything, but the frame's touches stay as sampled.
    const std::vector<Touch> touches = world_->input().touches();

    // A finger that vanished without an end (the source was swapped) lets go as cancelled.
    std::vector<Held> vanished;
    // Collected first and told afterwards, so that no handler runs while held_ is being erased
    // from.
    std::erase_if(held_, [&](const Held& h) {
        bool gone =
            std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == h.fingerId; });
        if (gone) vanished.push_back(h);
        return gone;
    });
    for (Held& h : vanished) {
        // The release reports the place the finger was last seen at, with no movement.
        Touch t = h.last;
        t.phase = TouchPhase::Canceled;
        t.deltaPosition = glm::vec2(0.0f);
        if (Reachable(h.target)) Physics::SendToObject(*h.target, [&](Component& c) { c.OnTouchUp(t); });
    }

    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began: {
                // An id that begins again while still held loses its old target without an
                // OnTouchUp.
                Drop(t.fingerId);
                Collider* hit = HitAt(t.position);
                if (!hit) break;
                Ref<GameObject> target(&hit->gameObject());
                // Recorded before the handler runs, so TargetOf already answers inside
                // OnTouchDown.
                held_.push_back({t.fingerId, target, t});
                Physics::SendToObject(*target, [&](Component& c) { c.OnTouchDown(t); });
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                Held* h = Find(t.fingerId);
                if (!h) break;
                if (!Reachable(h->target)) {
                    // Forgotten for good: an object hidden and shown again during the same touch
                    // gets no further calls until a new touch begins on it.
                    Drop(t.fingerId);
                    break;
                }
                h->last = t;
                Ref<GameObject> target = h->target;
                Physics::SendToObject(*target, [&](Component& c) { c.OnTouchDrag(t); });
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                Held* h = Find(t.fingerId);
                if (!h) break;
                Ref<GameObject> target = h->target;
                // Let go before the handler runs, so inside OnTouchUp TargetOf no longer names
                // this object for the finger.
                Drop(t.fingerId);
                if (Reachable(target)) Physics::SendToObject(*target, [&](Component& c) { c.OnTouchUp(t); });
                break;
            }
        }
    }
}

}  // namespace engine
