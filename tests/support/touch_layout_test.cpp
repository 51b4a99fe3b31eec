#include "tests/support/touch_layout_test.h"

#include <cctype>
#include <iostream>

namespace harness {

void TouchLayoutTest::MeasureAndCheck() const {
    const auto& [c, profile] = GetParam();
    const LayoutReport report = MeasureLayout(c, profile);
    std::cout << c.label << " on " << profile.name << ": " << Describe(report.figures) << "\n";
    for (const std::string& s : report.shortfalls) std::cout << "  still short: " << s << "\n";
    for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
}

std::string LayoutTestName(const ::testing::TestParamInfo<TouchLayoutTest::ParamType>& info) {
    std::string name = std::get<0>(info.param).label + "_" + std::get<1>(info.param).name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

}  // namespace harness
