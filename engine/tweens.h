#pragma once

#include <glm/glm.hpp>

#include "engine/color.h"
#include "engine/tween.h"

namespace engine {

class Transform;
class Camera;
class SpriteRenderer;

// Builders for the common tweens. Each runs on the world of the target's object, starts
// from the value the target has when the tween starts (after any delay) and eases with
// OutQuad unless told otherwise. The single-axis forms leave the other axes to whoever
// else moves them.

Tween DOMove(Transform& target, const glm::vec3& end, float duration);
Tween DOMoveX(Transform& target, float end, float duration);
Tween DOMoveY(Transform& target, float end, float duration);
Tween DOMoveZ(Transform& target, float end, float duration);
Tween DOLocalMove(Transform& target, const glm::vec3& end, float duration);
Tween DOLocalMoveX(Transform& target, float end, float duration);
Tween DOLocalMoveY(Transform& target, float end, float duration);
Tween DOLocalMoveZ(Transform& target, float end, float duration);

// Rotations tween the euler numbers in degrees, so 0 to -360 turns once all the way round.
Tween DORotate(Transform& target, const glm::vec3& endEulerDegrees, float duration);
Tween DOLocalRotate(Transform& target, const glm::vec3& endEulerDegrees, float duration);

Tween DOScale(Transform& target, const glm::vec3& end, float duration);
// Uniform: all three axes to the same value.
Tween DOScale(Transform& target, float end, float duration);
Tween DOScaleX(Transform& target, float end, float duration);
Tween DOScaleY(Transform& target, float end, float duration);
Tween DOScaleZ(Transform& target, float end, float duration);

Tween DOOrthoSize(Camera& target, float end, float duration);
Tween DOColor(SpriteRenderer& target, const Color& end, float duration);
// Alpha only; the colour channels stay free.
Tween DOFade(SpriteRenderer& target, float endAlpha, float duration);

}  // namespace engine
