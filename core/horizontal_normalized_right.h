#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/scroll_rect.h"

// A horizontal tray that, once the loading screen is gone, jumps to its right end and
// slides back to its start, showing the child what it holds.
class HorizontalNormalizedRight : public engine::Component {
public:
    void Awake() override;
    void Start() override;

private:
    void Sweep();

    engine::Ref<engine::ScrollRect> view_;
    engine::RoutineHandle sweep_ = 0;
};
