#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/nrbf.h"
#include "core/scene_names.h"
#include "core/truck_assembly.h"
#include "core/vehicles.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "core/vehicle_layout.h"
#include "tests/support/harness.h"

namespace harness {

// A child's hands on an assembly scene: everything goes through the screen.
class AssemblyChild {
public:
    explicit AssemblyChild(Harness& h) : h_(h) {}

    engine::GameObject& Object(const std::string& name) const {
        engine::GameObject* o = h_.world().Find(name, true);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    engine::GameObject& Icon(const std::string& part) const {
        return Object("Tray" + part).transform().GetChild(0)->gameObject();
    }
    glm::vec2 Centre(const std::string& uiName) const {
        return Object(uiName).GetComponent<engine::RectTransform>()->screenCenter();
    }
    // Where the finger goes so that the part, carried one unit above it, covers its place.
    glm::vec2 FingerFor(const std::string& targetName) const {
        return h_.ScreenOf(Object(targetName).transform().position() - glm::vec3(0, 1, 0));
    }

    void WaitForTheScene() {
        ASSERT_TRUE(h_.Until([&] { return h_.world().Find("LoadingPanel") == nullptr; }, 4.0f));
        h_.Seconds(2.5f);  // the platform rises and the tray slides back to its start
    }

    // Swipes the tray (and lets it come to rest under the finger) until the card is wholly inside.
    void BringIntoView(const std::string& card) {
        const engine::Rect view = Object("TrayView").GetComponent<engine::RectTransform>()->screenRect();
        for (int tries = 0; tries < 24; ++tries) {
            const engine::Rect r = Object(card).GetComponent<engine::RectTransform>()->screenRect();
            if (r.min.x >= view.min.x && r.max().x <= view.max().x) return;
            const glm::vec2 mid = view.center();
            // A swipe of a fifth of the view, whatever the screen's size.
            const float shift = (r.center().x < mid.x ? 1.0f : -1.0f) * view.size.x * 0.2f;
            h_.Drag({mid, mid + glm::vec2(shift, 0)}, 0.5f, false);
            h_.Seconds(0.6f);
            h_.Release();
            h_.Seconds(0.3f);
        }
        FAIL() << card << " never came into view";
    }

    void Glide(glm::vec2 from, glm::vec2 to, float seconds) {
        const int steps = static_cast<int>(seconds * 60.0f);
        for (int i = 1; i <= steps; ++i) {
            h_.MoveTo(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            h_.Frames(1);
        }
    }

    // Hold the card until the part comes loose and carry it to `finger`; the finger stays down.
    void PickAndCarry(const std::string& part, glm::vec2 finger) {
        const std::string card = "Tray" + part;
        BringIntoView(card);
        const glm::vec2 start = Centre(card);
        h_.Press(start);
        h_.Seconds(0.45f);
        ASSERT_TRUE(Object("Detector").activeSelf()) << part << " was not picked";
        Glide(start, finger, 0.5f);
    }

    void Assemble(const std::string& part) {
        PickAndCarry(part, FingerFor(part));
        h_.Seconds(0.4f);
        h_.Release();
        h_.Frames(2);
    }

private:
    Harness& h_;
};

// The parts a vehicle's tray offers, in the order of its layout; the body is always in place.
inline std::vector<std::string> TrayParts(Vehicles kind) {
    std::vector<std::string> out;
    for (const auto& p : VehicleLayout::For(kind))
        if (p.part != TruckAssembly::Body) out.emplace_back(PartName(p.part));
    return out;
}

inline std::filesystem::path ProgressFile(Harness& h) { return h.dataDir() / "RescueCrew_0.pso"; }

// AssemblingStatus as the progress file on disk holds it; false when there is no file.
inline bool SavedAssembling(Harness& h) {
    std::ifstream in(ProgressFile(h), std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return nlohmann::json::parse(nrbf::DecodeString(bytes.str())).at("AssemblingStatus").get<bool>();
}

// The dress-up stage asked for: loaded, or refused as an unknown scene.
inline bool DressUpRequested(Harness& h) {
    return h.world().currentScene() == SceneNames::DressUp || h.Logged("Scene \"DressUp\" is not built yet");
}

}  // namespace harness
