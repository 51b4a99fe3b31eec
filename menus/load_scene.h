#pragma once

#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/slider.h"

// The start-up bar and the loading overlay of the stage scenes. Neither measures real
// loading: the bar fills by kStep every displayed frame (100 frames) and then lets the game
// go on, into the main menu at start-up, or into the scene's own opening as an overlay.
//
// The bar's place is its RectTransform's anchored position: y is set to bar_fill::kBarY,
// x stays as built.
class LoadScene : public engine::Component {
public:
    static constexpr float kStep = 0.01f;
    // The banner a scene gets once its overlay is done.
    enum class Banner { Top, None, Bottom };

    engine::Ref<engine::Slider> slider;
    // true: the start-up bar, leading into "MainMenu"; false: an overlay inside a scene.
    bool isLoadScene = true;
    // Overlay mode hides it when the bar is full.
    engine::Ref<engine::GameObject> LoadingPanel;

    static Banner BannerFor(const std::string& sceneName);

    void OnEnable() override;
    void CheckWiring(engine::WiringCheck& check) const override;

private:
    void OnBarFull();
    void FinishStartUp();
    void FinishOverlay();
};
