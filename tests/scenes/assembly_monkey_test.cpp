// A rough monkey on every assembly scene: several fingers, frames of zero, huge and NaN
// length, scene loads. After each segment the scene must still be finishable: every part
// is on the vehicle or back in the tray where a finger can get it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scroll_view_item.h"
#include "core/singleton.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "tests/support/assembly_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/workshops.h"
#include "tests/support/monkey.h"

namespace {

using harness::TrayParts;

using harness::kWorkshops;
using harness::Workshop;

const Workshop* SceneCase(const std::string& name) {
    for (const Workshop& c : kWorkshops)
        if (name == c.scene) return &c;
    return nullptr;
}

class RoughMonkey : public ::testing::TestWithParam<Workshop> {
protected:
    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = GetParam().vehicleId;
    }
    void TearDown() override { harness::ResetGameStatics(); }

    // Every part of the loaded assembly scene is placed, or its card shows it in the tray.
    // Empty when so; otherwise what is lost.
    std::string Unfinishable() {
        const Workshop* c = SceneCase(h.world().currentScene());
        if (!c) return {};
        std::string lost;
        for (const std::string& part : TrayParts(c->kind)) {
            engine::GameObject* card = h.world().Find("Tray" + part, true);
            if (!card) continue;  // the scene is still being built
            const auto* item = card->GetComponent<ScrollViewItem>();
            if (item && item->IsSelected) continue;  // on the vehicle
            engine::Transform* icon = card->transform().GetChild(0);
            if (card->activeInHierarchy() && icon && icon->gameObject().activeSelf()) continue;
            lost += " " + part;
        }
        return lost.empty() ? lost : std::string(c->scene) + ": neither placed nor in the tray:" + lost;
    }

    std::vector<glm::vec2> TrayCards() {
        std::vector<glm::vec2> out;
        const Workshop* c = SceneCase(h.world().currentScene());
        if (!c) return out;
        for (const std::string& part : TrayParts(c->kind))
            if (engine::GameObject* card = h.world().Find("Tray" + part))
                if (auto* rt = card->GetComponent<engine::RectTransform>()) out.push_back(rt->screenCenter());
        return out;
    }

    harness::Harness h;
};

TEST_P(RoughMonkey, EveryPartStaysPlacedOrObtainable) {
    ASSERT_TRUE(h.Load(GetParam().scene));
    std::string problem;
    harness::Monkey::Options rough;
    rough.maxFingers = 3;
    rough.oddFrameTimes = true;
    rough.scenes = {GetParam().scene, GetParam().scene, "Truck1Assembling", "HeliAssembling", "MainMenu"};
    rough.interesting = [this] { return TrayCards(); };
    rough.afterSegment = [&] {
        if (problem.empty()) problem = Unfinishable();
        // Leave the menus again: the check is about the assembly scenes.
        if (!SceneCase(h.world().currentScene())) h.world().LoadScene(GetParam().scene);
    };
    const auto counts = harness::Monkey(h, 11 + static_cast<std::uint64_t>(GetParam().vehicleId), rough).Run(300.0f);
    EXPECT_EQ(problem, "");
    EXPECT_GT(counts.multiFinger, 0);
    EXPECT_GT(counts.oddFrames, 0);
    EXPECT_GT(counts.loads, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RoughMonkey, ::testing::ValuesIn(kWorkshops),
                         [](const auto& p) { return std::string(p.param.scene); });

}  // namespace
