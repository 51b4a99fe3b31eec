#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/tween.h"

// The small hand inside a work panel: it slides from the tray up to the template until
// the first piece is picked, and starts again whenever its panel is shown again.
class DressupIndicator : public engine::Component {
public:
    glm::vec3 startPos{0.0f};
    glm::vec3 endpos{0.0f};
    engine::Tween move;

    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kSlideDelay = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void SetShown(bool on);
};
