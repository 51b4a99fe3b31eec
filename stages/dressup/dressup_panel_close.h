#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// The close control in the corner of a work panel: a tap puts the panel and its tray away
// and lets the manager start the item afresh next time.
class DressupPanelClose : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;

    void OnTouchDown(const engine::Touch& touch) override;
    void CheckWiring(engine::WiringCheck& check) const override;
};
