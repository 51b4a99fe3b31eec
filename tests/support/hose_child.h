#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace harness {

// A child with a hose or extinguisher nozzle: presses on it, brings it under a fire and
// holds the water there.
class HoseChild {
public:
    // The nozzle rides a unit above the finger and its water reaches up past the fire.
    static constexpr float kBelowTheFire = 3.0f;

    explicit HoseChild(Harness& h) : h_(h) {}

    // Still burning: its "Fire" box takes water.
    bool Burning(const std::string& fire) const {
        engine::GameObject* box = h_.world().Find(fire + "Box", true);
        auto* c = box ? box->GetComponent<engine::Collider>() : nullptr;
        return c && c->enabled() && box->activeInHierarchy();
    }

    // Sprays `fire` for `seconds` (or, with seconds 0, until it is out, at most 5 s), then
    // lets go.
    void Spray(const std::string& nozzle, const std::string& fire, float seconds = 0.0f) {
        const glm::vec3 at = h_.world().Find(fire, true)->transform().position();
        glm::vec2 from = h_.ScreenOfObject(nozzle);
        h_.Press(from);
        h_.Frames(1);
        const glm::vec2 to = h_.ScreenOf({at.x, at.y - kBelowTheFire, 0});
        constexpr int kSteps = 30;
        for (int i = 1; i <= kSteps; ++i) {
            h_.MoveTo(glm::mix(from, to, static_cast<float>(i) / kSteps));
            h_.Frames(1);
        }
        if (seconds > 0.0f)
            h_.Seconds(seconds);
        else
            h_.Until([&] { return !Burning(fire); }, 5.0f);
        h_.Release();
        h_.Frames(2);
    }

private:
    Harness& h_;
};

}  // namespace harness
