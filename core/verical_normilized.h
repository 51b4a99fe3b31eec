#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/scroll_rect.h"

// A vertical tray that slides once from its bottom to its top each time it is shown and
// again when the loading screen is gone.
class VericalNormilized : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Sweep();

    engine::Ref<engine::ScrollRect> view_;
    engine::RoutineHandle sweep_ = 0;
};
