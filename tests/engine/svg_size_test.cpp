#include "engine/svg_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct SizeCase {
    std::string_view svg;
    std::optional<glm::vec2> size;
};

// Sizes a float cannot hold as a positive number are no size at all: a zero-sized picture
// would reach the rasteriser as a division by zero.
TEST(SvgSizeTest, ReadsTheSizeOrRefusesIt) {
    const SizeCase cases[] = {
        {R"(<svg width="40" height="20">)", glm::vec2(40, 20)},
        {R"(<svg width="1in" height="72pt">)", glm::vec2(96, 96)},
        {R"(<svg width="30" viewBox="0 0 10 5">)", glm::vec2(30, 15)},
        {R"(<svg viewBox="0,0,8,4">)", glm::vec2(8, 4)},
        {R"(<svg stroke-width="3" viewBox="0 0 8 4">)", glm::vec2(8, 4)},
        {R"(<svg width="50%" height="10">)", std::nullopt},
        {R"(<svg viewBox="5,5,5,251e-0308">)", std::nullopt},
        {R"(<svg width="1e-300" height="1e-300">)", std::nullopt},
        {R"(<svg width="1e300" height="1">)", std::nullopt},
        {R"(<svg width="10" viewBox="0 0 1e-300 1">)", std::nullopt},
        {"no picture here", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        const auto got = engine::SvgSize::Parse(c.svg);
        ASSERT_EQ(got.has_value(), c.size.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.size);
        }
    }
}

}  // namespace
