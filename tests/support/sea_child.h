#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/rect_transform.h"
#include "engine/silent_audio_backend.h"
#include "engine/world.h"
#include "missions/rescue/ship_scene_manager.h"
#include "missions/rescue/tube_drag_drop.h"
#include "tests/support/harness.h"

namespace harness {

// A child's hands at sea: holds the drive and water buttons, carries the ring by touch.
class SeaChild {
public:
    explicit SeaChild(Harness& h) : h_(h) {}

    engine::GameObject& Object(const std::string& name) const {
        engine::GameObject* o = h_.world().Find(name, true);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    bool Shown(const std::string& name) const { return Object(name).activeInHierarchy(); }
    glm::vec3 Where(const std::string& name) const { return Object(name).transform().position(); }
    ShipSceneManager& Scene() const { return *ShipSceneManager::Instance; }
    TubeDragDrop& Ring() const { return *Object("Tube").GetComponent<TubeDragDrop>(); }
    int Played(const std::string& clip) const {
        return h_.world().audio().silent()->Count(engine::AudioCall::Kind::Play, clip);
    }

    // The loading cover, then the opening, until the drive buttons show.
    void WatchTheOpening() {
        ASSERT_TRUE(h_.Until([&] { return h_.world().Find("LoadingPanel") == nullptr; }, 5.0f));
        ASSERT_TRUE(h_.Until([&] { return Scene().startGame && Shown("AccelerateButton"); }, 16.0f));
    }

    // Presses a shown button, keeps the finger on it for `seconds` (or until `done`), lifts.
    template <class Done>
    bool HoldButton(const std::string& name, float seconds, Done done, int finger = 0) {
        if (!Shown(name)) return false;
        h_.Press(Object(name).GetComponent<engine::RectTransform>()->screenCenter(), finger);
        h_.Frames(1);
        const bool held = h_.Until(done, seconds);
        h_.Release(finger);
        h_.Frames(1);
        return held;
    }

    // Holds the go button until the ship the child drives stands at the end of the way.
    void DriveToTheEnd() {
        ASSERT_TRUE(HoldButton("AccelerateButton", 12.0f, [&] {
            const engine::GameObject* ship = Scene().RescueShip.get();
            return ship && ship->transform().position().x >= Scene().EndPos;
        }));
    }

    // Picks the ring up and carries it so that it comes over `worldTarget`; stays down.
    void CarryRingTo(glm::vec3 worldTarget) {
        const glm::vec2 from = h_.ScreenOfObject("Tube");
        h_.Press(from);
        h_.Frames(1);
        // The ring rides half a unit above the finger.
        const glm::vec2 to = h_.ScreenOf(worldTarget - glm::vec3(0, TubeDragDrop::kFingerGap, 0));
        for (int i = 1; i <= 30; ++i) {
            h_.MoveTo(glm::mix(from, to, static_cast<float>(i) / 30.0f));
            h_.Frames(1);
        }
    }

    // Carries the ring towards a person until it first touches someone, lets go there when
    // asked, and counts the frames until someone holds on (-1: nobody within two seconds).
    // Then waits for the pull aboard.
    int FramesToCatch(const std::string& person, bool letGoAtTouch) {
        const int before = Ring().RescueCount;
        const glm::vec2 from = h_.ScreenOfObject("Tube");
        h_.Press(from);
        h_.Frames(1);
        const glm::vec2 to = h_.ScreenOf(Where(person) - glm::vec3(0, TubeDragDrop::kFingerGap, 0));
        for (int i = 1; i <= 120 && !Ring().isDetected && Ring().RescueCount == before; ++i) {
            h_.MoveTo(glm::mix(from, to, std::min(1.0f, static_cast<float>(i) / 60.0f)));
            h_.Frames(1);
        }
        if (letGoAtTouch) {
            h_.Release();
            h_.Frames(1);
        }
        int frames = 0;
        while (Ring().RescueCount == before && frames < 120) {
            h_.Frames(1);
            ++frames;
        }
        if (!letGoAtTouch) h_.Release();
        h_.Until([&] { return !Ring().isRescuingKid; }, 4.0f);
        h_.Frames(2);
        return Ring().RescueCount > before ? frames : -1;
    }

    // Of the people still in the water, the one the ring reaches first.
    std::string Nearest() const {
        std::string best;
        float bestDistance = 1e9f;
        for (const char* person : {"boy", "Girl1", "Girl2"}) {
            const auto* box = Object(person).GetComponent<engine::Collider>();
            if (!box || !box->enabled()) continue;
            const float d = glm::distance(Where(person), Where("Tube"));
            if (d < bestDistance) bestDistance = d, best = person;
        }
        return best;
    }

private:
    Harness& h_;
};

}  // namespace harness
