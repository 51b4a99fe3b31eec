#pragma once

#include <algorithm>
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
#include "engine/box_collider_2d.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "stages/washing/drag_item.h"
#include "tests/support/harness.h"

namespace harness {

// One tool of the washing tray and the dirt group it works on.
struct WashStep {
    const char* tool;
    const char* group;
    // How long the tool rests on each piece: the fading tools need a while, the others touch.
    float rubSeconds;
};

// The tray's order, as the child meets it.
inline const std::vector<WashStep>& WashSteps() {
    static const std::vector<WashStep> steps{
        {"Blur", "Leaves", 0.2f},      {"PaintGun", "PaintSpots", 1.0f}, {"WaterGun", "Dust", 1.1f},
        {"Sponge", "SoapSpots", 0.2f}, {"Brush", "SoapSpots", 0.2f},     {"Cream", "WaxSpots", 0.6f},
        {"Buff", "WaxSpots", 0.9f},
    };
    return steps;
}

// A child's hands on the wash bay: everything goes through the screen.
class WashChild {
public:
    explicit WashChild(Harness& h) : h_(h) {}

    engine::GameObject& Object(const std::string& name) const {
        engine::GameObject* o = h_.world().Find(name, true);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    glm::vec2 Centre(const std::string& uiName) const {
        return Object(uiName).GetComponent<engine::RectTransform>()->screenCenter();
    }
    // The pieces of a dirt group that a tool can still find.
    std::vector<engine::GameObject*> Pieces(const std::string& group) const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : Object(group).transform().children()) {
            auto* box = t->gameObject().GetComponent<engine::BoxCollider2D>();
            if (t->gameObject().activeInHierarchy() && box && box->enabled()) out.push_back(&t->gameObject());
        }
        return out;
    }

    void WaitForTheScene() {
        ASSERT_TRUE(h_.Until([&] { return h_.world().Find("LoadingPanel") == nullptr; }, 4.0f));
        h_.Seconds(0.2f);
    }

    void Glide(glm::vec2 from, glm::vec2 to, float seconds) {
        const int steps = std::max(1, static_cast<int>(seconds * 60.0f));
        for (int i = 1; i <= steps; ++i) {
            h_.MoveTo(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            h_.Frames(1);
        }
    }

    // Holds the tool's card until the tool comes loose, then lets go: it waits on its hook.
    void Pick(const std::string& tool) {
        h_.Press(Centre("Tray" + tool));
        h_.Seconds(0.45f);
        h_.Release();
        h_.Frames(2);
    }

    // Where the finger goes so that the tool's working head covers a world point.
    glm::vec2 FingerFor(const std::string& tool, glm::vec3 at) const {
        engine::GameObject& t = Object(tool);
        const glm::vec3 head = t.GetComponent<engine::BoxCollider2D>()->offset * t.transform().localScale();
        if (tool == "Brush") {
            // The brush stays under the finger, inside the band it scrubs in.
            glm::vec3 p = at - head;
            p.y = std::clamp(p.y, DragItem::kBrushLow + 0.05f, DragItem::kBrushHigh - 0.05f);
            return h_.ScreenOf(p);
        }
        return h_.ScreenOf(at - head - glm::vec3(0, DragItem::kAboveFinger, 0));
    }

    // One stroke over every piece still there, resting on each; the finger lifts at the end.
    void Rub(const WashStep& step) {
        std::vector<engine::GameObject*> pieces = Pieces(step.group);
        if (pieces.empty()) return;
        glm::vec2 at = FingerFor(step.tool, pieces.front()->transform().position());
        h_.Press(at);
        h_.Frames(1);
        for (engine::GameObject* piece : pieces) {
            if (!Object(step.tool).activeSelf()) break;
            const glm::vec2 next = FingerFor(step.tool, piece->transform().position());
            Glide(at, next, 0.2f);
            at = next;
            // A small circle on the spot, as a rubbing hand makes.
            for (float t = 0; t < step.rubSeconds; t += Harness::kFrame) {
                h_.MoveTo(at + glm::vec2(std::sin(t * 20.0f), std::cos(t * 20.0f)) * 4.0f);
                h_.Frames(1);
            }
        }
        h_.Release();
        h_.Frames(2);
    }

    // Picks the tool and rubs until its job is done (the tool goes back in the box).
    void Use(const WashStep& step) {
        Pick(step.tool);
        ASSERT_TRUE(Object(step.tool).activeSelf()) << step.tool << " was not picked";
        // Scrubbed soap fades a moment before it counts.
        for (int stroke = 0; stroke < 3 && Object(step.tool).activeSelf(); ++stroke) {
            Rub(step);
            h_.Until([&] { return !Object(step.tool).activeSelf(); }, 0.6f);
        }
        ASSERT_FALSE(Object(step.tool).activeSelf()) << step.tool << " never finished its job";
    }

private:
    Harness& h_;
};

inline nlohmann::json SavedProgress(Harness& h) {
    std::ifstream in(h.dataDir() / "RescueCrew_0.pso", std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::stringstream bytes;
    bytes << in.rdbuf();
    return nlohmann::json::parse(nrbf::DecodeString(bytes.str()));
}

}  // namespace harness
