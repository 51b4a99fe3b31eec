#pragma once

#include "engine/component.h"
#include "engine/particle_system.h"
#include "engine/ref.h"

namespace engine {
class Collider;
}

class DressUpItem;

// On the carried piece: resting `count` physics steps over the template place of the same
// piece puts it there, and the last piece of a cap or a suit finishes that item.
class DressupItemDetector : public engine::Component {
public:
    static constexpr int kRestSteps = 10;
    static constexpr float kAdDelay = 1.0f;

    int count = kRestSteps;
    // The sparkle at a good drop; it lives outside the ghost, which hides at once.
    engine::Ref<engine::ParticleSystem> particle;

    void OnEnable() override;
    void CheckWiring(engine::WiringCheck& check) const override;
    void OnTriggerStay2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

private:
    DressUpItem* Matching(engine::Collider& other) const;
    void Place(DressUpItem& target);
};
