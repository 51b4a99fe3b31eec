#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Rescue;

// The fire engine's ladder tip (a child of the turning ladder, which runs down its local x
// once it stands up). With the ladder out, a freed person who stays in the tip's trigger
// for kStepsToTake physics steps in a row is carried down the ladder, walks off and
// counts one mission step.
class Ladder : public engine::Component {
public:
    static constexpr int kStepsToTake = 10;
    // Where the back-view figure is put on the ladder, in the ladder's own units.
    static constexpr glm::vec3 kOnTheLadder{-10.97f, 0.15f, 0.0f};
    static constexpr float kDescentSeconds = 3.0f;
    static constexpr float kWalkOff = 8.0f;
    static constexpr float kWalkSeconds = 1.5f;

    int count = 0;
    // The ladder's local x where the descent ends.
    float YPos = -2.49f;

    // Someone is on the ladder: it must not swing until they are down.
    bool carrying() const { return carrying_; }

    void OnTriggerStay2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

private:
    engine::Transform& TheLadder() const;
    void Take(Rescue& person);
    engine::Routine Descent(engine::Ref<Rescue> person);

    bool carrying_ = false;
};
