#pragma once

#include "engine/component.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"
#include "engine/scroll_rect.h"

// One item's row of pieces in the shared tray. Shown, it gives the tray's strip its own
// length and brings the tray back to its start, so a row of six cards stands still in the
// window and a longer one scrolls only as far as its last card.
class DressupTrayRow : public engine::Component {
public:
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::ScrollRect> Scroll;
    float Length = 0.0f;  // canvas units

    void OnEnable() override;
    void CheckWiring(engine::WiringCheck& check) const override;
};
