#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/drag_plane.h"
#include "engine/component.h"

// The injured child in the green car. Carried by the finger onto the stretcher: time on
// the stretcher adds up over every try, and a drop anywhere else puts the child back in
// the seat.
class DragKid : public engine::Component {
public:
    static constexpr const char* kStretcherTag = "strectcher";
    static constexpr int kStepsToRescue = 10;
    static constexpr float kFingerGap = 0.5f;
    static constexpr float kCarriedScale = 0.5f;
    static constexpr float kSeatedScale = 0.1419496f;
    static constexpr glm::vec2 kCarriedBox{3.13f, 0.94f};
    static constexpr glm::vec2 kCarriedBoxAt{0.0f, 0.47f};
    static constexpr glm::vec2 kSeatedBox{7.03f, 9.56f};
    static constexpr glm::vec3 kOnStretcher{-1.35f, 1.28f, 0.0f};

    bool isDragged = false;
    // Never set: the zero plane, so the child sits just above the finger.
    DragPlane dragPlane{glm::vec3(0.0f), 0.0f};
    glm::vec3 offset{0.0f};
    std::string RescueKid;
    bool isDetected = false;
    std::string defaultSprite;
    glm::vec3 startPos{0.0f};
    int count = 0;

    void Start() override;
    void Update() override;
    void OnTouchDown(const engine::Touch& touch) override;
    void OnTouchUp(const engine::Touch& touch) override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    void OnTriggerStay2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

private:
    void OnStretcherStep(engine::Collider& other);
    void SetBox(glm::vec2 size, glm::vec2 at);
    void OnTheStretcher(engine::GameObject& stretcher);
};
