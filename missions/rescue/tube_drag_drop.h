#pragma once

#include <glm/glm.hpp>

#include "core/drag_plane.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

// The rescue ring on the rescue ship. The child drags it onto a person in the water, where it
// stays (let go there, it is left in the water); after ten physics steps of contact in all
// (the count adds up over contacts and is never reset, so later people are caught at once)
// the person holds on and is pulled aboard to a deck spot.
class TubeDragDrop : public engine::Component {
public:
    static constexpr const char* kKidTag = "kid";
    static constexpr const char* kBoyName = "boy";
    static constexpr int kCatchSteps = 10;
    // The ring rides this far above the finger, so the child sees it.
    static constexpr float kFingerGap = 0.5f;
    static constexpr float kPullDelay = 1.0f;
    static constexpr float kPullSeconds = 2.0f;
    static constexpr float kDeckScale = 0.2084842f;
    static constexpr float kDeckY = 0.93f;
    static constexpr int kPeople = 3;
    static constexpr float kAdDelay = 2.0f;

    bool isDragged = false;
    DragPlane dragPlane;
    glm::vec3 offset{0.0f};
    bool isDetected = false;
    glm::vec3 startPos{0.0f};
    glm::vec3 spot1{0.0f}, spot2{0.0f}, spot3{0.0f};
    bool isRescue = false;
    bool isRescuingKid = false;
    engine::Ref<engine::GameObject> Parent;
    int count = 0;
    int RescueCount = 0;

    void Start() override;
    void Update() override;
    void OnTouchDown(const engine::Touch& touch) override;
    void OnTouchUp(const engine::Touch& touch) override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    void OnTriggerStay2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;
    void CheckWiring(engine::WiringCheck& check) const override;

private:
    void Catch(engine::GameObject& person);
    engine::Routine Pull(engine::Ref<engine::GameObject> person);
    void PulledAboard(engine::GameObject& person);
    glm::vec3 SpotFor(int rescued) const;
    void ShowHint(bool shown);

    glm::vec3 startScale_{1.0f};
};
