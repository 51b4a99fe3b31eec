#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/tween.h"

// The hint hand that slides from the ladder towards the person the ladder should fetch,
// over and over while it is shown, and waits at home while hidden.
class LadderIndicator : public engine::Component {
public:
    static constexpr float kSlideSeconds = 1.0f;

    engine::Ref<engine::Transform> Ch;
    glm::vec3 startPos{0.0f};
    engine::Tween indicate;

    // Someone still waits to be fetched.
    bool HasTarget() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
