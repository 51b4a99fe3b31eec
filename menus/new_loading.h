#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/slider.h"

// A plain loading overlay: its bar fills in 100 frames and the overlay goes away, with no
// event and no scene change. Set isLoadScene to false and it hands over to the
// cross-promotion panel at once instead.
class newLOADING : public engine::Component {
public:
    static constexpr float kStep = 0.01f;

    engine::Ref<engine::Slider> slider;
    bool isLoadScene = true;
    // Kept for the scene's wiring; the overlay hides itself.
    engine::Ref<engine::GameObject> LoadingPanel;
    // May be absent.
    engine::Ref<engine::GameObject> Crosspormotion;

    void OnEnable() override;
};
