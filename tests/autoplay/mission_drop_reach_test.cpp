// The missions' drop places, measured where they are met: the bot plays each vehicle's whole
// road on the 4:3 shape, and each time something carried (or flown, or towed) first meets its
// place, the place must take it at least 10 mm off its centre on the 8-inch tablet, with the
// camera as it is at that moment.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplay_runner.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/circle_collider_2d.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "missions/fire/drag_pipe.h"
#include "missions/fire/fire.h"
#include "missions/fire/ladder.h"
#include "missions/fire/rescue.h"
#include "missions/rescue/drag_kid.h"
#include "missions/rescue/hook_car.h"
#include "missions/rescue/rescue_detection.h"
#include "missions/rescue/tube_drag_drop.h"
#include "missions/rescue/water.h"
#include "tests/support/game_statics.h"

namespace {

using engine::GameObject;

// The 8-inch 4:3 tablet: 1536 pixels high at 320 dpi.
constexpr glm::ivec2 kTabletShape{1024, 768};
// 1536 pixels at 320 to the inch are 4.8 inches, which is 121.92 mm of screen height.
constexpr float kTabletHeightMm = 1536.0f / 320.0f * 25.4f;
// Slightly under 10, so that a place which measures 10.0 when rounded to one decimal does not fail
// on the rounding.
constexpr float kLeastReachMm = 9.95f;

// An upright rectangle in world units, kept as centre and half size. Two of them overlap when
// their centres are closer than the sum of the halves on both axes.
struct Box {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
};

// The first enabled 2D collider's bounds in the world.
bool WorldBox(const GameObject& go, Box& out) {
    // The matrix carries the object's own and its parents' position, turn and scale, so the
    // collider's local numbers come out in world units.
    const glm::mat4 m = go.transform().localToWorldMatrix();
    std::vector<glm::vec2> corners;
    auto* box = go.GetComponent<engine::BoxCollider2D>();
    auto* circle = go.GetComponent<engine::CircleCollider2D>();
    if (box && box->enabled()) {
        const glm::vec2 o(box->offset);
        // All four corners are needed because the object may be turned. A box of 2 by 1 turned by
        // 45 degrees gets upright bounds with halves of about 1.06 both ways.
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f})
                corners.emplace_back(m * glm::vec4(o + box->size * glm::vec2(sx, sy), 0.0f, 1.0f));
    } else if (circle && circle->enabled()) {
        const glm::vec3 s = go.transform().lossyScale();
        // The circle stays a circle under uneven scale and takes the larger one: radius 0.5 with
        // scale 2 by 3 becomes 1.5. Turning does not change its bounds, so two opposite corners
        // are enough.
        const float r = circle->radius * std::max(std::abs(s.x), std::abs(s.y));
        const glm::vec2 c(m * glm::vec4(glm::vec2(circle->offset), 0.0f, 1.0f));
        corners = {c - glm::vec2(r), c + glm::vec2(r)};
    } else {
        // Without an enabled collider nothing can be met. The caller's box is left as it was and
        // must not be used.
        return false;
    }
    glm::vec2 lo = corners.front(), hi = corners.front();
    for (glm::vec2 c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    out = {(lo + hi) / 2.0f, (hi - lo) / 2.0f};
    return true;
}

template <class T>
bool Has(const GameObject& go) {
    return go.GetComponent<T>() != nullptr;
}
bool ParentHasFire(const GameObject& go) {
    // Looks one level up only, for a collider that sits on a direct child of the fire. An object
    // without a parent is no such place.
    const engine::Transform* up = go.transform().parent();
    return up && Has<Fire>(up->gameObject());
}

// What is brought where in the missions.
struct DropRule {
    const char* label;
    std::function<bool(const GameObject&)> isCarried;
    std::function<bool(const GameObject&)> isPlace;
};

// The list is built at the first call and shared after that, as it is walked in every fixed step.
// A rule only says which objects play which part; the measuring is the same for all of them.
const std::vector<DropRule>& Rules() {
    static const std::vector<DropRule> rules{
        {"hose on a fire", Has<DragPipe>, [](const GameObject& g) { return Has<Fire>(g) || ParentHasFire(g); }},
        {"ladder to a person", Has<Ladder>, Has<Rescue>},
        {"ring to a person in the water", Has<TubeDragDrop>,
         [](const GameObject& g) { return g.CompareTag(TubeDragDrop::kKidTag); }},
        {"child to the stretcher", Has<DragKid>,
         [](const GameObject& g) { return g.CompareTag(DragKid::kStretcherTag); }},
        {"hook to a car", Has<HookCar>,
         [](const GameObject& g) { return g.CompareTag(HookCar::kGreenTag) || g.CompareTag(HookCar::kRedTag); }},
        {"rope ladder to a person on the roof",
         [](const GameObject& g) {
             return g.CompareTag(RescueDetection::kMiddleTag) || g.CompareTag(RescueDetection::kBottomTag);
         },
         Has<RescueDetection>},
        {"tank into the lake", [](const GameObject& g) { return g.CompareTag(Water::kTankTag) && !Has<Water>(g); },
         Has<Water>},
    };
    return rules;
}

struct Met {
    std::string where;  // scene, rule and place
    // The distance the place allows between the two centres on the tighter axis, not the distance
    // at which they happened to meet.
    float mm = 0.0f;
};

// Watches every fixed step of a mission scene for a carried thing meeting its place.
class DropWatch : public engine::Component {
public:
    std::string scene;
    // Both pointers lead to variables of the test, which sets them right after adding the
    // component. FixedUpdate uses them without a check.
    std::map<const GameObject*, bool>* seen = nullptr;
    std::vector<Met>* met = nullptr;

    void FixedUpdate() override {
        const engine::Camera* camera = world().mainCamera();
        if (!camera) return;
        // The height of the view fills the height of the screen. With a view 10 units high, one
        // unit is about 12.19 mm; a camera that zooms out makes the same place smaller under the
        // finger.
        const float mmPerUnit = kTabletHeightMm / camera->viewSize().y;
        for (const DropRule& rule : Rules()) {
            for (const auto& c : world().objects()) {
                Box hand;
                if (!c->activeInHierarchy() || !rule.isCarried(*c) || !WorldBox(*c, hand)) continue;
                for (const auto& p : world().objects()) {
                    // A place is measured once per scene, at its first meeting, whichever object
                    // or rule brought that about. Asking the map about a new place enters it as
                    // false, so it stays open until an overlap is found.
                    Box place;
                    if (p == c || !p->activeInHierarchy() || !rule.isPlace(*p) || (*seen)[p.get()] ||
                        !WorldBox(*p, place))
                        continue;
                    // With halves of 0.5 by 0.8 for the place and 0.4 by 0.4 for the carried
                    // thing, the reach is 0.9 by 1.2. The smaller one counts: at 12.19 mm a unit,
                    // 0.9 gives about 10.97 mm, which passes.
                    const glm::vec2 reach = place.half + hand.half;
                    const glm::vec2 apart = glm::abs(place.centre - hand.centre);
                    // Both axes must overlap. Edges that only touch do not count as a meeting.
                    if (apart.x >= reach.x || apart.y >= reach.y) continue;
                    (*seen)[p.get()] = true;
                    met->push_back({scene + ": " + rule.label + ": " + p->name(), std::min(reach.x, reach.y) * mmPerUnit});
                }
            }
        }
    }
};

// Goes by the start of the name, so a second part such as "Level3.1" is watched as well.
bool IsMission(const std::string& scene) { return scene.starts_with("Level"); }

class MissionDropReach : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }
};

TEST_P(MissionDropReach, EveryPlaceTheBotMeetsTakesItTenMillimetresOffOnTheSmallTablet) {
    autoplay::AutoplayOptions o;
    o.vehicles = {GetParam()};
    // The window has the tablet's 4:3 shape but not its pixel count. Millimetres are worked out
    // from the view height, so the shape is what matters.
    o.size = kTabletShape;
    std::ostringstream out, err;
    autoplay::AutoplayRunner runner(o, out, err);
    std::map<const GameObject*, bool> seen;
    std::vector<Met> met;
    engine::World& w = runner.world();
    w.AddSceneLoadedListener([&](const std::string& scene) {
        // The keys are addresses, and objects of a new scene may be given those of the old one.
        // Clearing comes before the mission check, so it happens on each load.
        seen.clear();
        if (!IsMission(scene)) return;
        // The watcher is made anew for each mission scene, while the measurements go on collecting
        // in met over the whole road.
        auto& watch = w.CreateObject("DropWatch").AddComponent<DropWatch>();
        watch.scene = scene;
        watch.seen = &seen;
        watch.met = &met;
    });
    runner.Run();
    ASSERT_EQ(runner.results().size(), 1u);
    EXPECT_EQ(runner.results().front().end, autoplay::VehicleResult::End::Completed) << out.str() << err.str();
    // The loop below would pass with nothing to check if no rule had ever matched, for instance
    // after a change of tags.
    EXPECT_FALSE(met.empty()) << "the bot met no drop place";
    for (const Met& m : met) {
        EXPECT_GE(m.mm, kLeastReachMm) << m.where;
        // Setting the variable to anything, even to nothing, prints the figures, including those
        // of places that pass.
        if (std::getenv("RC_DROP_FIGURES")) std::printf("vehicle %d %s=%.1f\n", GetParam(), m.where.c_str(), m.mm);
    }
}

// The end of the range is left out, so this gives vehicles 0 to 9, each as a test of its own with
// its own run.
INSTANTIATE_TEST_SUITE_P(Vehicles, MissionDropReach, ::testing::Range(0, 10),
                         [](const ::testing::TestParamInfo<int>& p) { return "vehicle" + std::to_string(p.param); });

}  // namespace
