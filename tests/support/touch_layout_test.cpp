/*
 * Lets a scene's test run the layout measurer as a parameterised gtest suite and gives it helpers
 * to bring a scene to the state it is measured in. Shortfalls are only printed, while each failure
 * becomes its own test failure.
 */
#include "tests/support/touch_layout_test.h"

#include <cctype>
#include <iostream>

#include "core/singleton.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace harness {

void TouchLayoutTest::MeasureAndCheck() const {
    const auto& [c, profile] = GetParam();
    const LayoutReport report = MeasureLayout(c, profile);
    std::cout << c.label << " on " << profile.name << ": " << Describe(report.figures) << "\n";
    for (const std::string& s : report.shortfalls) std::cout << "  still short: " << s << "\n";
    for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
}

bool ObjectShown(Harness& h, const std::string& name) {
    engine::GameObject* o = h.world().Find(name);
    return o && o->activeInHierarchy();
}

bool LoadForRun(Harness& h, const char* scene, int vehicle, bool replay) {
    // These statics go in before Load, so the scene already finds its run when it starts.
    Singleton::isSelected = true;
    Singleton::SelectedLevel = vehicle;
    Singleton::Level.DressupStatus = replay;
    Singleton::Level.FuelingStatus = replay;
    return h.Load(scene) && h.Until([&] { return !h.world().Find("LoadingPanel"); }, 5.0f);
}

std::string LayoutTestName(const ::testing::TestParamInfo<TouchLayoutTest::ParamType>& info) {
    std::string name = std::get<0>(info.param).label + "_" + std::get<1>(info.param).name;
    // The cast matters: isalnum is undefined for a negative char.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

}  // namespace harness
