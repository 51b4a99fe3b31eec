#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/text.h"

namespace scenes {

// Counts how often something entered this trigger and shows the count.
class TriggerCounter : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    int enters = 0;
    int inside = 0;

    void OnTriggerEnter2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

private:
    void Show();
};

}  // namespace scenes
