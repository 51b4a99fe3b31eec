#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/headless_backend.h"
#include "engine/log.h"
#include "engine/sprite_cache.h"

namespace {

namespace fs = std::filesystem;
using engine::SpriteCache;

// A private asset root in a temp dir, removed afterwards.
struct TempAssets {
    fs::path root;
    TempAssets() {
        std::string pattern = (fs::temp_directory_path() / "rc-sprites-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TempAssets() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(root / name) << text; }
};

std::string SquareSvg(const std::string& attributes) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes +
           "><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\" stroke-width=\"3\"/></svg>";
}

glm::ivec2 TextureSize(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return {w, h};
}

struct SpriteCacheTest : ::testing::Test {
    TempAssets assets;
    engine::HeadlessBackend backend{{64, 64}};
    engine::Log log;
    SpriteCache cache{backend.sdl(), log, assets.root.string()};

    void SetUp() override {
        log.SetEcho(false);
        assets.Write("wide.svg", SquareSvg("width=\"20\" height=\"10\" viewBox=\"0 0 20 10\""));
        assets.Write("square.svg", SquareSvg("width=\"100\" height=\"100\""));
        assets.Write("other.svg", SquareSvg("width=\"100\" height=\"100\""));
        assets.Write("third.svg", SquareSvg("width=\"100\" height=\"100\""));
        assets.Write("broken.svg", "this is not a picture at all");
    }
};

TEST(SpriteCacheBucket, RoundsUpByAStepThatGrowsWithSize) {
    struct Case {
        int px, bucket;
    };
    for (Case c : {Case{-5, 8},
                   {1, 8},
                   {8, 8},
                   {9, 16},
                   {100, 104},
                   {128, 128},
                   {129, 144},
                   {256, 256},
                   {257, 288},
                   {1000, 1024},
                   {4095, 4096},
                   {100000, 4096}})
        EXPECT_EQ(SpriteCache::BucketSide(c.px), c.bucket) << c.px;
    for (int px = 1; px <= SpriteCache::kMaxSide; ++px) {
        int b = SpriteCache::BucketSide(px);
        ASSERT_GE(b, px);
        ASSERT_GE(b, SpriteCache::BucketSide(px - 1 > 0 ? px - 1 : 1)) << "not monotonic at " << px;
        if (px > 64) {
            ASSERT_LE(b, px + px / 8) << "too coarse at " << px;
        }
    }
}

TEST_F(SpriteCacheTest, SameBucketSharesOneTextureAndLargerDrawsGetANewOne) {
    SDL_Texture* a = cache.Get("square.svg", 100, 100);
    EXPECT_EQ(cache.Get("square.svg", 97, 104), a);
    EXPECT_EQ(cache.textureCount(), 1);
    SDL_Texture* b = cache.Get("square.svg", 105, 100);
    EXPECT_NE(b, a);
    EXPECT_EQ(cache.textureCount(), 2);
    EXPECT_EQ(TextureSize(a), glm::ivec2(104, 104));
    EXPECT_EQ(cache.Get("square.svg", 100, 100), a);
}

TEST_F(SpriteCacheTest, ExactTexturesHaveTheAskedSizeAndOneRasterServesEveryAskForTheSamePixels) {
    for (glm::ivec2 size : {glm::ivec2(37, 37), glm::ivec2(50, 20), glm::ivec2(7, 90)})
        EXPECT_EQ(TextureSize(cache.GetExact("square.svg", size.x, size.y)), size);
    int made = cache.rasterizations();
    SDL_Texture* t = cache.GetExact("square.svg", 37, 37);
    EXPECT_EQ(cache.rasterizations(), made);
    EXPECT_NE(cache.GetExact("square.svg", 37, 37, true), t);  // a mirrored copy is its own

    // A 2:1 file 200 px wide covers every height up to 100 with one raster, whatever the
    // buckets of the heights.
    made = cache.rasterizations();
    SDL_Texture* wide = cache.Get("wide.svg", 200, 8);
    for (int h = 9; h <= 100; h += 7) EXPECT_EQ(cache.Get("wide.svg", 200, h), wide) << h;
    EXPECT_EQ(cache.rasterizations(), made + 1);
}

TEST_F(SpriteCacheTest, StretchedDrawIsRasterizedSharpOnBothSides) {
    // A 2:1 file drawn square must not come out half as tall as drawn.
    glm::ivec2 size = TextureSize(cache.Get("wide.svg", 50, 50));
    EXPECT_GE(size.x, 56);
    EXPECT_GE(size.y, 56);
    EXPECT_EQ(size.x, 2 * size.y);
}

TEST_F(SpriteCacheTest, NaturalSizeFromWidthHeightOrViewBox) {
    struct Case {
        const char* attributes;
        glm::vec2 size;
    };
    const Case cases[] = {
        {"width=\"120\" height=\"80\"", {120, 80}},
        {"width=\"120px\" height='80px' viewBox=\"0 0 12 8\"", {120, 80}},
        {"viewBox=\"0 0 140 60\"", {140, 60}},
        {"viewBox=\"5,5,50,25\" width=\"200\"", {200, 100}},
        {"width=\"1in\" height=\"25.4mm\"", {96, 96}},
        {"stroke-width=\"3\" width=\"50%\" viewBox=\"0 0 30 40\"", {30, 40}},
        {"", {100, 100}},  // drawable by the rasterizer, but every sprite must say its size
    };
    int i = 0;
    for (const Case& c : cases) {
        std::string name = "n" + std::to_string(i++) + ".svg";
        assets.Write(name, SquareSvg(c.attributes));
        glm::vec2 got = cache.NaturalSize(name);
        EXPECT_NEAR(got.x, c.size.x, 0.01f) << c.attributes;
        EXPECT_NEAR(got.y, c.size.y, 0.01f) << c.attributes;
        EXPECT_EQ(cache.IsValid(name), *c.attributes != '\0') << c.attributes;
    }
    EXPECT_EQ(cache.NaturalSize("nowhere.svg"), glm::vec2(100, 100));
}

TEST_F(SpriteCacheTest, MissingAndBrokenFilesLogOnceByNameAndGiveThePlaceholder) {
    for (const char* name : {"nowhere.svg", "broken.svg"}) {
        SDL_Texture* first = cache.Get(name, 40, 40);
        ASSERT_NE(first, nullptr) << name;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(cache.Get(name, 40 + 30 * i, 40), first) << name;
        EXPECT_FALSE(cache.IsValid(name));
        EXPECT_EQ(log.Count(name), 1) << name;
    }
    EXPECT_EQ(cache.Get("nowhere.svg", 10, 10), cache.Get("broken.svg", 10, 10));
    EXPECT_TRUE(cache.IsValid("square.svg"));
    EXPECT_EQ(cache.textureCount(), 0);  // the placeholder is not a cached sprite
}

// The budget holds the picture being made as well: its pixels and its texture are both
// alive for a moment, so making a third picture in room for three and a half goes over.
TEST_F(SpriteCacheTest, OverBudgetEvictsTheLeastRecentlyUsed) {
    const std::size_t one = 104 * 104 * 4;
    cache.SetBudgetBytes(3 * one + one / 2);
    SDL_Texture* square = cache.Get("square.svg", 100, 100);
    cache.Get("other.svg", 100, 100);
    EXPECT_EQ(cache.textureCount(), 2);
    EXPECT_EQ(cache.Get("square.svg", 100, 100), square);  // square is now the most recent
    cache.Get("third.svg", 100, 100);
    EXPECT_EQ(cache.textureCount(), 2);
    EXPECT_LE(cache.bytesUsed(), 2 * one);
    // Square survived without being made again, so "other" was the one to go.
    const int made = cache.rasterizations();
    EXPECT_EQ(cache.Get("square.svg", 100, 100), square);
    EXPECT_EQ(cache.rasterizations(), made);
    EXPECT_EQ(cache.textureCount(), 2);
}

// A damaged install: what is at a sprite's path never reaches the rasterizer unless it is a
// small regular file declaring a sane size; each is one log line and the placeholder.
TEST_F(SpriteCacheTest, DamagedSpriteFilesGiveThePlaceholderWithOneLine) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
        const char* logged;
    };
    const Case cases[] = {
        {"directory.svg", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        {"fifo.svg", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "not a regular file"},
        {"device.svg", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "not a regular file"},
        {"loop.svg", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, "cannot be read"},
        {"huge-file.svg",
         [](const fs::path& f) {
             std::ofstream(f) << SquareSvg("width=\"10\" height=\"10\"") << std::string(std::size_t{2} << 20, ' ');
         },
         "larger than"},
        {"huge-size.svg", [](const fs::path& f) { std::ofstream(f) << SquareSvg("width=\"100000\" height=\"100000\""); },
         "declares 100000x100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(assets.root / c.name);
        SDL_Texture* t = cache.Get(c.name, 64, 64);
        EXPECT_EQ(t, cache.Get("nowhere.svg", 8, 8));
        EXPECT_EQ(cache.Get(c.name, 128, 128), t);
        EXPECT_FALSE(cache.IsValid(c.name));
        EXPECT_EQ(log.Count(c.name), 1);
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    EXPECT_EQ(cache.textureCount(), 0);
}

// Nothing is rasterised beyond a small multiple of the screen, whatever the draw asks or
// the file says of itself (here its tag holds a decoy size the rasterizer ignores: its own
// reading is 1 x 100000 px).
TEST_F(SpriteCacheTest, RasterSizesStayWithinTheScreenCap) {
    const int cap = engine::AssetFile::MaxRasterSide({64, 64});
    assets.Write("decoy.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\" width='100' height='100'\" width=\"1\" "
                 "height=\"100000\"><rect width=\"1\" height=\"10\" fill=\"#f00\"/></svg>");
    for (const char* name : {"square.svg", "wide.svg", "decoy.svg"}) {
        SCOPED_TRACE(name);
        const glm::ivec2 size = TextureSize(cache.Get(name, 4096, 4096));
        EXPECT_TRUE(cache.IsValid(name));
        EXPECT_LE(size.x, cap);
        EXPECT_LE(size.y, cap);
        if (name != std::string("decoy.svg")) {
            EXPECT_EQ(std::max(size.x, size.y), cap);
        }
    }
    EXPECT_LE(cache.bytesUsed(), 3u * static_cast<std::size_t>(cap) * static_cast<std::size_t>(cap) * 4u);
}

// A part of a picture is the whole picture's pixels at its place, kept on disk by itself, and
// a part that is not inside the picture is cut back to what is.
TEST(SpriteCacheParts, APartHoldsTheWholePicturesPixelsAtItsPlaceAndASecondStartReadsItBack) {
    TempAssets assets, cacheDir;
    assets.Write("rings.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"70\">"
                              "<rect width=\"90\" height=\"70\" fill=\"#3080ff\"/>"
                              "<circle cx=\"40\" cy=\"30\" r=\"25\" fill=\"none\" stroke=\"#ff2000\" stroke-width=\"7\"/>"
                              "<circle cx=\"55\" cy=\"40\" r=\"12\" fill=\"#20c040\"/></svg>");
    engine::HeadlessBackend target{{64, 64}};
    engine::Log log;
    log.SetEcho(false);
    // The pixels of the top left `seen` of the screen with t drawn at `at`.
    auto frame = [&](SDL_Texture* t, glm::ivec2 at, glm::ivec2 seen) {
        SDL_Renderer* sdl = target.sdl();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        const glm::ivec2 size = TextureSize(t);
        SDL_Rect dst{at.x, at.y, size.x, size.y};
        SDL_RenderCopy(sdl, t, nullptr, &dst);
        SDL_RenderPresent(sdl);
        std::vector<glm::u8vec4> pixels;
        for (int y = 0; y < seen.y; ++y)
            for (int x = 0; x < seen.x; ++x) pixels.push_back(target.PixelAt(x, y));
        return pixels;
    };
    struct Case {
        glm::ivec4 asked, got;  // x, y, width, height
    };
    const Case cases[] = {
        {{13, 9, 64, 50}, {13, 9, 64, 50}},
        {{0, 0, 40, 64}, {0, 0, 40, 64}},
        {{50, 30, 100, 100}, {50, 30, 40, 40}},  // cut back to the picture
        {{-10, -5, 40, 30}, {0, 0, 40, 30}},
    };
    for (int start = 0; start < 2; ++start) {
        SpriteCache cache{target.sdl(), log, assets.root.string()};
        cache.SetTextureFormat(target.textureFormat());
        cache.SetDiskCache(cacheDir.root);
        for (const Case& c : cases) {
            SDL_Texture* part = cache.GetExactPart("rings.svg", 90, 70, c.asked);
            ASSERT_EQ(TextureSize(part), glm::ivec2(c.got.z, c.got.w)) << c.asked.x << "," << c.asked.y;
            const glm::ivec2 size = glm::min(glm::ivec2(c.got.z, c.got.w), glm::ivec2(64));
            const std::vector<glm::u8vec4> shown = frame(part, {0, 0}, size);
            const glm::ivec2 corner(c.got.x, c.got.y);
            EXPECT_EQ(shown, frame(cache.GetExact("rings.svg", 90, 70), -corner, size))
                << c.asked.x << "," << c.asked.y;
        }
        EXPECT_EQ(cache.GetExactPart("rings.svg", 90, 70, {0, 0, 90, 70}), cache.GetExact("rings.svg", 90, 70))
            << "all of it is the whole picture";
        // The first start rasterized the whole picture once per part; the second reads each back.
        EXPECT_EQ(cache.rasterizations(), start == 0 ? 1 + 4 : 0);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(SpriteCacheDefaults, EngineSpritesLoadFromTheSourceTree) {
    engine::HeadlessBackend backend{{16, 16}};
    engine::Log log;
    SpriteCache cache{backend.sdl(), log};
    EXPECT_EQ(cache.assetRoot(), SpriteCache::DefaultAssetRoot());
    for (const char* name : {"star", "ball", "crate", "arrow", "cloud"}) {
        std::string path = std::string("engine/") + name + ".svg";
        EXPECT_TRUE(cache.IsValid(path)) << path;
    }
    EXPECT_EQ(cache.NaturalSize("engine/arrow.svg"), glm::vec2(100, 60));
    EXPECT_EQ(cache.NaturalSize("engine/cloud.svg"), glm::vec2(140, 80));
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
