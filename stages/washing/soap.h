#pragma once

#include "engine/component.h"

// On a soap spot: the sponge has laid this spot already.
class Soap : public engine::Component {
public:
    bool isDetected = false;
};
