#pragma once

#include "core/truck_assembly.h"
#include "engine/component.h"

// The record on a tray button: the part it stands for. Once that part is on the vehicle
// the button's icon (its first child) goes away for good.
class ScrollViewItem : public engine::Component {
public:
    TruckAssembly Truck = TruckAssembly::FrontWheel;
    bool IsSelected = false;

    ScrollViewItem() = default;
    explicit ScrollViewItem(TruckAssembly part) : Truck(part) {}

    void Start() override;

private:
    void OnAssembled(TruckAssembly part);
};
