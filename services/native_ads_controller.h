#pragma once

#include "engine/component.h"

// The native ad slot stays empty: its object hides itself whenever it appears.
class Native_AdsController : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
};
