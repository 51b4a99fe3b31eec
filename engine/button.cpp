/*
 * Tracks which fingers hold the button, raising onPress when the first is added and onRelease when
 * the last is gone, so further fingers and repeated downs change nothing.
 */
#include "engine/button.h"

#include <algorithm>

namespace engine {

void Button::Click() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable() || std::find(holding_.begin(), holding_.end(), e.fingerId) != holding_.end()) return;
    holding_.push_back(e.fingerId);
    if (holding_.size() == 1) onPress.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (std::erase(holding_, e.fingerId) && holding_.empty()) onRelease.Invoke();
}

void Button::OnDisable() {
    Selectable::OnDisable();
    // A held control that disappears must not stay held.
    if (!holding_.empty()) {
        // Emptied before the event, so a handler that asks held() gets false.
        holding_.clear();
        onRelease.Invoke();
    }
}

}  // namespace engine
