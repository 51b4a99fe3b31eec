#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/support/device_profiles.h"
#include "tests/support/touch_targets.h"

namespace harness {

// A table of layout cases, each measured at every device profile. A scene's test derives
// its own suite from this, instantiates it over its cases and kDeviceProfiles, and calls
// MeasureAndCheck in its one test.
class TouchLayoutTest : public ::testing::TestWithParam<std::tuple<LayoutCase, DeviceProfile>> {
protected:
    // Prints the figures and the shortfalls still allowed; fails on every other breach.
    void MeasureAndCheck() const;
};

// Whether the named object is there and shown.
bool ObjectShown(Harness& h, const std::string& name);

// The measurer starts from a fresh game; a stage is seen with the vehicle of a run, so the
// scene is loaded for that run (replay: its stages done before, Skip shown).
bool LoadForRun(Harness& h, const char* scene, int vehicle, bool replay = false);

// "<label>_<profile>", every character but letters and digits made '_' for gtest.
std::string LayoutTestName(const ::testing::TestParamInfo<TouchLayoutTest::ParamType>& info);

}  // namespace harness
