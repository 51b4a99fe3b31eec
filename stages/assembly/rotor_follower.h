#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/transform.h"

// Shows the turn of a spinning pivot on a picture that must not itself turn round: a tail
// fan (a disc seen face-on) turns along; a main rotor (blades seen edge-on) flutters in
// length instead, as blades sweeping round look from the side.
class RotorFollower : public engine::Component {
public:
    enum class Look { Turn, Flutter };

    engine::Ref<engine::Transform> leader;
    Look look = Look::Turn;
    // Shortest the blades look, as a share of their length.
    float minimumLength = 0.25f;

    void Start() override;
    void LateUpdate() override;

private:
    float leaderStart_ = 0.0f;
    float ownStart_ = 0.0f;
    float ownScaleX_ = 1.0f;
};
