#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/vehicle_scene.h"
#include "core/vehicles.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/slider.h"
#include "engine/tween.h"

class Vehicle;

// The fire missions' controller: the opening pan over the fire, the truck driven between
// its limits with the camera following, the control panel and its four switches with the
// shutters they open, the water outlet at a fire zone, the hint hands leading from one to
// the next, the progress bar, ad pacing, and Skip, Back and Home. What differs between the
// scenes that carry it comes from FireSceneRules; the mission's count lives in
// RescueFireLevelManager.
class FireSceneManager : public engine::Component, public VehicleScene {
public:
    static engine::Ref<FireSceneManager> Instance;

    static constexpr float kZoomIn = 4.6f;
    static constexpr float kZoomOut = 5.0f;
    static constexpr float kZoomSeconds = 0.5f;
    static constexpr float kCoast = 0.5f;
    static constexpr float kCoastSeconds = 0.3f;
    static constexpr float kBarStep = 0.01f;
    static constexpr float kHooterVolume = 0.2f;
    static constexpr float kMusicVolume = 0.3f;
    static constexpr float kLoopVolume = 0.5f;
    static constexpr float kCompletedVolume = 0.5f;
    // The shutters' y scale: rolled up, and down over their bay.
    static constexpr float kShutterOpen = 0.0f;
    static constexpr float kShutterClosed = 1.004744f;
    static constexpr float kShutterSeconds = 1.0f;
    static constexpr float kAdDelay = 0.5f;
    static constexpr float kSkipToWashDelay = 1.0f;
    // Zones out per ad where the scene does not give every zone one.
    static constexpr int kZonesPerAd = 2;

    Vehicles Vehicle = Vehicles::Truck1;
    engine::Ref<engine::GameObject> Truck1, Truck2, Truck3;
    engine::Ref<engine::GameObject> SelectedTruck;
    float Speed = 4.0f;
    glm::vec3 EndPos{0.0f}, StartPos{0.0f};
    bool isLeft = false, isRight = false, startGame = false;
    engine::Ref<engine::GameObject> DriveUI, AccelerateControl, BrakeControl;
    // The third child of the camera is hidden whenever the truck moves or the water goes off.
    engine::Ref<engine::GameObject> Camera;
    float startPosX = 100.0f;
    float CameraPanEndPoint = 28.9f;
    float Duration = 7.0f;
    float PanBackSpeed = 0.5f;
    bool StartupLoading = true;
    // The panel with the four switches; each switch shows onswitch or offswitch.
    engine::Ref<engine::GameObject> ControlPanel;
    engine::Ref<engine::Button> waterswitch, axeswitch, fireswitch, ladderswitch;
    std::string onswitch, offswitch;
    bool wateron = false, axeon = false, fireon = false, ladderon = false;
    // True: the next tap on the truck's panel opens it; false: the next tap closes it.
    bool isControPanel = true;
    // The water is on: its shutter is open and the outlet gives the hose.
    bool isWater = false;
    engine::Ref<engine::GameObject> Pipe;
    engine::Ref<engine::GameObject> Trigger;
    // Hint hands: water outlet, the truck's panel, the ladder switch, the trapped person.
    engine::Ref<engine::GameObject> WaterIndicator, ControlPanelIndicator, LadderSwitchIndicator, LadderIndicator;
    bool isFireExtinguish = false;
    // The ladder is down and can take a freed person (the rig says so when it has moved).
    bool isLadderActive = false;
    engine::Ref<engine::ParticleSystem> PArticles, LevelCompletedParticle;
    engine::Ref<engine::Slider> ProgressBar;
    int MaxLevelCount = 0;
    int fillcount = 0;
    engine::Ref<engine::GameObject> SkipButton;
    int adcount = 0;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void AccerlateVehicle();
    void ReverseVehicle();
    void StopVehicle();
    void ShowControlPanel();
    void WaterSwitchButton();
    void FireSwitchButton();
    void AxeSwitchButton();
    void LadderSwitch();
    void ShowPipe();
    void ResetControlPanel();
    void Skip();
    void Back();
    void Home();
    void ShowAd();

    bool panelOpen() const;
    // The camera's third child, or null.
    engine::GameObject* CameraThirdChild() const;
    float CameraOffset() const;

    void OnFireSpotEntered(::Vehicle& rig, engine::GameObject& spot) override;
    void OnFireSpotLeft(::Vehicle& rig, engine::GameObject& spot) override;
    void OnLadderMoved(::Vehicle& rig, bool out) override;

private:
    ::Vehicle* Rig() const;
    void ReportUsers(const char* value) const;
    void OnProgress();
    void OnZoneOut();
    void OnOutletTapped();
    void ShowSwitch(const engine::Ref<engine::Button>& button, bool on) const;
    void ShowPanel(bool open);
    void RollShutter(engine::GameObject* shutter, engine::Tween& roll, bool open);
    // The axe and fire switches: decoration that only rolls their shutter.
    void FlipBaySwitch(bool& on, const engine::Ref<engine::Button>& button, engine::GameObject* shutter,
                       engine::Tween& roll);
    // The siren, then the pan over the fire.
    void BeginOpening();
    engine::Routine OpeningPan();
    engine::Routine FillBar(float target);
    engine::Routine Zoom(float size);

    bool done_ = false;
    // One roll at a time per shutter: a quick second flip takes over from where it is.
    engine::Tween waterRoll_, axeRoll_, fireRoll_;
};
