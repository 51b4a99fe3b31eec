#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "missions/rescue/heli_rescue_scene_manager.h"
#include "tests/support/harness.h"

namespace harness {

// A child's hands on the helicopter's controls: held buttons, the lever, the lake sign.
class HeliChild {
public:
    explicit HeliChild(Harness& h) : h_(h) {}

    HeliRescueSceneManager& M() const { return *HeliRescueSceneManager::Instance; }
    engine::GameObject& Object(const std::string& name) const { return *h_.world().Find(name, true); }
    bool Shown(const std::string& name) const {
        engine::GameObject* o = h_.world().Find(name, true);
        return o && o->activeInHierarchy();
    }
    glm::vec3 Heli() const { return Object("Heli").transform().position(); }
    glm::vec2 ButtonAt(const std::string& control) const {
        return Object(control).GetComponent<engine::RectTransform>()->screenCenter();
    }

    // Holds a control down until `done` holds or the time runs out; true if it held.
    template <class Pred>
    bool HoldUntil(const std::string& control, Pred done, float maxSeconds, int finger = 0) {
        if (!Shown(control)) return false;
        h_.Press(ButtonAt(control), finger);
        h_.Frames(1);
        const bool ok = h_.Until(done, maxSeconds);
        h_.Release(finger);
        h_.Frames(1);
        return ok;
    }
    void Hold(const std::string& control, float seconds) {
        HoldUntil(
            control, [] { return false; }, seconds);
    }

    // Flies along until the helicopter is over x (the camera follows), then lets go.
    bool FlyTo(float x) {
        const bool ahead = x > Heli().x;
        return HoldUntil(
            ahead ? "ForwardButton" : "ReverseButton",
            [&] { return ahead ? Heli().x >= x - kNear : Heli().x <= x + kNear; }, 20.0f);
    }
    // As FlyTo, by a child watching a slow screen where the helicopter jumps at every frame:
    // lets go once the next jump would carry it further past than it is short now. Slow
    // screens fly slower too, so the child holds on longer.
    bool AimAt(float x) {
        const bool ahead = x > Heli().x;
        float last = Heli().x;
        return HoldUntil(
            ahead ? "ForwardButton" : "ReverseButton",
            [&] {
                const float now = Heli().x;
                const float near = std::max(kNear, std::abs(now - last) / 2.0f);
                last = now;
                return ahead ? now >= x - near : now <= x + near;
            },
            40.0f);
    }
    bool Climb() {
        return HoldUntil(
            "UpButton", [&] { return std::abs(Heli().y - M().MaxUp) < kNear; }, 6.0f);
    }
    bool Descend() {
        return HoldUntil(
            "DownButton", [&] { return std::abs(Heli().y - M().MaxDown) < kNear; }, 6.0f);
    }
    bool TapButton(const std::string& control) {
        if (!Shown(control)) return false;
        h_.Tap(ButtonAt(control));
        return true;
    }
    // The lever turns for a second; a press during the turn goes unheard.
    void PullLever(int times) {
        for (int i = 0; i < times; ++i) {
            TapButton("Lever");
            h_.Seconds(1.1f);
        }
    }
    // The world sign that leads to the lake, where a finger would touch it.
    bool TapLakeSign() {
        if (!Shown("WaterSceneButton")) return false;
        h_.Tap(h_.ScreenOfObject("WaterSceneButton"));
        return true;
    }
    bool FireBurning(const std::string& fire) const {
        auto* box = Object(fire + "Box").GetComponent<engine::Collider>();
        return box && box->enabled();
    }

    static constexpr float kNear = 0.05f;

private:
    Harness& h_;
};

}  // namespace harness
