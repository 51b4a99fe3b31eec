#pragma once

#include "engine/component.h"

// On a dust, paint or wax spot: its opacity as the tools change it, and, for wax, whether
// the cream has laid it fully.
class Item : public engine::Component {
public:
    float Alpha = 1.0f;
    bool isDetected = false;

    Item() = default;
    explicit Item(float alpha) : Alpha(alpha) {}
};
