/*
 * Turns the touches of each frame into calls on the handler interfaces of the components under
 * them. Process ray casts for the front-most object at each touch and hands it to Press,
 * EnterExit, Drag and Release, which share one PointerEventData per finger, kept in pointers_ from
 * the Began to the end of the touch. The helper templates first choose an object by climbing the
 * parents, then call its handlers. A handler may change or destroy objects, so the state kept
 * between frames holds Refs that are read again before use.
 */
#include "engine/event_system.h"

#include <algorithm>
#include <type_traits>

#include "engine/font_cache.h"
#include "engine/game_object.h"
#include "engine/selectable.h"
#include "engine/world.h"

namespace engine {

namespace {

template <class H>
bool Handles(const Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    const H* h = dynamic_cast<const H*>(&c);
    if (!h) return false;
    // Asked only while searching. Execute does not ask it, so once an object is chosen, its other
    // live drag handlers get the call as well.
    if constexpr (std::is_same_v<H, IDragHandler>) return h->AcceptsDrag();
    return true;
}

template <class H>
bool HasHandler(const GameObject& go) {
    if (go.destroyed() || !go.activeInHierarchy()) return false;
    return std::any_of(go.components().begin(), go.components().end(),
                       [](const std::unique_ptr<Component>& c) { return Handles<H>(*c); });
}

// The object itself or the nearest parent with a live handler of this kind.
template <class H>
GameObject* HandlerAbove(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls every live handler of this kind on the object; a handler may change the object.
template <class H, class Fn>
void Execute(GameObject* go, Fn&& fn) {
    if (!go || go->destroyed() || !go->activeInHierarchy()) return;
    // Gathered before the first call, because a handler that adds or removes a component would
    // upset a walk over components() itself. Each Ref is read again just before its call, which
    // skips a component that an earlier handler destroyed or disabled.
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
    }
}

// The object itself or the nearest parent that takes a drag going this way.
GameObject* DragTakerFor(GameObject* go, glm::vec2 motion) {
    // Each refusal restarts the search at the parent. For a sideways list inside a vertical scroll
    // view and a motion of (2, 14), the list may refuse and the scroll view is asked next; past
    // the top of the tree the answer is null.
    for (GameObject* at = HandlerAbove<IDragHandler>(go); at;) {
        // One component has to pass all the tests itself; a live handler and another that likes
        // the direction do not add up.
        const bool takes = std::any_of(at->components().begin(), at->components().end(), [&](const auto& c) {
            const auto* h = dynamic_cast<const IDragHandler*>(c.get());
            return h && Handles<IDragHandler>(*c) && h->AcceptsDragDirection(motion);
        });
        if (takes) return at;
        Transform* up = at->transform().parent();
        at = up ? HandlerAbove<IDragHandler>(&up->gameObject()) : nullptr;
    }
    return nullptr;
}

// Nearest object of the chain from `go` upwards that `other` lies in (itself included).
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // Climbs from a to the first object that is b or holds b. From a label in one button to a
    // second button of the same panel, the label and its button fail and the panel is returned.
    // Objects in separate trees give null.
    for (Transform* t = &a->transform(); t; t = t->parent())
        if (&b->transform() == t || b->transform().IsChildOf(*t)) return &t->gameObject();
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(&world) {}

// 3 mm at 160 dots per inch is 3 * 160 / 25.4, about 18.9 pixels. A density of zero or less falls
// back to the default.
float EventSystem::MillimetresToPixels(float mm) const {
    constexpr float kMillimetresPerInch = 25.4f;
    return mm * (screenDpi > 0.0f ? screenDpi : kDefaultDpi) / kMillimetresPerInch;
}
// Defined here, where FontCache is a complete type, because the unique_ptr has to delete one.
EventSystem::~EventSystem() = default;

FontCache& EventSystem::fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontCache>(world_->log());
    return *fonts_;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    std::vector<Canvas*> canvases = world_->FindComponents<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled(); });
    // Later created canvases are drawn over earlier ones of the same order.
    std::reverse(canvases.begin(), canvases.end());
    // Must be stable to keep the reversed order among equals: A(0), B(5), C(0) become C, B, A and
    // then B, C, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    std::vector<RaycastResult> out;
    // All canvases fill one list in drawing order from the front, which is why FrontMost can take
    // its first entry.
    for (Canvas* c : canvases) c->Raycast(screenPoint, out);
    return out;
}

GameObject* EventSystem::FrontMost(glm::vec2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    const auto& touches = world_->input().touches();
    // A negative id means finger 0 if it is down, else the first touch in the list. A real id that
    // is not down answers false.
    const int wanted = fingerId < 0 ? 0 : fingerId;
    auto it = std::find_if(touches.begin(), touches.end(), [wanted](const Touch& t) { return t.fingerId == wanted; });
    if (it == touches.end()) {
        if (fingerId >= 0 || touches.empty()) return false;
        it = touches.begin();
    }
    return !RaycastAll(it->position).empty();
}

// Points into a map node, which stays put while other fingers come and go but ends with this
// finger's own entry.
const PointerEventData* EventSystem::pointerData(int fingerId) const {
    auto it = pointers_.find(fingerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::Process() {
    // A finger whose mark is still false after the touches have been walked had no touch this
    // frame, and the last loop releases it without a click.
    for (auto& [id, p] : pointers_) p.seen = false;
    const std::vector<Touch> touches = world_->input().touches();
    for (const Touch& t : touches) {
        const bool began = t.phase == TouchPhase::Began;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        auto it = pointers_.find(t.fingerId);
        if (it != pointers_.end() && began) {  // lost its end: close the old press quietly
            Release(it->second, nullptr, false);
            pointers_.erase(it);
            it = pointers_.end();
        }
        if (it == pointers_.end()) {
            if (!began) continue;  // went down before we were watching
            it = pointers_.emplace(t.fingerId, Pointer{}).first;
            it->second.data.fingerId = t.fingerId;
            it->second.data.position = t.position;
        }
        Pointer& p = it->second;
        p.seen = true;
        // Needs the position of the previous frame, so it comes before the line that overwrites
        // it.
        p.data.delta = began ? glm::vec2(0.0f) : t.position - p.data.position;
        p.data.position = t.position;
        GameObject* current = FrontMost(t.position);
        if (began) Press(p, current);
        if (ended) {
            // The last frame of a finger goes to Release alone: its motion sends no OnDrag, and
            // only Ended, not Canceled, may click.
            Release(p, current, t.phase == TouchPhase::Ended);
            pointers_.erase(t.fingerId);
        } else {
            // On the Began frame there is normally nothing left to do here: Press has already
            // moved the hover, and Drag stops at the zero delta.
            EnterExit(p, current);
            Drag(p);
        }
    }
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        Release(it->second, nullptr, false);
        it = pointers_.erase(it);
    }
}

void EventSystem::Press(Pointer& p, GameObject* current) {
    PointerEventData& d = p.data;
    d.eligibleForClick = true;
    d.dragging = false;
    d.pressPosition = d.position;
    // Set before the potential-drag hook runs, so a threshold chosen by a handler lasts for this
    // press only.
    d.dragThreshold = MillimetresToPixels(dragThresholdMm);
    EnterExit(p, current);

    // A press elsewhere ends the selection; a Selectable's pointer down selects it again.
    if (HandlerAbove<Selectable>(current) != selected_.get()) selected_.reset();

    GameObject* press = HandlerAbove<IPointerDownHandler>(current);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler in the chain, the nearest click handler becomes the pressed object, so
    // an element that implements only the click can still be clicked.
    if (!press) press = HandlerAbove<IPointerClickHandler>(current);
    d.pointerPress = Ref<GameObject>(press);
    d.rawPointerPress = Ref<GameObject>(current);

    // A provisional choice, since the direction is not known yet; Drag may pass it on to a parent.
    GameObject* drag = HandlerAbove<IDragHandler>(current);
    d.pointerDrag = Ref<GameObject>(drag);
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.get();
    if (!drag || d.delta == glm::vec2(0.0f)) return;
    if (!d.dragging) {
        const glm::vec2 motion = d.position - d.pressPosition;
        // Measured from the press and not from the last frame, so slow motion adds up: ten frames
        // of 2 pixels make 20 and pass a threshold of 18.9.
        if (glm::length(motion) < d.dragThreshold) return;
        drag = DragTakerFor(drag, motion);
        // If nobody takes the direction this becomes null, and Drag then returns at its first test
        // for the rest of the press, leaving the click possible.
        d.pointerDrag = Ref<GameObject>(drag);
        if (!drag) return;
        d.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    // The press became a drag of something else: the pressed element lets go, no click.
    if (d.pointerPress.get() != drag) {
        // Sent before pointerPress is cleared; afterwards Release has no press to notify, so the
        // element does not hear a second up. Later frames of the drag pass here with a null press,
        // which Execute ignores.
        Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    // Read through the Ref again, as the hooks above may have destroyed the object.
    Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, GameObject* current, bool allowClick) {
    PointerEventData& d = p.data;
    GameObject* press = d.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The press must outlast its own OnPointerUp and be the nearest click handler above the
    // release point. Letting go on a button's label counts, because the search climbs from the
    // label to the button.
    if (allowClick && press && d.eligibleForClick && d.pointerPress.get() == press &&
        HandlerAbove<IPointerClickHandler>(current) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging) Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
    // A null target sends exit to the whole hovered chain, up to the top of its tree.
    EnterExit(p, nullptr);
}

void EventSystem::EnterExit(Pointer& p, GameObject* current) {
    PointerEventData& d = p.data;
    GameObject* old = d.pointerEnter.get();
    if (old == current) return;
    // Objects from the common root upwards hold both elements, so the finger never left them and
    // they hear neither exit nor enter. A null root lets both walks run to the top.
    GameObject* root = CommonRoot(old, current);
    for (Transform* t = old ? &old->transform() : nullptr; t && &t->gameObject() != root; t = t->parent())
        Execute<IPointerExitHandler>(&t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    // Changed between the two walks: exit handlers still see the old element, enter handlers the
    // new one.
    d.pointerEnter = Ref<GameObject>(current);
    for (Transform* t = current ? &current->transform() : nullptr; t && &t->gameObject() != root; t = t->parent())
        Execute<IPointerEnterHandler>(&t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

}  // namespace engine
