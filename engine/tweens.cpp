/*
 * Turns each DO call into a single TweenManager::Add on the world of the target. The transform
 * builders pass through Vector or Axis, which pack the end value into the vec4 that Add takes; the
 * camera and sprite builders pack it themselves. Nothing is stored here, so the returned Tween is
 * the caller's only link to what was added.
 */
#include "engine/tweens.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

namespace engine {

namespace {

using P = TweenManager::Property;

// Goes through the game object to reach the world, so the transform must belong to one.
Tween OnTransform(Transform& t, P property, int axis, const glm::vec4& end, float duration) {
    return t.gameObject().world().tweens().Add(t, property, axis, end, duration);
}

// Axis -1 drives all three components; w is padding.
Tween Vector(Transform& t, P property, const glm::vec3& end, float duration) {
    return OnTransform(t, property, -1, glm::vec4(end, 0.0f), duration);
}

// The end value travels in x whichever axis is driven: DOMoveY(t, 3, 1) adds axis 1 with end (3,
// 0, 0, 0).
Tween Axis(Transform& t, P property, int axis, float end, float duration) {
    return OnTransform(t, property, axis, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

}  // namespace

Tween DOMove(Transform& t, const glm::vec3& end, float d) { return Vector(t, P::Position, end, d); }
Tween DOMoveX(Transform& t, float end, float d) { return Axis(t, P::Position, 0, end, d); }
Tween DOMoveY(Transform& t, float end, float d) { return Axis(t, P::Position, 1, end, d); }
Tween DOMoveZ(Transform& t, float end, float d) { return Axis(t, P::Position, 2, end, d); }
Tween DOLocalMove(Transform& t, const glm::vec3& end, float d) { return Vector(t, P::LocalPosition, end, d); }
Tween DOLocalMoveX(Transform& t, float end, float d) { return Axis(t, P::LocalPosition, 0, end, d); }
Tween DOLocalMoveY(Transform& t, float end, float d) { return Axis(t, P::LocalPosition, 1, end, d); }
Tween DOLocalMoveZ(Transform& t, float end, float d) { return Axis(t, P::LocalPosition, 2, end, d); }

Tween DORotate(Transform& t, const glm::vec3& end, float d) { return Vector(t, P::Euler, end, d); }
Tween DOLocalRotate(Transform& t, const glm::vec3& end, float d) { return Vector(t, P::LocalEuler, end, d); }

Tween DOScale(Transform& t, const glm::vec3& end, float d) { return Vector(t, P::LocalScale, end, d); }
Tween DOScale(Transform& t, float end, float d) { return Vector(t, P::LocalScale, glm::vec3(end), d); }
Tween DOScaleX(Transform& t, float end, float d) { return Axis(t, P::LocalScale, 0, end, d); }
Tween DOScaleY(Transform& t, float end, float d) { return Axis(t, P::LocalScale, 1, end, d); }
Tween DOScaleZ(Transform& t, float end, float d) { return Axis(t, P::LocalScale, 2, end, d); }

Tween DOOrthoSize(Camera& c, float end, float d) {
    return c.world().tweens().Add(c, P::OrthoSize, -1, glm::vec4(end, 0.0f, 0.0f, 0.0f), d);
}

// The one builder that fills all four components: r, g, b, a go to x, y, z, w.
Tween DOColor(SpriteRenderer& s, const Color& end, float d) {
    return s.world().tweens().Add(s, P::Color, -1, glm::vec4(end.r, end.g, end.b, end.a), d);
}

// The alpha goes in x, not in w where DOColor puts it.
Tween DOFade(SpriteRenderer& s, float endAlpha, float d) {
    return s.world().tweens().Add(s, P::Alpha, -1, glm::vec4(endAlpha, 0.0f, 0.0f, 0.0f), d);
}

}  // namespace engine
