#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// A tap area in front of an ad: when a single touch begins on it, the operation named
// SendMessageToTraget is called on TragetObject (on its MessageReceiver components).
class AdsClick : public engine::Component {
public:
    std::string SendMessageToTraget;
    engine::Ref<engine::GameObject> TragetObject;
    // True in the frame a single touch begins on the given object's touch area. Unset, a
    // single new touch on the object's 2D touch area counts (Utility::isClicked_2D).
    std::function<bool(engine::GameObject&)> isClicked;

    AdsClick() = default;
    explicit AdsClick(std::function<bool(engine::GameObject&)> clicked) : isClicked(std::move(clicked)) {}

    void Update() override;

private:
    bool Clicked();
    void Send();
};
