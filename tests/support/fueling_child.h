#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/nrbf.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "tests/support/harness.h"
#include "tests/support/scene_exits.h"

namespace harness {

// A child's hands at the filling station: every action is a touch on what is on screen.
class FuelingChild {
public:
    // Nozzles hang this far left of and above the finger that carries them.
    static constexpr glm::vec3 kCarry{-1.0f, 1.0f, 0.0f};
    // A lever or button takes a press again after this long.
    static constexpr float kBetweenPresses = 2.1f;

    explicit FuelingChild(Harness& h) : h_(h) {}

    engine::GameObject& Object(const std::string& name) const {
        engine::GameObject* o = h_.world().Find(name, true);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    // Of the shown vehicle: the hidden pictures of the other kinds carry caps of the same names.
    glm::vec3 Where(const std::string& name) const {
        engine::GameObject* o = h_.world().Find(name);
        if (!o) throw std::runtime_error("nothing shown named " + name);
        return o->transform().position();
    }
    bool Shown(const std::string& name) const { return Object(name).activeInHierarchy(); }

    // The loading screen, then the vehicle driving (3 s flying) in.
    void WaitForArrival() {
        ASSERT_TRUE(h_.Until([&] { return h_.world().Find("LoadingPanel") == nullptr; }, 5.0f));
        h_.Seconds(3.3f);
    }

    void Glide(glm::vec2 from, glm::vec2 to, float seconds) {
        const int steps = static_cast<int>(seconds * 60.0f);
        for (int i = 1; i <= steps; ++i) {
            h_.MoveTo(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            h_.Frames(1);
        }
    }

    // Presses on the nozzle and carries it so that it comes over `worldTarget`, then lets go.
    void CarryNozzle(const std::string& nozzle, glm::vec3 worldTarget) {
        const glm::vec2 start = h_.ScreenOfObject(nozzle);
        h_.Press(start);
        h_.Frames(2);
        Glide(start, h_.ScreenOf(worldTarget - kCarry), 0.6f);
        h_.Frames(4);
        h_.Release();
        h_.Frames(2);
    }
    void NozzleToCap(const std::string& nozzle, const std::string& cap) { CarryNozzle(nozzle, Where(cap)); }

    // A button of the interface, at the middle of its rectangle.
    void TapButton(const std::string& name) {
        h_.Tap(Object(name).GetComponent<engine::RectTransform>()->screenCenter());
        h_.Frames(1);
    }

    // The same carry by way of a point first, to come at a cap from another side.
    void CarryNozzleVia(const std::string& nozzle, glm::vec3 via, glm::vec3 worldTarget) {
        const glm::vec2 start = h_.ScreenOfObject(nozzle);
        h_.Press(start);
        h_.Frames(2);
        Glide(start, h_.ScreenOf(via - kCarry), 0.5f);
        Glide(h_.ScreenOf(via - kCarry), h_.ScreenOf(worldTarget - kCarry), 0.5f);
        h_.Frames(4);
        h_.Release();
        h_.Frames(2);
    }

    // Taps a lever or button the given number of times, as fast as it answers.
    void Press(const std::string& control, int times) {
        for (int i = 0; i < times; ++i) {
            h_.TapObject(control);
            h_.Seconds(kBetweenPresses);
        }
    }

    // The lid swings and slides (1.5 s), then the control shows.
    void WaitForTheSeat() { h_.Seconds(1.7f); }
    // The wrap-up comes 2.5 s after the last press.
    void WaitForTheWrapUp() { h_.Seconds(1.0f); }

    void DoWater() {
        h_.TapObject("WaterPump");
        h_.Frames(2);
        NozzleToCap("WaterNozzle", "WaterCap");
        WaitForTheSeat();
        Press("Lever", 3);
        WaitForTheWrapUp();
    }
    void DoPetrol() {
        NozzleToCap("PetrolNozzle", "PetrolCap");
        WaitForTheSeat();
        Press("PetrolPump", 3);
        WaitForTheWrapUp();
    }

private:
    Harness& h_;
};

inline std::filesystem::path FuelingProgressFile(Harness& h) { return h.dataDir() / "RescueCrew_0.pso"; }

// FuelingStatus as the progress file on disk holds it; false when there is no file.
inline bool SavedFueling(Harness& h) {
    std::ifstream in(FuelingProgressFile(h), std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return nlohmann::json::parse(nrbf::DecodeString(bytes.str())).at("FuelingStatus").get<bool>();
}

}  // namespace harness
