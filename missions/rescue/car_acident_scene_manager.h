#pragma once

#include <glm/glm.hpp>

#include "core/vehicle_scene.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween.h"

class SimpleAdsCaller;
class Vehicle;

// "Level10". With the car-accident vehicle: two cars crash and burn, an ambulance rolls out
// its stretcher, the child is carried from the green car onto it, and the fire-fighting
// group takes over the burning wrecks. With the tow truck: the wrecks stand on the road
// and are towed away one after the other.
class CarAcidentSceneManager : public engine::Component, public VehicleScene {
public:
    static engine::Ref<CarAcidentSceneManager> Instance;

    // The vehicle whose run is the crash and the ambulance; every other one tows.
    static constexpr int kAccidentVehicle = 8;

    engine::Ref<engine::GameObject> Camera;
    engine::Ref<engine::GameObject> GreenCar, RedCar;
    engine::Ref<engine::GameObject> GreenBody, RedBody;
    engine::Ref<engine::GameObject> GreenCarWheel1, GreenCarWheel2, RedCarWheel1, RedCarWheel2;
    engine::Ref<engine::GameObject> GreenDamage, RedDamage;
    engine::Ref<engine::GameObject> GreenFire, RedFire;
    engine::Ref<engine::GameObject> Ambulance;
    engine::Ref<engine::GameObject> AmbulanceBody, AmbulanceWheel1, AmbulanceWheel2;
    engine::Ref<engine::GameObject> Strectcher;
    engine::Ref<engine::GameObject> Kid;
    engine::Ref<engine::GameObject> Interior;
    engine::Ref<engine::GameObject> FireScene;
    engine::Ref<engine::GameObject> TowTruck, TowTruckWheel1, TowTruckWheel2, TowTruckBody;
    glm::vec2 StrechterStartPos{0.0f};
    bool isCarcrashed = false;
    float TwoTruckEndPoint = 0.0f;
    float TowTruckStartPoint = 0.0f;
    bool isMoveTowTruck = false;
    engine::Ref<engine::GameObject> Accerlate, Reverse;
    engine::Ref<engine::GameObject> TowAccerlate, TowReverse;
    engine::Ref<engine::GameObject> AmbulanceDoor;
    engine::Ref<engine::GameObject> SkipButton;
    engine::Ref<engine::GameObject> TowTruckDragIndicator;
    engine::Ref<SimpleAdsCaller> adsCaller;
    bool isAmbulanceMove = false;
    bool isLeft = false, isRight = false;
    float TowTruckSpeed = 0.0f;
    engine::Ref<engine::GameObject> RedcarIndicator, GreencarIndicator;
    bool showAd = false;
    engine::Ref<engine::ParticleSystem> particle;
    bool isFirstRescue = false, isSecondLevelCompleted = false, isSecondParallexEnd = false, isLevelCompleted = false,
         isParallexEnd = false;
    glm::vec3 EndPosGreenCarindicator{0.0f};
    glm::vec3 CarTowPos{0.0f};
    // Back and Home on the road, until the fire engine's group brings its own.
    engine::Ref<engine::GameObject> RoadButtons;

    // The crash, each car's three legs: where they meet is where the fire starts.
    static constexpr glm::vec3 kRedCarLegs[3] = {{88.5f, -0.87f, 0}, {77.6f, -2.15f, 0}, {71.52f, -0.87f, 0}};
    static constexpr glm::vec3 kGreenCarLegs[3] = {{48.47f, -0.87f, 0}, {59.71f, -2.15f, 0}, {67.15f, -0.87f, 0}};
    static constexpr float kLegSeconds[3] = {2.0f, 0.5f, 0.3f};
    static constexpr float kAmbulanceStopX = 74.27f;
    static constexpr float kAmbulanceGoneX = 90.0f;
    static constexpr float kStretcherOutX = -7.141253f;
    static constexpr float kFirstTowX = 120.0f;
    static constexpr float kFirstTowCameraStopX = 100.0f;
    static constexpr float kSecondTowCameraStop = 20.0f;
    static constexpr float kCameraLead = 4.0f;
    static constexpr float kRodRest = 28.75f;
    static constexpr float kZoomIn = 4.8f;
    static constexpr float kZoomOut = 5.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void OpenCarDoor();
    void RescueKid();
    void Skip();
    void ShowTowTruckIndicator();
    void AccerlateVehicle();
    void ReverseVehicle();
    void StopVehicle();
    void TowTruckScene();

    SpinRules spinRules() const override { return SpinRules::CarAccident; }
    bool OnTowSpotEntered(::Vehicle& rig, engine::GameObject& spot) override;

private:
    ::Vehicle* TowRig() const;
    bool TowTruckShown() const;
    void ShowTowControls(bool shown);
    void UpdateTowing();
    void FirstTowDone(engine::GameObject& truck);
    void SwapTowControls();
    void TowDone();
    engine::Routine Opening();
    engine::Routine Crash();
    engine::Routine Ambulancing();
    engine::Routine Rescued();
    engine::Routine Towing();
    engine::Routine DragHint();
    engine::Routine LevelCompldted();
    engine::Routine Skipping();
    engine::Routine Zoom(float size);

    engine::Tween ambulanceSpin1_, ambulanceSpin2_;
    bool skipped_ = false;
};
