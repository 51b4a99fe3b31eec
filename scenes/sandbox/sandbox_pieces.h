#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class World;
}  // namespace engine

namespace scenes {

class SandboxDirector;
class TriggerCounter;

// The pieces of the engine sandbox, each showing one engine feature; the sandbox builds them
// all, each example scene a few.
engine::SpriteRenderer& AddSprite(engine::World& w, const std::string& name, const std::string& sprite,
                                  const glm::vec3& place, float size, int order = 0);
engine::Camera& AddCamera(engine::World& w);
// Starts the scene's endless tweens; zooms the camera in and out when given one.
SandboxDirector& AddDirector(engine::World& w, engine::Camera* zoomed);
void AddEasingLanes(engine::World& w, SandboxDirector& director);  // one lane per easing curve
void AddTweeningShapes(engine::World& w, SandboxDirector& director);  // spin, pulse, blink routine
TriggerCounter& AddDragAndDrop(engine::World& w);  // a ball to drag onto a trigger zone
void AddSparkles(engine::World& w);
void AddRope(engine::World& w);
engine::GameObject& AddSandboxCanvas(engine::World& w);
void AddBeepButton(engine::World& w, engine::GameObject& canvas);  // a button with a synthesized chime
void AddVolumeSlider(engine::World& w, engine::GameObject& canvas);
void AddTray(engine::World& w, engine::GameObject& canvas);  // a masked, scrolling row of buttons
void AddDropCounterLabel(engine::World& w, engine::GameObject& canvas, TriggerCounter& counter);

}  // namespace scenes
