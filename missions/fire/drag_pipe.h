#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/drag_plane.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

class Fire;

// The hose nozzle. While the finger is down it follows the finger and sprays; any fire in
// its water fades, flames and smoke alike, until it goes out.
class DragPipe : public engine::Component {
public:
    static engine::Ref<DragPipe> Instance;
    // Each fading step takes this much alpha off; smoke stops at kSmokeFloor.
    static constexpr float kFadeStep = 0.007f;
    static constexpr float kSmokeFloor = 0.3f;
    // The nozzle sits this far above the finger, so the child sees the water.
    static constexpr float kFingerGap = 1.0f;

    bool isDragged = false;
    bool FireExringuishcall = false;
    engine::Ref<engine::GameObject> Indicator;
    // Where the nozzle rests by the outlet each time the hose is taken out.
    glm::vec3 RestAt{0.0f};
    // The hose is this long: the nozzle goes no further from where it rests.
    float Reach = 7.0f;
    // Buttons drawn over the scene (the drive and corner buttons): a press on one is the
    // button's, and the nozzle never rests under one, so each keeps its own touches.
    std::vector<engine::Ref<engine::GameObject>> Controls;
    DragPlane dragPlane;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTouchDown(const engine::Touch& touch) override;
    void OnTouchUp(const engine::Touch& touch) override;
    void OnTriggerStay2D(engine::Collider& other) override;

private:
    void ShowJet(bool shown);
    bool OnAControl(glm::vec2 screen) const;
    // Moves a resting nozzle that a control covers a finger's gap clear of it: up from the
    // drive buttons along the bottom, sideways out of the top corners (down there it would
    // sit on the outlet it hangs from).
    void KeepClearOfControls();
    // Frees the person trapped at the fire and points the ladder hint at them.
    static void FreeTrappedPerson(Fire& fire);
    void ZoneCheck();
    void IndoorCheck();

    // The fires sprayed this physics step: one met by both of the nozzle's boxes fades once.
    std::vector<const engine::Collider*> sprayed_;
};
