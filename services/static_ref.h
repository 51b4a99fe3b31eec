#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// The main menu's rate-us and privacy panels, reachable from anywhere in its scene.
class StaticRef : public engine::Component {
public:
    static engine::Ref<StaticRef> instnace;

    engine::Ref<engine::GameObject> RateuS;
    engine::Ref<engine::GameObject> PrivacyPanel;

    void Start() override;
};
