#pragma once

#include <glm/glm.hpp>

#include "core/vehicle_scene.h"
#include "core/vehicles.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/slider.h"

class Vehicle;

// The fire missions' controller: the opening pan over the fire, the truck driven between
// its limits with the camera following, the water outlet at a fire zone, the progress bar,
// and Skip, Back and Home. The mission's count lives in RescueFireLevelManager.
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

    Vehicles Vehicle = Vehicles::Truck1;
    engine::Ref<engine::GameObject> Truck1, Truck2, Truck3;
    engine::Ref<engine::GameObject> SelectedTruck;
    float Speed = 4.0f;
    glm::vec3 EndPos{0.0f}, StartPos{0.0f};
    bool isLeft = false, isRight = false, startGame = false;
    engine::Ref<engine::GameObject> DriveUI, AccelerateControl, BrakeControl;
    engine::Ref<engine::GameObject> Camera;
    float CameraOffset = -1.0f;
    float startPosX = 100.0f;
    float CameraPanEndPoint = 28.9f;
    float Duration = 7.0f;
    float PanBackSpeed = 0.5f;
    bool StartupLoading = true;
    bool isWater = true;
    engine::Ref<engine::GameObject> Pipe;
    engine::Ref<engine::GameObject> Trigger;
    engine::Ref<engine::GameObject> WaterIndicator;
    bool isFireExtinguish = false;
    engine::Ref<engine::ParticleSystem> PArticles, LevelCompletedParticle;
    engine::Ref<engine::Slider> ProgressBar;
    int MaxLevelCount = 0;
    int fillcount = 0;
    engine::Ref<engine::GameObject> SkipButton;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void AccerlateVehicle();
    void ReverseVehicle();
    void StopVehicle();
    void ShowPipe();
    void ResetControlPanel();
    void Skip();
    void Back();
    void Home();

    void OnFireSpotEntered(::Vehicle& rig, engine::GameObject& spot) override;
    void OnFireSpotLeft(::Vehicle& rig, engine::GameObject& spot) override;

private:
    ::Vehicle* Rig() const;
    void ReportUsers(const char* value) const;
    void OnProgress();
    engine::Routine OpeningPan();
    engine::Routine FillBar(float target);
    engine::Routine Zoom(float size);

    bool done_ = false;
};
