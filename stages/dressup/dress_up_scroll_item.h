#pragma once

#include "engine/component.h"
#include "stages/dressup/dressup_items.h"

// One entry of the piece tray: its image is the piece, and `Item` says which place on the
// template it fits.
class DressUpScrollItem : public engine::Component {
public:
    DressupItems Item = DressupItems::item1;
    // How big the piece is drawn while carried: the scale of the template it belongs to.
    float Scale = 1.0f;

    DressUpScrollItem() = default;
    DressUpScrollItem(DressupItems item, float scale) : Item(item), Scale(scale) {}
};
