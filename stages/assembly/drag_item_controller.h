#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scroll_rect.h"
#include "engine/tween.h"
#include "core/drag_plane.h"

// Turns a still press on a tray button into a dragged part: the detector then follows the
// finger one unit above it until release, drawn over the tray. A swipe scrolls the tray and
// picks nothing; a hold the scrolling cut short wiggles its card, so the child sees why.
// Also loads the next stage once the scene is done.
class DragItemController : public engine::Component {
public:
    bool isDragged = false;
    DragPlane dragPlane;
    glm::vec3 offset{0.0f};
    float holdingTime = 0.3f;
    float timer = 0.0f;
    bool isHolding = false;
    engine::Ref<engine::ScrollRect> ScrollRect;
    // Millimetres per second on the glass the tray may drift right and still count as held still.
    float ScrollSpeed = 10.0f;
    engine::Ref<engine::GameObject> Detector;
    std::string LevelName;
    bool isSelectedItemAssemble = false;
    bool isStartGame = false;
    bool pickItem = false;
    engine::Ref<engine::GameObject> Indicator;

    static constexpr int kDetectorOrder = 15;
    static constexpr float kAboveFinger = 1.0f;
    static constexpr float kNextSceneDelay = 1.0f;

    void Start() override;
    void Update() override;
    void CheckWiring(engine::WiringCheck& check) const override;

private:
    void Press();
    void Release();
    engine::Routine HoldTimer();
    void Pick();
    void MoveDetector();
    void SetScrolling(bool on);
    void Wiggle(engine::GameObject& card);
    engine::GameObject* FirstChildOfSelected() const;

    engine::RoutineHandle hold_ = 0;
    engine::Tween wiggle_;
    engine::Ref<engine::GameObject> wiggled_;
    glm::vec3 wiggledAngles_{0.0f};
};
