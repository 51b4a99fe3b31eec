#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "engine/world.h"
#include "scenes/scene_catalog.h"
#include "tests/support/harness.h"

namespace {

std::vector<std::string> RegisteredScenes() {
    engine::SceneRegistry registry;
    scenes::RegisterAll(registry);
    return registry.Names();
}

class EveryScene : public ::testing::TestWithParam<std::string> {};

// Built headless and left alone for a while, no scene may miss a wire, ask for a scene the
// game does not have, or log an error (the harness fails the test on one).
TEST_P(EveryScene, LoadsWithNoWiringWarningAndNoError) {
    harness::Harness h;
    ASSERT_TRUE(h.Load(GetParam()));
    h.Seconds(3.0f);
    EXPECT_EQ(h.world().WiringWarnings(), std::vector<std::string>{});
    EXPECT_TRUE(SceneNames::IsKnown(h.world().currentScene())) << h.world().currentScene();
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryScene, ::testing::ValuesIn(RegisteredScenes()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name;
                             for (char c : param.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(SceneCatalogue, RegistersOnlyNamesOfTheGame) {
    for (const std::string& name : RegisteredScenes()) EXPECT_TRUE(SceneNames::IsKnown(name)) << name;
}

// The check the test above relies on does catch a missing wire.
TEST(SceneCatalogue, AMissingWireIsReported) {
    harness::Harness h;
    h.world().scenes().Register("Half", [](engine::World& w) {
        engine::SceneRegistry all;
        scenes::RegisterAll(all);
        (*all.Find(SceneNames::Truck1Assembling))(w);
        w.Destroy(*w.Find("Indicator", true));
    });
    ASSERT_TRUE(h.Load("Half"));
    h.Frames(1);
    const auto warnings = h.world().WiringWarnings();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Lifter: `Indicator` not wired"), warnings.end());
}

}  // namespace
