#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace scenes {

// Follows the finger from where it was pressed, keeping the grab offset.
class Draggable : public engine::Component {
public:
    bool dragging() const { return dragging_; }

    void OnTouchDown(const engine::Touch& touch) override;
    void OnTouchDrag(const engine::Touch& touch) override;
    void OnTouchUp(const engine::Touch& touch) override;

private:
    glm::vec3 FingerWorld(const engine::Touch& touch) const;

    glm::vec3 grab_{0.0f};
    bool dragging_ = false;
};

}  // namespace scenes
