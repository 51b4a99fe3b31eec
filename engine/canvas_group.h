#pragma once

#include "engine/component.h"

namespace engine {

// Settings for a whole UI subtree: alpha multiplies every graphic under it, interactable
// false makes every button and slider under it unusable, blocksRaycasts false lets the
// pointer fall through to what lies behind (a dragged item over its drop slots).
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
