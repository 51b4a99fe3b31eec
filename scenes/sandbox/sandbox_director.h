/*
 * Declares the component that gathers the objects to animate; scene builders fill its public
 * fields before Start reads them.
 */
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/ease.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace scenes {

// Starts the sandbox's endless tweens once the scene is awake.
class SandboxDirector : public engine::Component {
public:
    // The ball swings between its starting local x and that x plus travel, shaped by ease.
    struct Lane {
        engine::Ref<engine::Transform> ball;
        engine::Ease ease;
        float travel;
    };
    std::vector<Lane> lanes;
    engine::Ref<engine::Transform> spinner;
    engine::Ref<engine::Transform> pulser;
    engine::Ref<engine::Camera> camera;
    float laneSeconds = 2.5f;
    float zoomTo = 5.4f;
    float zoomSeconds = 4.0f;

    void Start() override;
};

}  // namespace scenes
