#pragma once

#include <glm/glm.hpp>

#include "core/drag_plane.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scroll_rect.h"

class ItemsWorking;
class WashingSceneItems;

// The washing scene's one tool-drag controller: a still press on the current tool's button
// picks the tool, which follows the finger out of the tray and works; between strokes it
// rests at StartPosition, and a press anywhere on the scene brings it back under the finger.
class DragItem : public engine::Component {
public:
    static constexpr float kOutOfTrayX = -1.5f;
    static constexpr float kAboveFinger = 0.5f;
    static constexpr float kRestZ = -2.0f;
    // The brush scrubs along the vehicle's side: this is the band it follows the finger in.
    static constexpr float kBrushLow = 0.63f;
    static constexpr float kBrushHigh = 3.0f;
    static constexpr float kBrushOutOfTray = 3.0f;
    // Frames longer than this (a slow device) sweep the working tool along the finger's path
    // through their physics steps, so a quick stroke still reaches every piece it passed over.
    static constexpr float kSweepAbove = 0.05f;

    bool isDragged = false;
    DragPlane dragPlane;
    glm::vec3 offset{0.0f};
    float holdingTime = 0.3f;
    float timer = 0.0f;
    bool isHolding = false;
    engine::Ref<engine::ScrollRect> ScrollRect;
    // Millimetres per second on the glass the tray may drift right and still count as held still.
    float ScrollSpeed = 10.0f;
    engine::Ref<engine::GameObject> DraggedItem;
    engine::Ref<engine::GameObject> Content;
    bool pickItem = false;
    bool moveSelectedItem = false;
    glm::vec3 StartPosition{0.0f, 0.0f, kRestZ};

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void CheckWiring(engine::WiringCheck& check) const override;

private:
    // False when the rest of the frame's handling is skipped.
    bool Press();
    void Release();
    engine::Routine HoldTimer();
    void Pick();
    void DragOut();
    void WorkMove();
    // Where the working tool goes for the finger now; false without a tool or a finger.
    bool WorkTarget(glm::vec3& out) const;
    void OnJobDone();
    void RaiseWorking(bool start);
    void SetScrolling(bool on);
    void ClearSelection();
    // A press on a tool button that cannot be used yet: it gets a shake and a buzz.
    void AnswerBlockedPress(glm::vec2 screen);
    bool PointOnPlane(glm::vec3& out) const;
    ItemsWorking* Working() const;
    static WashingSceneItems* RecordOf(engine::GameObject* element);

    engine::RoutineHandle hold_ = 0;
    // The sweep of the current long frame: from the tool's place to the finger's.
    long long sweepFrame_ = -1;
    glm::vec3 sweepFrom_{0.0f};
    glm::vec3 sweepTo_{0.0f};
    int sweepSteps_ = 0;
    int sweepStep_ = 0;
};
