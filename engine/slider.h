#pragma once

#include "engine/ref.h"
#include "engine/selectable.h"
#include "engine/ui_event.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue, shown by a fill rectangle that spans from the
// start to the value and a handle that sits at the value (both anchored in their parents).
// A press or drag on it sets the value from the finger's place along the handle's parent
// (else the fill's parent, else the slider itself); a slider follows the finger at once.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded for wholeNumbers); listeners hear of a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    bool Set(float v);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& e);

    float value_ = 0.0f;
};

}  // namespace engine
