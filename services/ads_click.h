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
    // True in the frame a single touch begins on the given object's touch area. Unset,
    // nothing ever counts as a tap.
    std::function<bool(engine::GameObject&)> isClicked;

    AdsClick() = default;
    explicit AdsClick(std::function<bool(engine::GameObject&)> clicked) : isClicked(std::move(clicked)) {}

    void Update() override;

private:
    void Send();
};
