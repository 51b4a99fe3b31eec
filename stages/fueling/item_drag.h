#pragma once

#include <array>

#include <glm/glm.hpp>

#include "core/drag_plane.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/wiring_check.h"

// A filling nozzle of the station: the petrol one is tagged "petrol", the water one "Water".
// The child drags it; its hint jumps to the cap it belongs on; the first touch of the cap of
// the same tag hands it to the FuelSceneManager, which seats it and runs the filling.
// Released anywhere else it jumps home. While a filling runs, neither nozzle moves.
class ItemDrag : public engine::Component {
public:
    static constexpr const char* kPetrolTag = "petrol";
    static constexpr const char* kWaterTag = "Water";
    static constexpr int kRestOrder = 100;
    static constexpr int kDraggedOrder = 102;
    // The nozzle hangs this far left of and above the finger (plus offset), so the finger
    // does not cover it.
    static constexpr glm::vec2 kFingerGap{-1.0f, 1.0f};

    bool isDragged = false;
    DragPlane dragPlane;
    glm::vec3 offset{0.0f};
    glm::vec3 StartPos{0.0f};
    engine::Ref<engine::GameObject> gun;
    engine::Ref<engine::GameObject> Indicator;
    bool isClicked = false;
    glm::vec3 pos{0.0f};
    bool isWaterDetected = false;
    bool isPetrolDetected = false;
    // Where the hint goes on a pick, by vehicle kind (Truck1 .. Helicopter): the cap of this
    // nozzle on that kind's vehicle, in world units. Set by the scene, which knows its art.
    std::array<glm::vec2, 5> CapHints{};

    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;
    void Update() override;
    void FixedUpdate() override;
    void OnTouchDown(const engine::Touch& touch) override;
    void OnTouchUp(const engine::Touch& touch) override;
    void OnTriggerEnter2D(engine::Collider& other) override;

    // After the other filling: the hint shows again unless the child already tried this nozzle.
    void ShowIndicator();
    void HideIndicator();
    bool IsPetrol() const { return gameObject().CompareTag(kPetrolTag); }
    bool IsWater() const { return gameObject().CompareTag(kWaterTag); }

private:
    void MoveToFinger();
    void PlaceAt(glm::vec2 screen);
    void LetGo();

    bool letGo_ = false;  // lifted on a move: lets go once physics has seen it there
    bool steppedSinceLift_ = false;
    void SetGunOrder(int order);
    void MoveHint(bool hideForOtherKinds);
};
