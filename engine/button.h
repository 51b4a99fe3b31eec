#pragma once

#include <vector>

#include "engine/selectable.h"
#include "engine/ui_event.h"

namespace engine {

// A tappable control. onClick runs when a press is released over the button (and did not
// turn into a scroll); onPress and onRelease serve held controls: press when the first
// finger goes down on it, release when the last one lets go, moves off into a scroll, or
// the button is hidden. Not interactable: no click and no press (a release still follows a
// press that was accepted).
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    // Runs the click as a tap would, if interactable.
    void Click();
    bool held() const { return !holding_.empty(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

private:
    std::vector<int> holding_;
};

}  // namespace engine
