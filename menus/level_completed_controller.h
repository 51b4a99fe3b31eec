#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/level_status.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/tween.h"

// One trophy picture: the cup, its tint, and the vehicle shown on it (may be empty).
struct TrophyPicture {
    std::string sprite;
    engine::Color color = engine::Color::White();
    std::string vehicle;
};

// The panel that ends a run: it shows the trophy of the vehicle just finished, stores the
// finished run in the progress record and offers two ways home and the rating link.
// Everything happens each time the panel is shown.
class LevelCompletedController : public engine::Component {
public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kSpinPause = 1.0f;
    static constexpr float kHalfTurnSeconds = 0.3f;

    // By vehicle id.
    std::vector<TrophyPicture> Trophies;
    engine::Ref<engine::Image> trophy;
    // Where the trophy's vehicle is shown, in front of the cup; optional.
    engine::Ref<engine::Image> trophyVehicle;
    // Take turns spinning, one at random each time.
    std::vector<engine::Ref<engine::GameObject>> LevelCompletedButtons;
    // The progress record; the store's own record unless the scene sets another.
    std::shared_ptr<LevelStatus> levelstatus;
    engine::Ref<engine::GameObject> Button;

    // Back to the menu with the run's selection kept: it opens on the vehicle selection.
    void Home();
    // Back to the menu's title screen.
    void GoHome();
    void RateUs();
    void popUpSound();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTrophy();
    void RecordRun();

    engine::Tween pulse_;
};
