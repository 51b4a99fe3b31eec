#pragma once

#include "engine/component.h"
#include "stages/dressup/dressup_items.h"

// A hidden place on a template. Its box catches the carried piece; once the piece is put
// there its sprite shows it in place. Every time it is shown it starts empty again.
class DressUpItem : public engine::Component {
public:
    DressupItems Item = DressupItems::item1;

    DressUpItem() = default;
    explicit DressUpItem(DressupItems item) : Item(item) {}

    void OnEnable() override;
};
