#pragma once

#include "core/my_tool.h"

// The tool buttons of the washing tray.
enum class WashingItems {
    PaintGun = 0,
    Buff = 1,
    Blur = 2,
    Sponge = 3,
    Cream = 4,
    Brush = 5,
    WaterGun = 6,
};

// What each tool does to the dirt when it works: the one table from button to working kind.
constexpr MyTool WorkingKindOf(WashingItems item) {
    switch (item) {
        case WashingItems::PaintGun:
            return MyTool::Paint;
        case WashingItems::Buff:
            return MyTool::Buff;
        case WashingItems::Blur:
            return MyTool::Leaf;
        case WashingItems::Sponge:
            return MyTool::Soap;
        case WashingItems::Cream:
            return MyTool::Wax;
        case WashingItems::Brush:
            return MyTool::Brush;
        case WashingItems::WaterGun:
            return MyTool::Dust;
    }
    return MyTool::Brush;
}
