#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "core/audio_manager.h"
#include "core/level_status.h"
#include "core/vehicle_catalogue.h"
#include "engine/button.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/text.h"
#include "engine/tween.h"

// The vehicle selection panel of the main menu: ten vehicle buttons and one large picture
// of the highlighted vehicle. Opening it highlights the next vehicle of the progression;
// a tap on the large picture starts that vehicle's run.
class LevelSelection : public engine::Component {
public:
    static constexpr float kDropY = -38.92f;
    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kLoadDelay = 0.5f;

    // The highlighted vehicle id; kept across scene loads, never stored.
    static int LevelNumber;

    // The large picture; tapping it confirms. Its Image shows Levels[LevelNumber].
    engine::Ref<engine::Button> BG;
    // Large vehicle pictures, by vehicle id.
    std::array<std::string, VehicleCatalogue::Count> Levels;
    // The vehicles' names, by vehicle id, shown in LevelImg on the caption plate.
    std::array<std::string, VehicleCatalogue::Count> LevelCount;
    engine::Ref<engine::Text> LevelImg;
    // Highlight frames of the vehicle buttons, by vehicle id; exactly one is shown.
    std::array<engine::Ref<engine::GameObject>, VehicleCatalogue::Count> Higlighter;
    // What drops in when a vehicle is highlighted.
    engine::Ref<engine::GameObject> SelectionPanel;
    glm::vec3 startPos{0.0f};
    // The progress record; the kept progress store's when the scene leaves it unset.
    std::shared_ptr<LevelStatus> LevelsStatus;
    // Vehicle id to its assembly scene.
    std::map<int, std::string> Scenes;
    // The native ad's tap area on the menu; off while this panel is open.
    engine::Ref<engine::Collider> nativeAdclick;
    AudioManager::Clip selectionpanelSound;
    AudioManager::Clip selectLevel;

    void Awake() override;
    void CheckWiring(engine::WiringCheck& check) const override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void SelectLevel(int id);
    void LoadLevel();
    void HideBanner();

private:
    void PreSelect();
    bool MissionDone(int id) const;
    void StartRun(int id);

    engine::Tween drop_;
};
