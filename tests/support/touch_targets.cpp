/*
 * Finds what a finger can touch in a running scene, measures it in screen pixels, and judges
 * sizes, covers, gaps and edge insets in millimetres against a device profile. UI elements and
 * colliders feed one list keyed by the object that gets the touch, so an object with several hit
 * shapes is one target. MeasureLayout drives a case from load to report and passes the list
 * through CheckTargets. The failure lines made there are then matched by text against the case's
 * known shortfalls, so rewording a line can break those matches.
 */
#include "tests/support/touch_targets.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

#include "core/click_item.h"
#include "engine/box_collider.h"
#include "engine/box_collider_2d.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/circle_collider_2d.h"
#include "engine/collider.h"
#include "engine/event_handlers.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/graphic.h"
#include "engine/scroll_rect.h"
#include "engine/slider.h"
#include "engine/touch_dispatcher.h"
#include "engine/world.h"
#include "missions/fire/drag_pipe.h"
#include "missions/fire/rescue.h"
#include "missions/rescue/drag_kid.h"
#include "missions/rescue/touch_answer.h"
#include "missions/rescue/tube_drag_drop.h"
#include "scenes/sandbox/draggable.h"
#include "stages/dressup/dress_up_item_drag.h"
#include "stages/dressup/dressup_panel_close.h"
#include "stages/fueling/item_drag.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace harness {

namespace {

using engine::GameObject;
using engine::Rect;

// Sample points across a hit area, per side: enough to see a neighbour's corner on it.
constexpr int kSamples = 9;
// Less than this share of a target lost to something that ignores the touch is noise of the
// sampling at the rim; more is a dead patch on the target.
constexpr float kCoveredLimit = 0.1f;
// Boxes that meet by less than this (pixels) are touching, not overlapping: rounding.
constexpr float kOverlapSlack = 0.5f;

template <class T>
bool Is(const engine::Component& c) {
    // Cast through a pointer, so a mismatch gives null instead of an exception; it also reaches
    // handler interfaces that are not themselves Components.
    return dynamic_cast<const T*>(&c) != nullptr;
}

// Where the event system sends a press on this element: the nearest object up the chain
// with a pointer handler, as presses, clicks and drags bubble.
bool HandlesPointer(const engine::Component& c) {
    return Is<engine::IPointerClickHandler>(c) || Is<engine::IPointerDownHandler>(c) ||
           Is<engine::IPointerUpHandler>(c) || Is<engine::IBeginDragHandler>(c) || Is<engine::IDragHandler>(c) ||
           Is<engine::IInitializePotentialDragHandler>(c);
}

GameObject* PointerHandlerOf(GameObject* go) {
    // Starts at the object itself and accepts null. A disabled handler is passed over, so the
    // press goes on to the parent.
    for (engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (const auto& c : o.components())
            if (c->isActiveAndEnabled() && HandlesPointer(*c)) return &o;
    }
    return nullptr;
}

// The first pass must finish before the second: ListensToTouches accepts ClickItem too, so one
// merged loop could call a tap item a drag item.
std::string KindOf(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (Is<engine::Button>(*c)) return "button";
        if (Is<engine::Slider>(*c)) return "slider";
        if (Is<engine::ScrollRect>(*c)) return "scroll view";
        if (Is<ClickItem>(*c)) return "tap item";
    }
    for (const auto& c : o.components())
        if (ListensToTouches(*c)) return "drag item";
    return "touch handler";
}

// Needs at least one point; with none the box would come out inverted and huge.
Rect BoundsOf(const std::vector<glm::vec2>& points) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

// Boxes that do not meet give a size of zero on the axis that separates them, never a negative
// one.
Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

Rect Union(const Rect& a, const Rect& b) {
    // A zero-sized first box means nothing gathered yet, so an accumulator takes its first box
    // whole instead of stretching it from the origin.
    if (a.size.x <= 0 && a.size.y <= 0) return b;
    const glm::vec2 lo = glm::min(a.min, b.min), hi = glm::max(a.max(), b.max());
    return {lo, hi - lo};
}

// The far edges are outside: on a 720 wide screen x = 719.5 is on it and x = 720 is not.
bool OnScreen(glm::vec2 p, glm::vec2 screen) { return p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y; }

// One hit shape of a target: points spread over it on screen, and its bounds.
struct Shape {
    // Upright bounds on screen; these grow when the shape turns.
    Rect box;
    // The shape's own width and height in pixels, whatever its turn; target sizes are judged by
    // these.
    glm::vec2 sides{0.0f};
    // Screen points at which a touch is tried.
    std::vector<glm::vec2> samples;
};

// A quad given by its own rectangle and the matrix to screen pixels; a round one is the
// ellipse inside it, whose bounds do not grow as it turns.
Shape QuadShape(const Rect& r, const glm::mat3& toScreen, bool round) {
    Shape s;
    const auto c = engine::RectTransform::Corners(r, toScreen);
    s.box = BoundsOf({c.begin(), c.end()});
    // Edge lengths, not bounds: a 100 x 40 quad turned by 45 degrees keeps sides of 100 and 40
    // although its corners span about 99 x 99.
    s.sides = {glm::length(c[3] - c[0]), glm::length(c[1] - c[0])};
    if (round) {
        const glm::vec2 a = (c[3] - c[0]) * 0.5f, b = (c[1] - c[0]) * 0.5f;
        // With a and b as the ellipse's half axes, its reach along x is hypot(a.x, b.x), and
        // likewise along y. A circle of radius 50 gives 50 at every angle, where the corners of
        // its turned square would give up to 71.
        const glm::vec2 half{std::hypot(a.x, b.x), std::hypot(a.y, b.y)};
        const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
        s.box = {centre - half, half * 2.0f};
    }
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
            // Cell centres, from 0.5/9 = 0.06 to 8.5/9 = 0.94 of each side, so no point sits on
            // the rim, where rounding would decide the hit.
            const glm::vec2 f{(float(i) + 0.5f) / float(kSamples), (float(j) + 0.5f) / float(kSamples)};
            // Maps the point to -1..1 and drops what lies outside the inscribed circle, such as
            // the corner sample at (-0.89, -0.89), whose length is 1.26.
            if (round && glm::length(f * 2.0f - 1.0f) > 1.0f) continue;
            s.samples.push_back(engine::RectTransform::Apply(toScreen, r.min + f * r.size));
        }
    return s;
}

// Declared ahead because the list below holds it; a vector member may have an incomplete element
// type as long as nothing uses its elements before the type is complete.
struct Candidate;
// Candidates in the order they were met (pointers do not order the same way twice).
struct Candidates {
    // Maps to a position in the list and not to an address, since the vector moves its elements as
    // it grows.
    std::map<GameObject*, std::size_t> index;
    std::vector<Candidate> list;
    // Finds or adds. The reference holds only until the next new object is added.
    Candidate& operator[](GameObject* o);
    // Null is never a key, so asking for null answers false.
    bool count(GameObject* o) const { return index.count(o) != 0; }
};

struct Candidate {
    GameObject* object = nullptr;
    std::vector<Shape> shapes;
    std::function<bool(glm::vec2)> landsHere;  // a touch at this screen point reaches it
    std::function<GameObject*(glm::vec2)> takenBy;  // what takes the touch instead, if anything
};

Candidate& Candidates::operator[](GameObject* o) {
    // For an object already known, emplace changes nothing and returns the old entry, so
    // list.size() is used only for a fresh one, whose position it is.
    auto [it, fresh] = index.emplace(o, list.size());
    if (fresh) list.emplace_back().object = o;
    return list[it->second];
}

void AddUiCandidates(engine::World& world, Candidates& out) {
    const glm::vec2 screen(world.screenSize());
    engine::EventSystem& events = world.eventSystem();
    for (engine::Canvas* canvas : world.FindComponents<engine::Canvas>()) {
        if (!canvas->isActiveAndEnabled()) continue;
        const glm::mat3 toScreen = engine::RectTransform::CanvasToScreen(canvas->ScaleFactor(screen), screen.y);
        canvas->Walk(screen, [&](const engine::UiNode& n) {
            if (!n.blocksRaycasts) return;
            const engine::Graphic* target = nullptr;
            // The first active graphic that takes ray casts decides whether the hit area is round;
            // later ones on the same object are ignored.
            for (const engine::Graphic* g : n.object->GetComponents<engine::Graphic>())
                if (!target && g->raycastTarget && g->isActiveAndEnabled()) target = g;
            if (!target) return;
            // The handler may be an ancestor, so a picture inside a button adds its shape to the
            // button's candidate instead of making a target of its own.
            GameObject* handler = PointerHandlerOf(n.object);
            if (!handler) return;
            Shape s = QuadShape(n.layout.rect, toScreen * n.layout.toCanvas, target->roundHitArea);
            // Inside a clipping area only the visible part counts. An upright 200 x 80 card with
            // 30 pixels of its height showing gets sides of 200 x 30, and its cut-off samples are
            // dropped so that they do not count as lost touches.
            if (n.clipped) {
                const auto cc = engine::RectTransform::Corners(n.clip, toScreen);
                const Rect clip = BoundsOf({cc.begin(), cc.end()});
                s.box = Intersect(s.box, clip);
                s.sides = glm::min(s.sides, s.box.size);
                std::erase_if(s.samples, [&](glm::vec2 p) { return !clip.Contains(p); });
            }
            Candidate& c = out[handler];
            c.object = handler;
            c.shapes.push_back(std::move(s));
            // Called after the walk has ended, so it keeps the handler by value; the event system
            // is held by reference and must outlive the candidates.
            c.landsHere = [&events, handler](glm::vec2 p) {
                const auto hits = events.RaycastAll(p);
                // Only the frontmost hit counts, after bubbling: a label inside a button still
                // lands on the button, while a picture without a handler from elsewhere in front
                // of it does not.
                return !hits.empty() && PointerHandlerOf(hits.front().gameObject) == handler;
            };
            // Gives the raw object that was hit; ListTouchTargets looks up its handler itself.
            c.takenBy = [&events](glm::vec2 p) -> GameObject* {
                const auto hits = events.RaycastAll(p);
                return hits.empty() ? nullptr : hits.front().gameObject;
            };
        });
    }
}

Shape ColliderShape(engine::Collider& col, const engine::Camera& cam) {
    const glm::mat4 m = col.transform().localToWorldMatrix();
    auto toScreen = [&](glm::vec2 local) {
        const glm::vec4 w = m * glm::vec4(local + glm::vec2(col.offset), 0.0f, 1.0f);
        return cam.WorldToScreenPoint(glm::vec3(w));
    };
    Shape s;
    // Stays zero for a collider of any type not tested below, which shrinks the shape to a single
    // point.
    glm::vec2 half(0.0f);
    bool round = false;
    if (auto* b = dynamic_cast<engine::BoxCollider2D*>(&col)) half = b->size * 0.5f;
    // Only width and height of a 3D box are used; its depth plays no part in the shape.
    if (auto* b = dynamic_cast<engine::BoxCollider*>(&col)) half = glm::vec2(b->size) * 0.5f;
    if (auto* c = dynamic_cast<engine::CircleCollider2D*>(&col)) {
        half = glm::vec2(c->radius);
        round = true;
    }
    // Three corners are enough for both sides: a to b runs along local x, a to c along local y.
    // They are measured after the camera, so the sides are in pixels.
    const glm::vec2 a = toScreen({-half.x, -half.y}), b = toScreen({half.x, -half.y}), c = toScreen({-half.x, half.y});
    s.sides = {glm::length(b - a), glm::length(c - a)};
    std::vector<glm::vec2> rim;
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
            // Cell centres again, but in -1..1 around the collider's middle, so multiplying by
            // half gives a local point.
            const glm::vec2 f{(float(i) + 0.5f) / float(kSamples) * 2.0f - 1.0f, (float(j) + 0.5f) / float(kSamples) * 2.0f - 1.0f};
            if (round && glm::length(f) > 1.0f) continue;
            s.samples.push_back(toScreen(f * half));
        }
    if (round) {
        // One rim point every 15 degrees. On a turned circle the true extreme is at most 7.5
        // degrees from a point, which understates its reach by less than 1%.
        constexpr int kRim = 24;
        for (int i = 0; i < kRim; ++i) {
            const float t = 6.2831853f * float(i) / kRim;
            rim.push_back(toScreen(glm::vec2(std::cos(t), std::sin(t)) * half));
        }
    } else {
        // Straight edges need no more than the corners to bound them.
        rim = {a, b, c, toScreen(half)};
    }
    s.box = BoundsOf(rim);
    return s;
}

void AddColliderCandidates(engine::World& world, Candidates& out) {
    engine::Camera* cam = world.mainCamera();
    // Without a main camera nothing can be projected, so no collider is listed.
    if (!cam) return;
    engine::TouchDispatcher& touches = world.touchDispatcher();
    for (engine::Collider* col : world.FindComponents<engine::Collider>()) {
        if (!col->isActiveAndEnabled() || !col->takesTouches) continue;
        GameObject& o = col->gameObject();
        // The listener has to sit on the collider's own object; unlike UI presses, nothing is
        // looked up along the parents here.
        const bool listens = std::any_of(o.components().begin(), o.components().end(), [](const auto& c) {
            return c->isActiveAndEnabled() && ListensToTouches(*c);
        });
        if (!listens) continue;
        // Several colliders on one object add their shapes to the same candidate.
        Candidate& c = out[&o];
        c.object = &o;
        c.shapes.push_back(ColliderShape(*col, *cam));
        c.landsHere = [&touches, obj = &o](glm::vec2 p) {
            engine::Collider* hit = touches.HitAt(p);
            // Compares objects, not colliders, so a touch that lands on another collider of the
            // same object still counts.
            return hit && &hit->gameObject() == obj;
        };
        c.takenBy = [&touches](glm::vec2 p) -> GameObject* {
            engine::Collider* hit = touches.HitAt(p);
            return hit ? &hit->gameObject() : nullptr;
        };
    }
}

// Rounds to one decimal for display only; the checks compare the unrounded value. 8.96 under a
// limit of 9 therefore reads as 9.0 mm and still fails.
std::string Mm(float mm) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << mm << " mm";
    return s.str();
}

// Distance between two boxes (0 when they meet), and how far they overlap on each axis.
float GapBetween(const Rect& a, const Rect& b) {
    // At most one of the two differences on an axis is positive. Boxes 3 apart in x and 4 in y are
    // 5 apart.
    const float dx = std::max({0.0f, b.min.x - a.max().x, a.min.x - b.max().x});
    const float dy = std::max({0.0f, b.min.y - a.max().y, a.min.y - b.max().y});
    return std::hypot(dx, dy);
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = Intersect(a, b);
    // Both axes must pass the slack. Boxes that meet by 0.3 pixels are no overlap and go on to the
    // gap check with a gap of 0.
    return i.size.x > kOverlapSlack && i.size.y > kOverlapSlack;
}

// A target filling the screen is a "tap anywhere else" backdrop behind a panel: what lies
// on it overlaps it by design.
bool IsBackdrop(const TouchTarget& t, glm::vec2 screen) {
    // The 1% leaves room for rounding: on 1280 x 720 a box from about 1267.2 x 712.8 counts.
    return t.box.size.x >= screen.x * 0.99f && t.box.size.y >= screen.y * 0.99f;
}

bool Related(const GameObject& a, const GameObject& b) {
    return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

}  // namespace

bool ListensToTouches(const engine::Component& c) {
    return Is<ClickItem>(c) || Is<DressUpItemDrag>(c) || Is<DressupPanelClose>(c) || Is<ItemDrag>(c) ||
           Is<DragPipe>(c) || Is<Rescue>(c) || Is<DragKid>(c) || Is<TouchAnswer>(c) || Is<TubeDragDrop>(c) ||
           Is<scenes::Draggable>(c);
}

std::vector<TouchTarget> ListTouchTargets(engine::World& world, bool sampleReach) {
    Candidates candidates;
    AddUiCandidates(world, candidates);
    AddColliderCandidates(world, candidates);
    const glm::vec2 screen(world.screenSize());
    const Rect screenBox{glm::vec2(0.0f), screen};

    std::vector<TouchTarget> out;
    for (Candidate& c : candidates.list) {
        GameObject* object = c.object;
        TouchTarget t;
        t.object = object;
        t.name = object->name();
        t.kind = KindOf(*object);
        // Summed over all shapes of the object, so reachable is a share of the whole target.
        int landed = 0, counted = 0;
        std::map<std::string, int> thieves;
        for (const Shape& s : c.shapes) {
            t.box = Union(t.box, Intersect(s.box, screenBox));
            // A single shape keeps its own sides. With several, the largest box extent on each
            // axis is taken: 40 x 20 and 10 x 60 give 40 x 60.
            t.sidesPx = glm::max(t.sidesPx, c.shapes.size() == 1 ? s.sides : s.box.size);
            if (!sampleReach) {
                // Stands for fully reachable, so the target passes the test for landed == 0 below
                // without any ray cast.
                landed = counted = 1;
                continue;
            }
            for (glm::vec2 p : s.samples) {
                // Points off the screen are not counted at all, so reachable speaks of the visible
                // part.
                if (!OnScreen(p, screen)) continue;
                ++counted;
                if (c.landsHere(p)) {
                    ++landed;
                    continue;
                }
                // A touch another target takes is that target's overlap, reported as such.
                GameObject* thief = c.takenBy(p);
                // A collider's object has no pointer handler as a rule, so when none is found the
                // taker itself is looked up among the candidates. Only takers that are no target
                // are tallied, with "nothing" for a point where no hit came back.
                GameObject* thiefTarget = thief ? PointerHandlerOf(thief) : nullptr;
                if (!candidates.count(thiefTarget ? thiefTarget : thief))
                    ++thieves[thief ? thief->name() : std::string("nothing")];
            }
        }
        // Also keeps the division below from a zero count, since nothing can land where nothing
        // was counted.
        if (landed == 0) continue;  // hidden, or off the screen
        t.sidesPx = glm::min(t.sidesPx, t.box.size);  // what the screen's edge cuts off is gone
        t.reachable = float(landed) / float(counted);
        int lost = 0;
        // The map runs in name order and the test is strict, so of two equal takers the first by
        // name is kept.
        for (const auto& [name, n] : thieves)
            if (n > lost) {
                lost = n;
                t.coveredBy = name;
            }
        // Only the biggest taker's share is tested. Of 81 samples, 8 lost are 0.099 and forgiven;
        // 9 are 0.111 and reported.
        if (float(lost) / float(counted) < kCoveredLimit) t.coveredBy.clear();
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<std::string> CheckTargets(const std::vector<TouchTarget>& targets, const DeviceProfile& profile,
                                      const std::vector<std::pair<std::string, engine::Rect>>& cornerBoxes,
                                      const std::string& label, LayoutFigures* figures) {
    const float mmPerPx = profile.MillimetresPerPixel();
    const std::string where = label + " on " + profile.name + ": ";
    std::vector<std::string> failures;
    LayoutFigures f;

    for (const TouchTarget& t : targets) {
        const float side = std::min(t.sidesPx.x, t.sidesPx.y) * mmPerPx;
        // An empty name marks a figure not set yet, so the first target is taken whatever its
        // size.
        if (f.smallestTarget.empty() || side < f.smallestTargetMm) {
            f.smallestTargetMm = side;
            f.smallestTarget = t.name;
        }
        // Strict, as are the gap and inset checks: a value exactly at the limit passes.
        if (side < profile.minTargetMm)
            failures.push_back(where + t.name + " (" + t.kind + ") is " + Mm(t.sidesPx.x * mmPerPx) + " x " +
                               Mm(t.sidesPx.y * mmPerPx) + ", smaller side under " + Mm(profile.minTargetMm));
        if (!t.coveredBy.empty() && !IsBackdrop(t, glm::vec2(profile.pixels)))
            failures.push_back(where + t.name + " (" + t.kind + ") is partly covered by " + t.coveredBy +
                               ": a touch there does nothing (" + std::to_string(int(t.reachable * 100 + 0.5f)) +
                               "% of it answers)");
    }
    // Takes each pair once, so an overlap or a narrow gap gives one line and not two.
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            const TouchTarget& a = targets[i];
            const TouchTarget& b = targets[j];
            if (Related(*a.object, *b.object)) continue;  // a card inside its scroll view
            if (IsBackdrop(a, glm::vec2(profile.pixels)) || IsBackdrop(b, glm::vec2(profile.pixels))) continue;
            if (Overlap(a.box, b.box)) {
                const Rect x = Intersect(a.box, b.box);
                // Share of the smaller box: 100 x 40 and 50 x 50 meeting in 10 x 25 give 250 /
                // 2500 = 10%. The floor of 1 keeps an empty box from dividing by zero.
                const float share = x.size.x * x.size.y / std::max(1.0f, std::min(a.box.size.x * a.box.size.y,
                                                                                    b.box.size.x * b.box.size.y));
                failures.push_back(where + a.name + " and " + b.name + " overlap (" +
                                   std::to_string(int(share * 100 + 0.5f)) + "% of the smaller)");
                // An overlap counts as a gap of 0, and the last overlapping pair gives the name.
                // The continue then keeps the pair from being reported as too close as well.
                f.smallestGapMm = 0;
                f.smallestGap = a.name + " / " + b.name + " (overlap)";
                continue;
            }
            const float gap = GapBetween(a.box, b.box) * mmPerPx;
            // Once an overlap has put 0 here, no later gap replaces it.
            if (f.smallestGap.empty() || (gap < f.smallestGapMm && f.smallestGapMm > 0)) {
                f.smallestGapMm = gap;
                f.smallestGap = a.name + " / " + b.name;
            }
            if (gap < profile.minGapMm)
                failures.push_back(where + a.name + " and " + b.name + " are " + Mm(gap) + " apart, under " +
                                   Mm(profile.minGapMm));
        }
    const glm::vec2 screen(profile.pixels);
    for (const auto& [name, box] : cornerBoxes) {
        // Boxes have a top-left origin, so min gives the left and top insets directly and the
        // other two are taken from the screen size.
        const float left = box.min.x, top = box.min.y;
        const float right = screen.x - box.max().x, bottom = screen.y - box.max().y;
        const float nearest = std::min({left, top, right, bottom}) * mmPerPx;
        if (f.cornerNearest.empty() || nearest < f.cornerInsetMm) {
            f.cornerInsetMm = nearest;
            f.cornerNearest = name;
        }
        if (nearest < kCornerInsetMm)
            failures.push_back(where + name + " comes within " + Mm(nearest) + " of the screen edge, under " +
                               Mm(kCornerInsetMm));
    }
    if (figures) *figures = f;
    return failures;
}

LayoutReport MeasureLayout(const LayoutCase& c, const DeviceProfile& profile) {
    LayoutReport report;
    ResetGameStatics();
    // Runs after the reset, which would otherwise undo its choices, and before the harness loads
    // the scene.
    if (c.setUp) c.setUp();
    Harness h(1, profile.pixels);
    // Registered before Load, so errors logged while loading are covered too.
    for (const std::string& e : c.expectedErrors) h.ExpectError(e);
    h.world().eventSystem().screenDpi = profile.dpi();
    const std::string where = c.label + " on " + profile.name + ": ";
    if (!h.Load(c.scene)) {
        report.failures.push_back(where + "the scene does not load");
        return report;
    }
    // Settles twice: here so that the scene's opening is over before the case is tapped open, and
    // again afterwards for the panel that opened.
    h.Seconds(c.settleSeconds);
    if (c.open && !c.open(h)) {
        report.failures.push_back(where + "could not open it by touch");
        return report;
    }
    h.Seconds(c.settleSeconds);

    // Corner controls are followed over a while: a spin or a bob must not carry them out.
    std::map<std::string, Rect> corners;
    for (float t = 0; t < c.watchSeconds; t += Harness::kFrame) {
        // Geometry only, as this runs on every frame; it also keeps following a corner control
        // while something hides it.
        for (const TouchTarget& target : ListTouchTargets(h.world(), false))
            if (std::find(c.corners.begin(), c.corners.end(), target.name) != c.corners.end())
                corners[target.name] = Union(corners[target.name], target.box);
        h.Frames(1);
    }
    // The full, sampled list is taken once, after the watch, so sizes and gaps describe the scene
    // at that moment and only the corner boxes cover the whole time.
    report.targets = ListTouchTargets(h.world());
    // RC_SHOT_DIR=/some/folder keeps a picture of each case, to look at.
    if (const char* dir = std::getenv("RC_SHOT_DIR")) {
        std::string file = c.label + "_" + profile.name;
        for (char& ch : file)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        h.Screenshot(std::string(dir) + "/" + file + ".png");
    }
    std::vector<std::pair<std::string, Rect>> cornerBoxes(corners.begin(), corners.end());
    // This line goes straight into the report, past SetAsideKnownShortfalls, so a known shortfall
    // cannot excuse a missing control.
    for (const std::string& name : c.corners)
        if (!corners.count(name)) report.failures.push_back(where + "corner control " + name + " is not on screen");
    auto failures = CheckTargets(report.targets, profile, cornerBoxes, c.label, &report.figures);
    SetAsideKnownShortfalls(failures, c.knownShortfalls, profile, where, report.shortfalls);
    report.failures.insert(report.failures.end(), failures.begin(), failures.end());
    return report;
}

void SetAsideKnownShortfalls(std::vector<std::string>& failures, const std::vector<std::string>& known,
                             const DeviceProfile& profile, const std::string& where,
                             std::vector<std::string>& shortfalls) {
    std::vector<std::string> gone;
    for (const std::string& k : known) {
        // A shortfall that names a screen holds on that screen only.
        const bool elsewhere = std::any_of(kDeviceProfiles.begin(), kDeviceProfiles.end(), [&](const DeviceProfile& p) {
            return p.name != std::string(profile.name) && k.find(p.name) != std::string::npos;
        });
        // Such a fragment is neither applied nor reported as gone here: one naming Phone6in says
        // nothing about a run on another profile.
        if (elsewhere) continue;
        const auto before = failures.size();
        // One fragment may take several lines. A line it takes is out of reach of later fragments,
        // so two fragments that match only the same line leave the second reported as no longer
        // happening.
        std::erase_if(failures, [&](const std::string& f) {
            if (f.find(k) == std::string::npos) return false;
            // Collecting inside the predicate works because erase_if asks it exactly once for each
            // element.
            shortfalls.push_back(f);
            return true;
        });
        if (failures.size() == before) gone.push_back(where + "the known shortfall \"" + k + "\" no longer happens: strike it");
    }
    // Added only after the loop: each of these lines quotes its fragment, so a later, similar
    // fragment could otherwise match it and set it aside.
    failures.insert(failures.end(), gone.begin(), gone.end());
}

std::string Describe(const LayoutFigures& f) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1);
    // An empty name means the figure was never set, for example the gap when there is only one
    // target; it prints a dash instead of a misleading 0.0 mm.
    auto one = [&](const char* what, float mm, const std::string& who) {
        s << what;
        if (who.empty())
            s << " -";
        else
            s << " " << mm << " mm (" << who << ")";
    };
    one("smallest target", f.smallestTargetMm, f.smallestTarget);
    one(", smallest gap", f.smallestGapMm, f.smallestGap);
    one(", corner inset", f.cornerInsetMm, f.cornerNearest);
    return s.str();
}

// gtest finds these by argument-dependent lookup, so they have to stay in the namespace of the
// types they print.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }
void PrintTo(const DeviceProfile& p, std::ostream* os) { *os << p.name; }

}  // namespace harness
