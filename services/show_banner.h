#pragma once

#include "engine/component.h"

// Shows the top banner every time its object is shown.
class ShowBanner : public engine::Component {
public:
    void OnEnable() override;
};
