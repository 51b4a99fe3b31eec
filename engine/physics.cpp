/*
 * Keeps the trigger pairs of two Box2D broad phases up to date and turns them into callbacks, and
 * answers point and ray queries from the same shapes. Sync feeds collider shapes into the trees,
 * UpdateCandidates maintains pairs with touching fattened bounds, FindPairs tests them exactly,
 * and Dispatch compares the result with pairs_ to choose enter, stay or exit. The lists of pairs
 * stay sorted by registration number, which the searches and merges depend on. Queries call Sync
 * too, so changed_ has to survive until the next FindPairs.
 */
#include "engine/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/rigidbody_2d.h"
#include "engine/world.h"

namespace engine {

namespace {

b2Transform Identity() {
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}

// Best first: nearest the camera, then the latest registered.
bool Nearer(float depthA, std::uint64_t seqA, float depthB, std::uint64_t seqB) {
    if (depthA != depthB) return depthA < depthB;
    return seqA > seqB;
}

}  // namespace

Physics::Physics(World&) {}

// Clears the back pointers, so a collider or body that outlives this object is not left with a
// dangling one.
Physics::~Physics() {
    for (Collider* c : colliders_) c->physics_ = nullptr;
    for (Rigidbody2D* b : bodies_) b->physics_ = nullptr;
}

b2BroadPhase& Physics::PhaseOf(const Collider& c) { return c.is3D() ? phase3D_ : phase2D_; }

bool Physics::IsLive(const Collider& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }

// Orders by seqA, then seqB: (2,9) comes before (2,10), and both before (3,4).
bool Physics::Before(const Pair& x, const Pair& y) { return x.seqA < y.seqA || (x.seqA == y.seqA && x.seqB < y.seqB); }

bool Physics::CandidateBefore(const Candidate& x, const Candidate& y) {
    return x.a->seq_ < y.a->seq_ || (x.a == y.a && x.b->seq_ < y.b->seq_);
}

// ---------------------------------------------------------------- registration

void Physics::Register(Collider& c) {
    // A second registration changes nothing. One after Forget takes a fresh, higher number, so
    // colliders_ stays in ascending seq_ order.
    if (c.physics_) return;
    c.physics_ = this;
    c.seq_ = nextSeq_++;
    colliders_.push_back(&c);
}

// Clears every list that holds the collider as a raw pointer. pairs_ holds Refs and is left alone,
// so a pair already reported is only ended by a later Dispatch.
void Physics::Forget(Collider& c) {
    if (c.physics_ != this) return;
    if (c.proxy_ >= 0) PhaseOf(c).DestroyProxy(c.proxy_);
    c.proxy_ = -1;
    c.physics_ = nullptr;
    std::erase(colliders_, &c);
    std::erase(live_, &c);
    std::erase_if(candidates_, [&](const Candidate& k) { return k.a == &c || k.b == &c; });
}

void Physics::Unregister(Collider& c) {
    // The collider is about to be freed: its partners hear the exit now, while it exists.
    std::vector<Pair> ending;
    std::erase_if(pairs_, [&](Pair& p) {
        if (p.a.get() != &c && p.b.get() != &c) return false;
        ending.push_back(std::move(p));
        return true;
    });
    // The collider leaves the lists before any callback runs; the Refs in ending still reach it
    // for the exits.
    Forget(c);
    for (Pair& p : ending) DeliverExit(p);
}

void Physics::Register(Rigidbody2D& b) {
    if (b.physics_) return;
    b.physics_ = this;
    bodies_.push_back(&b);
}

void Physics::Unregister(Rigidbody2D& b) {
    if (b.physics_ != this) return;
    b.physics_ = nullptr;
    std::erase(bodies_, &b);
}

// ---------------------------------------------------------------- the step

void Physics::Step(float fixedDelta) {
    MoveBodies(fixedDelta);
    Sync();
    UpdateCandidates();
    FindPairs();
    Dispatch();
    live_.clear();
}

void Physics::MoveBodies(float dt) {
    // An index stays valid if bodies_ grows during Advance, where an iterator would not.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& b = *bodies_[i];
        if (b.isActiveAndEnabled() && !b.gameObject().destroyed()) b.Advance(dt);
    }
}

void Physics::Sync() {
    live_.clear();
    for (Collider* c : colliders_) {
        bool live = IsLive(*c);
        if (live) {
            c->Refresh();
            live = c->hasShape();
        }
        b2BroadPhase& phase = PhaseOf(*c);
        if (!live) {
            if (c->proxy_ >= 0) phase.DestroyProxy(c->proxy_);
            // A proxy of -1 means absent from the tree: UpdateCandidates drops its pairs, and a
            // later CreateProxy gets them reported again.
            c->proxy_ = -1;
            continue;
        }
        if (c->proxy_ < 0) {
            c->proxy_ = phase.CreateProxy(c->aabb_, c);
            // A query's Sync may have removed the proxy and this one restored it with the old
            // candidate still listed; the flag forces a new exact test.
            c->changed_ = true;
            c->wasTrigger_ = c->isTrigger;
        } else if (c->proxyStale_) {
            // Does little while the new bounds fit inside the fattened ones. Zero displacement
            // means the bounds are not stretched ahead of the movement.
            phase.MoveProxy(c->proxy_, c->aabb_, b2Vec2(0.0f, 0.0f));
        }
        if (c->wasTrigger_ != c->isTrigger) {
            // It may now pair with plain colliders it was not paired with: look around again.
            c->wasTrigger_ = c->isTrigger;
            c->changed_ = true;
            // Say two plain boxes overlap and PairSink turned the pair away. If one becomes a
            // trigger without moving, only this touch makes UpdatePairs report the pair again.
            phase.TouchProxy(c->proxy_);
        }
        c->proxyStale_ = false;
        live_.push_back(c);
    }
}

// Receives UpdatePairs' reports; the user data are the Collider pointers given to CreateProxy.
struct Physics::PairSink {
    std::vector<Candidate>* out;
    void AddPair(void* userA, void* userB) {
        auto* a = static_cast<Collider*>(userA);
        auto* b = static_cast<Collider*>(userB);
        if (!a->isTrigger && !b->isTrigger) return;
        // One fixed order per pair lets duplicates compare equal and gives callbacks their
        // registration order.
        if (b->seq_ < a->seq_) std::swap(a, b);
        out->push_back({a, b});
    }
};

void Physics::UpdateCandidates() {
    // Drop pairs that can no longer meet: a side gone from the broad phase, bounds apart, or
    // no trigger left between them.
    std::erase_if(candidates_, [this](const Candidate& k) {
        if (k.a->proxy_ < 0 || k.b->proxy_ < 0 || !(k.a->isTrigger || k.b->isTrigger)) return true;
        return !PhaseOf(*k.a).TestOverlap(k.a->proxy_, k.b->proxy_);
    });
    // New pairs from the proxies that moved out of their bounds, appeared, or changed kind.
    newCandidates_.clear();
    PairSink sink{&newCandidates_};
    phase2D_.UpdatePairs(&sink);
    phase3D_.UpdatePairs(&sink);
    if (newCandidates_.empty()) return;
    std::sort(newCandidates_.begin(), newCandidates_.end(), CandidateBefore);
    const std::size_t old = candidates_.size();
    // With old {(1,2)} and new {(1,2),(1,3),(1,3)}, the search skips the first, the second is
    // appended, and the third equals back() and is skipped. The end iterator is rebuilt each time
    // because push_back may reallocate.
    for (const Candidate& k : newCandidates_) {
        auto end = candidates_.begin() + static_cast<std::ptrdiff_t>(old);
        if (std::binary_search(candidates_.begin(), end, k, CandidateBefore)) continue;
        if (candidates_.size() > old && !CandidateBefore(candidates_.back(), k)) continue;  // repeated
        candidates_.push_back(k);
    }
    std::inplace_merge(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(old), candidates_.end(),
                       CandidateBefore);
}

void Physics::FindPairs() {
    found_.clear();
    const b2Transform id = Identity();
    for (Candidate& k : candidates_) {
        // An earlier verdict is reused while neither shape has changed. Walking candidates_ in
        // order also leaves found_ sorted, as Dispatch needs.
        if (!k.tested || k.a->changed_ || k.b->changed_) {
            k.overlapping =
                b2TestOverlap(k.a->aabb_, k.b->aabb_) && b2TestOverlap(&k.a->shape(), 0, &k.b->shape(), 0, id, id);
            k.tested = true;
        }
        if (k.overlapping)
            found_.push_back(Pair{Ref<Collider>(k.a), Ref<Collider>(k.b), k.a->seq_, k.b->seq_, false, false});
    }
    // Cleared here and not in Sync, so a change first seen by a query between steps still causes a
    // retest.
    for (Collider* c : live_) c->changed_ = false;
}

void Physics::Dispatch() {
    // pairs_ is moved out while callbacks run; a collider freed meanwhile reads as null.
    std::vector<Pair> prev = std::move(pairs_);
    pairs_.clear();
    next_.clear();

    std::vector<Pair> gone;
    // Walks both sorted lists together. With prev (1,2),(1,4),(3,5) and found (1,4),(2,3): (1,2)
    // has ended, (1,4) continues and inherits its told flags, (2,3) is new, and (3,5) is left over
    // and ends too.
    std::size_t i = 0;
    for (Pair& f : found_) {
        while (i < prev.size() && Before(prev[i], f)) gone.push_back(std::move(prev[i++]));
        if (i < prev.size() && !Before(f, prev[i])) {
            f.toldA = prev[i].toldA;
            f.toldB = prev[i].toldB;
            ++i;
        }
    }
    while (i < prev.size()) gone.push_back(std::move(prev[i++]));

    for (Pair& p : gone) DeliverExit(p);
    for (Pair& p : found_) {
        DeliverSide(p, true);
        DeliverSide(p, false);
        // A pair that neither side heard of is forgotten, so it can still begin with an enter. One
        // that was told is kept even if a callback just disabled a collider, which gives the next
        // step an exit to send.
        if (p.toldA || p.toldB) next_.push_back(std::move(p));
    }
    found_.clear();
    // Anything that registered while we dispatched stays out of pairs_ until it is found.
    pairs_.swap(next_);
}

void Physics::DeliverSide(Pair& p, bool sideA) {
    Collider* self = sideA ? p.a.get() : p.b.get();
    Collider* other = sideA ? p.b.get() : p.a.get();
    // Checked for each side, since the first side's callback may have disabled the other collider.
    // That side then stays untold and later gets no exit.
    if (!self || !other || !IsLive(*self) || !IsLive(*other)) return;
    bool& told = sideA ? p.toldA : p.toldB;
    const Kind kind = told ? Kind::Stay : Kind::Enter;
    told = true;
    Send(*self, *other, kind);
}

void Physics::DeliverExit(Pair& p) {
    for (bool sideA : {true, false}) {
        Collider* self = sideA ? p.a.get() : p.b.get();
        Collider* other = sideA ? p.b.get() : p.a.get();
        bool& told = sideA ? p.toldA : p.toldB;
        // Unlike DeliverSide this does not ask for live colliders: a disabled one still hears its
        // exit, and other may belong to a destroyed object.
        if (!told || !self || !other || self->gameObject().destroyed()) continue;
        told = false;
        Send(*self, *other, Kind::Exit);
    }
}

void Physics::Send(Collider& self, Collider& other, Kind kind) {
    const bool is3D = self.is3D();
    SendToObject(self.gameObject(), [&](Component& c) {
        switch (kind) {
            case Kind::Enter:
                is3D ? c.OnTriggerEnter(other) : c.OnTriggerEnter2D(other);
                break;
            case Kind::Stay:
                is3D ? c.OnTriggerStay(other) : c.OnTriggerStay2D(other);
                break;
            case Kind::Exit:
                is3D ? c.OnTriggerExit(other) : c.OnTriggerExit2D(other);
                break;
        }
    });
}

// ---------------------------------------------------------------- queries

std::vector<Collider*> Physics::OverlapPointAll(glm::vec2 point) {
    Sync();
    std::vector<Collider*> hits;
    struct Query {
        const b2BroadPhase* phase;
        b2Vec2 point;
        std::vector<Collider*>* out;
        bool QueryCallback(int32 proxyId) {
            auto* c = static_cast<Collider*>(phase->GetUserData(proxyId));
            // The tree compares fattened bounds, so a reported collider may still miss the point.
            // Returning true continues the search.
            if (c->shape().TestPoint(Identity(), point)) out->push_back(c);
            return true;
        }
    };
    Query q{&phase2D_, b2Vec2(point.x, point.y), &hits};
    b2AABB box;
    box.lowerBound = q.point;
    box.upperBound = q.point;
    phase2D_.Query(&q, box);
    live_.clear();
    std::sort(hits.begin(), hits.end(),
              [](const Collider* a, const Collider* b) { return Nearer(a->depth_, a->seq_, b->depth_, b->seq_); });
    return hits;
}

Collider* Physics::OverlapPoint(glm::vec2 point) {
    auto hits = OverlapPointAll(point);
    return hits.empty() ? nullptr : hits.front();
}

Collider* Physics::Raycast(const Ray& ray, bool touchesOnly) {
    if (std::abs(ray.direction.z) < 1e-6f) return nullptr;
    Sync();
    Collider* best = nullptr;
    float bestT = 0.0f;
    const b2Transform id = Identity();
    // Each box is tested at its own depth, so the ray meets each at a different xy point. From z
    // -10 with direction (0.5, 0, 1), a box at depth 2 gives t = 12 and x shifted by 6.
    for (Collider* c : live_) {
        if (!c->is3D() || (touchesOnly && !c->takesTouches)) continue;
        const float t = (c->depth_ - ray.origin.z) / ray.direction.z;
        if (t < 0.0f) continue;
        const glm::vec3 at = ray.origin + t * ray.direction;
        if (!c->shape().TestPoint(id, b2Vec2(at.x, at.y))) continue;
        if (!best || Nearer(t, c->seq_, bestT, best->seq_)) {
            best = c;
            bestT = t;
        }
    }
    live_.clear();
    return best;
}

}  // namespace engine
