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
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "stages/dressup/dressup_item_detector.h"
#include "tests/support/harness.h"
#include "tests/support/scene_exits.h"

namespace harness {

// A child's hands on the dressing room: taps and drags on what is on screen.
class DressUpChild {
public:
    explicit DressUpChild(Harness& h) : h_(h) {}

    engine::GameObject& Object(const std::string& name) const {
        engine::GameObject* o = h_.world().Find(name, true);
        if (!o) throw std::runtime_error("no object named " + name);
        return *o;
    }
    // The first object of that name below `root`, hidden ones included.
    static engine::GameObject* FindIn(engine::GameObject& root, const std::string& name) {
        for (engine::Transform* child : root.transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (auto* deeper = FindIn(child->gameObject(), name)) return deeper;
        }
        return nullptr;
    }
    engine::GameObject& In(const std::string& root, const std::string& name) const {
        engine::GameObject* o = FindIn(Object(root), name);
        if (!o) throw std::runtime_error("no " + name + " in " + root);
        return *o;
    }
    // The carried piece takes its piece's name, so it is found by what it is.
    engine::GameObject& Ghost() const {
        auto* ghost = h_.world().FindComponent<DressupItemDetector>(true);
        if (!ghost) throw std::runtime_error("no carried piece in the scene");
        return ghost->gameObject();
    }
    glm::vec2 Centre(engine::GameObject& ui) const { return ui.GetComponent<engine::RectTransform>()->screenCenter(); }
    glm::vec2 At(const std::string& name) const { return h_.ScreenOf(Object(name).transform().position()); }

    void WaitForTheScene() {
        ASSERT_TRUE(h_.Until([&] { return h_.world().Find("LoadingPanel") == nullptr; }, 4.0f));
        h_.Seconds(0.5f);
    }

    // A tap on the driver's tummy.
    void PickDriver(const std::string& who) {
        h_.TapWorld(Object(who).transform().position() + glm::vec3(0, -1.2f, 0));
        h_.Seconds(0.8f);  // the other driver runs off
    }

    void Glide(glm::vec2 from, glm::vec2 to, float seconds) {
        const int steps = static_cast<int>(seconds * 60.0f);
        for (int i = 1; i <= steps; ++i) {
            h_.MoveTo(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            h_.Frames(1);
        }
    }

    // Swipes the tray (and lets it come to rest under the finger) until the card is wholly inside.
    void BringIntoView(engine::GameObject& card) {
        const engine::Rect view = Object("TrayView").GetComponent<engine::RectTransform>()->screenRect();
        for (int tries = 0; tries < 24; ++tries) {
            const engine::Rect r = card.GetComponent<engine::RectTransform>()->screenRect();
            if (r.min.x >= view.min.x - 1 && r.max().x <= view.max().x + 1) return;
            const glm::vec2 mid = view.center();
            // A swipe of a fifth of the view, whatever the screen's size.
            const float shift = (r.center().x < mid.x ? 1.0f : -1.0f) * view.size.x * 0.2f;
            h_.Drag({mid, mid + glm::vec2(shift, 0)}, 0.5f, false);
            h_.Seconds(0.6f);
            h_.Release();
            h_.Seconds(0.3f);
        }
        FAIL() << card.name() << " never came into view";
    }

    // Holds the piece's tray entry until it comes loose and carries it to the place named
    // `onto` on the open panel (its own place unless told), then lets go.
    void PlacePiece(const std::string& panel, const std::string& row, const std::string& piece, std::string onto = {},
                    bool release = true) {
        if (onto.empty()) onto = "Place" + piece;
        engine::GameObject& entry = In(row, "Tray" + piece);
        BringIntoView(entry);
        const glm::vec2 start = Centre(entry);
        h_.Press(start);
        h_.Seconds(0.25f);
        ASSERT_TRUE(Ghost().activeSelf()) << piece << " was not picked";
        // The piece rides half a unit above the finger.
        const glm::vec2 finger = h_.ScreenOf(In(panel, onto).transform().position() - glm::vec3(0, 0.5f, 0));
        Glide(start, finger, 0.4f);
        h_.Seconds(0.4f);
        if (!release) return;
        h_.Release();
        h_.Frames(2);
    }

    // Every piece of the item, in tray order.
    void Build(const std::string& panel, const std::string& row, int pieces) {
        for (int i = 1; i <= pieces; ++i) PlacePiece(panel, row, "item" + std::to_string(i));
        h_.Seconds(1.3f);  // the panel closes a second later
    }

    // Holds a finished item and rests it on `area` of the driver ("HeadArea", "BodyArea").
    void DragOnto(const std::string& item, const std::string& driver, const std::string& area, bool release = true) {
        const glm::vec2 start = At(item);
        h_.Press(start);
        h_.Seconds(0.2f);
        // The item rides a unit above the finger.
        const glm::vec2 finger = h_.ScreenOf(In(driver, area).transform().position() - glm::vec3(0, 1.0f, 0));
        Glide(start, finger, 0.4f);
        h_.Seconds(0.4f);
        if (!release) return;
        h_.Release();
        h_.Frames(2);
    }

    void TapUi(const std::string& name) { h_.Tap(Centre(Object(name))); }

private:
    Harness& h_;
};

// A flag of the progress file on disk; false when there is no file.
inline bool SavedFlag(Harness& h, const std::string& flag) {
    std::ifstream in(h.dataDir() / "RescueCrew_0.pso", std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return nlohmann::json::parse(nrbf::DecodeString(bytes.str())).at(flag).get<bool>();
}

}  // namespace harness
