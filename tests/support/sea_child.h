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

    // Carries the ring towards a person only until it has touched them for `steps` physics
    // steps, then away over `away` and lets go there.
    void Brush(const std::string& person, int steps, glm::vec3 away) {
        const glm::vec2 from = h_.ScreenOfObject("Tube");
        h_.Press(from);
        h_.Frames(1);
        const glm::vec2 to = h_.ScreenOf(Where(person) - glm::vec3(0, TubeDragDrop::kFingerGap, 0));
        for (int i = 1; i <= 120 && Ring().count < steps; ++i) {
            h_.MoveTo(glm::mix(from, to, std::min(1.0f, static_cast<float>(i) / 60.0f)));
            h_.Frames(1);
        }
        h_.MoveTo(h_.ScreenOf(away - glm::vec3(0, TubeDragDrop::kFingerGap, 0)));
        h_.Frames(3);
        h_.Release();
        h_.Frames(2);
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

    // The ring thrown to a person and held there until someone holds on (people close
    // together: it may be a neighbour), then the pull aboard. Gives who was caught.
    std::string Rescue(const std::string& person) {
        const int before = Ring().RescueCount;
        std::vector<std::string> waiting;
        for (const char* p : {"boy", "Girl1", "Girl2"})
            if (Object(p).GetComponent<engine::Collider>()->enabled()) waiting.emplace_back(p);
        CarryRingTo(Where(person));
        EXPECT_TRUE(h_.Until([&] { return Ring().RescueCount > before; }, 2.0f)) << person;
        h_.Release();
        EXPECT_TRUE(h_.Until([&] { return !Ring().isRescuingKid; }, 4.0f)) << person;
        h_.Frames(2);
        for (const std::string& p : waiting)
            if (!Object(p).GetComponent<engine::Collider>()->enabled()) return p;
        return {};
    }

private:
    Harness& h_;
};

}  // namespace harness
