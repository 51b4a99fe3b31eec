/*
 * Turns pointer events into a tint on the target graphic. The pointer handlers keep two lists of
 * finger ids, those that pressed the control and those over it, and a handler that changes a list
 * repaints through UpdateTint. LateUpdate repaints as well, so a change to interactable or to a
 * CanvasGroup shows without any event. IsInteractable decides whether a press counts, using the
 * groups that Groups caches.
 */
#include "engine/selectable.h"

#include <algorithm>

#include "engine/canvas_group.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/graphic.h"
#include "engine/world.h"

namespace engine {

namespace {
bool Has(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }
void Add(std::vector<int>& v, int id) {
    if (!Has(v, id)) v.push_back(id);
}
void Remove(std::vector<int>& v, int id) { std::erase(v, id); }
}  // namespace

const std::vector<Ref<CanvasGroup>>& Selectable::Groups() const {
    // Comparing the chain reads only live pointers; the stored ones are never followed.
    std::size_t i = 0;
    bool same = true;
    for (const Transform* t = &transform(); t && same; t = t->parent(), ++i)
        same = i < chain_.size() && chain_[i] == Link{t, t->gameObject().components().size()};
    // The length must match too: with 3 links stored and only 2 transforms now, the loop finds no
    // difference but leaves i at 2.
    if (same && i == chain_.size()) return groups_;
    chain_.clear();
    groups_.clear();
    for (const Transform* t = &transform(); t; t = t->parent()) {
        chain_.push_back({t, t->gameObject().components().size()});
        for (const auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) groups_.emplace_back(g);
    }
    return groups_;
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // One blocking group is enough, however far up; destroyed or inactive groups have no say.
    for (const Ref<CanvasGroup>& ref : Groups())
        if (const CanvasGroup* g = ref.get(); g && !g->destroyed() && g->isActiveAndEnabled() && !g->interactable)
            return false;
    return true;
}

bool Selectable::IsPressed() const {
    // A finger that slides off stays in down_, so sliding back on shows the press again without a
    // new OnPointerDown.
    return std::any_of(down_.begin(), down_.end(), [this](int id) { return Has(inside_, id); });
}

Graphic* Selectable::graphic() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject().GetComponent<Graphic>());
    return targetGraphic.get();
}

void Selectable::UpdateTint() {
    Graphic* g = graphic();
    if (!g) return;
    g->tint = !IsInteractable() ? disabledColor : IsPressed() ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(PointerEventData& e) {
    // Only the press is refused here. Enter, exit and up are still tracked, so the lists stay
    // right when the control is enabled or disabled under a finger.
    if (!IsInteractable()) return;
    Add(down_, e.fingerId);
    world().eventSystem().SetSelectedGameObject(&gameObject());
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    Remove(down_, e.fingerId);
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    Add(inside_, e.fingerId);
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData& e) {
    Remove(inside_, e.fingerId);
    UpdateTint();
}

void Selectable::OnDisable() {
    // Forgetting the fingers keeps an old press from showing once the control is enabled again.
    down_.clear();
    inside_.clear();
    UpdateTint();
}

void Selectable::LateUpdate() { UpdateTint(); }

}  // namespace engine
