#pragma once

#include "engine/component.h"

// Asks for an interstitial every time its object is shown.
class interstitialOnEnabled : public engine::Component {
public:
    void OnEnable() override;
};
