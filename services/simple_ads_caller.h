#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/ref.h"

// Asks for an interstitial at a natural break (a panel shown, a scene begun), unless the
// remote settings hold ads back.
class SimpleAdsCaller : public engine::Component {
public:
    enum Preference { none = 0, ShowAds = 1 };

    // The caller started last.
    static engine::Ref<SimpleAdsCaller> instance;

    Preference preference = none;
    // Whether the ad network answers; unset, it is the device's network reachability.
    std::function<bool()> onlineCheck;

    void showAdVideo();

    void OnEnable() override;
    void Start() override;

private:
    void Decide();
    bool Online() const;
};
