#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/event_handlers.h"
#include "engine/ref.h"

namespace engine {

class Graphic;
class CanvasGroup;
class Transform;

// Base of the UI controls a press selects (buttons, sliders). Shows its state by tinting
// its target graphic (the Graphic on its own object unless set): normal, pressed (while a
// finger that pressed it is over it) or disabled.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // interactable, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    // A finger that pressed it is down and over it.
    bool IsPressed() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void UpdateTint();
    Graphic* graphic();

private:
    // The CanvasGroups of the object and its ancestors, collected again only when the chain
    // of parents or the number of components on it changed: the tint is checked every frame.
    struct Link {
        const Transform* transform;
        std::size_t components;
        bool operator==(const Link&) const = default;
    };
    const std::vector<Ref<CanvasGroup>>& Groups() const;

    std::vector<int> down_;  // fingers pressing it
    std::vector<int> inside_;  // fingers over it
    mutable std::vector<Link> chain_;
    mutable std::vector<Ref<CanvasGroup>> groups_;
};

}  // namespace engine
