/*
 * Loads each example scene, lets it run for a second, and judges from a screenshot and the log
 * whether it drew something and found its assets. A separate test checks that the docs list the
 * same scenes, so both follow SceneNames::Examples.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace {

struct ExampleScenes : ::testing::TestWithParam<std::string_view> {};

// Share of the picture that is not the background (the top-left pixel's colour).
double DrawnShare(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    // An unreadable picture counts as empty, which fails the caller's threshold.
    if (!loaded) return 0;
    // One 32-bit value per pixel lets whole colours be compared as integers.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    const auto* pixels = static_cast<const Uint32*>(s->pixels);
    // Pitch is in bytes and may include row padding, so rows step by this, not by the width.
    const int stride = s->pitch / 4;
    long drawn = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) drawn += pixels[y * stride + x] != pixels[0];
    const double share = static_cast<double>(drawn) / (static_cast<double>(s->w) * s->h);
    SDL_FreeSurface(s);
    return share;
}

TEST_P(ExampleScenes, LoadsCleanlyAndDrawsItsFeature) {
    harness::Harness h;
    const std::string scene(GetParam());
    ASSERT_TRUE(h.Load(scene));
    h.Seconds(1.0f);
    const auto png = h.dataDir() / "example.png";
    ASSERT_TRUE(h.Screenshot(png.string()));
    // At 1280x720 this needs at least 922 differing pixels.
    EXPECT_GT(DrawnShare(png), 0.001) << scene << " looks empty";
    for (const auto& line : h.log()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(All, ExampleScenes, ::testing::ValuesIn(SceneNames::Examples),
                         [](const ::testing::TestParamInfo<std::string_view>& p) {
                             // Test names cannot hold a slash, so "a/b" becomes "b"; without a
                             // slash, npos + 1 wraps to 0 and keeps the whole name.
                             return std::string(p.param.substr(p.param.find('/') + 1));
                         });

TEST(ExampleIndex, EveryExampleIsListedInTheDocs) {
    std::ifstream in(std::filesystem::path(RC_SOURCE_DIR) / "docs" / "examples.md");
    std::stringstream text;
    text << in.rdbuf();
    // The quotes stop a name from matching inside a longer one.
    for (std::string_view scene : SceneNames::Examples)
        EXPECT_NE(text.str().find("\"" + std::string(scene) + "\""), std::string::npos) << scene;
}

}  // namespace
