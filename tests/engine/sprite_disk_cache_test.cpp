/*
 * Tests a folder of stored pictures at two levels: surfaces stored and read back directly, and a
 * SpriteCache that fills the folder in one start of the game and reads it in the next. Damage is
 * tested alike at both levels: the bytes of a good file are kept, a copy is changed and written
 * over the file, and a miss is expected where they differ. A start is imitated by building a new
 * SpriteCache on the same folder.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/headless_backend.h"
#include "engine/log.h"
#include "engine/sprite_cache.h"
#include "engine/sprite_disk_cache.h"
#include "engine/texture_copy.h"

namespace {

namespace fs = std::filesystem;
using engine::SpriteDiskCache;

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "rc-disk-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
        // only after the call. If it fails, path stays empty.
        path = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A 3x2 picture with a different value in every byte.
SDL_Surface* Picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // Rows are found through pitch, which may exceed the 12 bytes of three 4-byte pixels. The
    // first row holds 1 to 12 and the second 13 to 24, so a lost or swapped row shows.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 12; ++x)
            static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = static_cast<Uint8>(y * 12 + x + 1);
    return s;
}

// Compares the pixel bytes row by row and leaves out any padding that pitch adds, whose content
// means nothing. The 4 bytes a pixel fit the RGBA32 surfaces that Picture makes.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST(SpriteDiskCache, KeepsAPictureAndEveryDamagedOrForeignFileIsAMissThatAStoreRepairs) {
    TempDir dir;
    SpriteDiskCache cache(dir.path / "sprites");
    SDL_Surface* picture = Picture();
    std::string why;
    ASSERT_TRUE(cache.Store(42, "n3w", picture, why)) << why;
    SDL_Surface* back = cache.Load(42, "n3w");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(back, picture));
    SDL_FreeSurface(back);
    // Only the pair 42 and n3w was stored, so a change in either half of the key must miss.
    EXPECT_EQ(cache.Load(43, "n3w"), nullptr) << "another file's content";
    EXPECT_EQ(cache.Load(42, "n4w"), nullptr) << "another size";

    const fs::path file = cache.FileFor(42, "n3w");
    // Read once while the file is whole; the damage cases start from this copy, so their changes
    // don't add up.
    const std::string good = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    using Damage = std::function<void(std::string&)>;
    // The offsets rely on the file's header: the version at byte 8, four bytes of width at 16,
    // four of height at 20 and the format at 24. If that layout changes, a case here would damage
    // something other than its label says.
    const std::pair<const char*, Damage> damages[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 1); }},
        {"a byte too many", [](std::string& b) { b += 'x'; }},
        {"a pixel changed", [](std::string& b) { b.back() ^= 1; }},
        {"another magic", [](std::string& b) { b[0] = 'X'; }},
        {"another version", [](std::string& b) { b[8] ^= 1; }},
        {"a huge width",
         [](std::string& b) {
             // Setting both end bytes makes the width huge in either byte order: 3 becomes
             // 0x7f00007f, over two thousand million.
             b[16] = '\x7f';
             b[19] = '\x7f';
         }},
        {"a zero height", [](std::string& b) { b[20] = b[21] = b[22] = b[23] = 0; }},
        {"an unknown format", [](std::string& b) { b[24] ^= 0x55; }},
    };
    for (const auto& [what, damage] : damages) {
        std::string bytes = good;
        damage(bytes);
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before Load opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(cache.Load(42, "n3w"), nullptr) << what;
    }
    fs::remove(file);
    fs::create_directory(file);  // not a file at all
    EXPECT_EQ(cache.Load(42, "n3w"), nullptr);
    fs::remove(file);
    ASSERT_TRUE(cache.Store(42, "n3w", picture, why)) << why;
    back = cache.Load(42, "n3w");
    ASSERT_NE(back, nullptr);
    SDL_FreeSurface(back);

    EXPECT_EQ(SpriteDiskCache(fs::path()).Load(42, "n3w"), nullptr);  // switched off
    SDL_FreeSurface(picture);
}

TEST(SpriteDiskCache, FolderFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    };
    // An absolute first value wins; a relative or null one falls back to .cache under the second.
    // If that is null or relative too, the result is the empty path, which the test above uses for
    // a cache that is switched off.
    for (const Case& c : {Case{"/x/cache", "/home/a", "/x/cache/rescue-crew/sprites"},
                          Case{"relative", "/home/a", "/home/a/.cache/rescue-crew/sprites"},
                          Case{nullptr, "/home/a", "/home/a/.cache/rescue-crew/sprites"}, Case{"", nullptr, ""},
                          Case{nullptr, "rel", ""}})
        EXPECT_EQ(SpriteDiskCache::DefaultDirectory(c.xdg, c.home), fs::path(c.want)) << (c.xdg ? c.xdg : "-");
}

// Two runs of the cache, as two starts of the game: the second draws without rasterizing,
// the same pixels; an edited file is rasterized again, never shown as it was.
TEST(SpriteDiskCache, ASecondStartRasterizesNothingAndAnEditedFileIsNeverStale) {
    TempDir assets, cacheDir;
    // Both colours used below have seven characters, so the edited file keeps its name and length
    // and differs in content.
    auto write = [&](const char* colour) {
        std::ofstream(assets.path / "box.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
            << "<rect width=\"10\" height=\"10\" fill=\"" << colour << "\"/></svg>";
    };
    write("#ff0000");
    engine::HeadlessBackend target{{64, 64}};
    engine::Log log;
    log.SetEcho(false);
    // Draws the sprite over black at 40x30 from the corner and reads its middle, 20,15. If no
    // picture were drawn, the black would come back instead of the fill.
    auto centre = [&](engine::SpriteCache& cache) {
        SDL_Renderer* sdl = target.sdl();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_Rect dst{0, 0, 40, 30};
        SDL_RenderCopy(sdl, cache.GetExact("box.svg", 40, 30), nullptr, &dst);
        SDL_RenderPresent(sdl);
        return target.PixelAt(20, 15);
    };
    glm::u8vec4 first;
    {
        engine::SpriteCache cache(target.sdl(), log, assets.path.string());
        cache.SetDiskCache(cacheDir.path);
        first = centre(cache);
        cache.Get("box.svg", 37, 37);
        EXPECT_EQ(cache.rasterizations(), 2);
        EXPECT_EQ(cache.diskHits(), 0);
    }
    {
        // A new SpriteCache has no textures in memory yet, so zero rasterizations and two hits
        // mean that both sizes came from the folder.
        engine::SpriteCache cache(target.sdl(), log, assets.path.string());
        cache.SetDiskCache(cacheDir.path);
        EXPECT_EQ(centre(cache), first);
        cache.Get("box.svg", 37, 37);
        EXPECT_EQ(cache.rasterizations(), 0);
        EXPECT_EQ(cache.diskHits(), 2);
    }
    write("#0000ff");
    {
        engine::SpriteCache cache(target.sdl(), log, assets.path.string());
        cache.SetDiskCache(cacheDir.path);
        EXPECT_EQ(centre(cache), glm::u8vec4(0, 0, 255, 255));
        EXPECT_EQ(cache.rasterizations(), 1);
    }
    EXPECT_TRUE(log.lines().empty());
}


// A cache folder damaged between two starts (a crash mid-write elsewhere, a full disk, an
// older game): every damaged picture is rasterized again and drawn right, never shown as
// read, and the next start has it back from the folder. The sprite is half transparent,
// so a picture wrongly taken as opaque would show its clear half over the background; it
// is large enough to be read in more than one piece.
TEST(SpriteDiskCache, ADamagedCacheOnASecondStartIsRasterizedAgainAndDrawnRight) {
    TempDir assets, cacheDir;
    std::ofstream(assets.path / "half.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
        << "<rect width=\"5\" height=\"10\" fill=\"#ff0000\"/></svg>";
    engine::HeadlessBackend target{{320, 240}};
    engine::Log log;
    log.SetEcho(false);
    struct Drawn {
        glm::u8vec4 left, right;
        int rasterizations, diskHits;
    };
    // One start of the game: a fresh cache draws the sprite over blue, and the results are copied
    // out before the cache goes. The pixels at x 80 and 240 are the middles of the two halves of
    // 320.
    auto start = [&] {
        engine::SpriteCache cache(target.sdl(), log, assets.path.string());
        cache.SetTextureFormat(target.textureFormat());
        cache.SetDiskCache(cacheDir.path);
        SDL_Renderer* sdl = target.sdl();
        SDL_SetRenderDrawColor(sdl, 0, 0, 255, 255);
        SDL_RenderClear(sdl);
        engine::CopyUnscaled(sdl, cache.GetExact("half.svg", 320, 240), SDL_Rect{0, 0, 320, 240}, {0.0f, 0.0f},
                             SDL_Color{255, 255, 255, 255});
        SDL_RenderPresent(sdl);
        return Drawn{target.PixelAt(80, 120), target.PixelAt(240, 120), cache.rasterizations(), cache.diskHits()};
    };
    const Drawn first = start();
    // Red on the left, and the blue background through the clear right half. Later starts are
    // compared with this one, so the test stops if it is wrong.
    ASSERT_EQ(first.left, glm::u8vec4(255, 0, 0, 255));
    ASSERT_EQ(first.right, glm::u8vec4(0, 0, 255, 255));
    ASSERT_EQ(first.rasterizations, 1);

    fs::path file;
    for (const auto& e : fs::directory_iterator(cacheDir.path)) file = e.path();
    ASSERT_FALSE(file.empty());
    const std::string good = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    using Damage = std::function<void(std::string&)>;
    // The undamaged row is the control: a file rewritten with equal bytes must still hit. Swapping
    // 320 and 240 keeps the pixel count at 76800, so the file's length alone can't give that case
    // away.
    const std::pair<const char*, Damage> damages[] = {
        {"undamaged", [](std::string&) {}},
        {"empty", [](std::string& b) { b.clear(); }},
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"a pixel changed", [](std::string& b) { b[b.size() - 4] ^= 0x40; }},
        {"a pixel of its first row changed", [](std::string& b) { b[56 + 8] ^= 0x40; }},
        {"width and height swapped", [](std::string& b) { std::swap_ranges(&b[16], &b[20], &b[20]); }},
        {"made by another rasterizer", [](std::string& b) { b[12] ^= 1; }},
    };
    for (const auto& [what, damage] : damages) {
        std::string bytes = good;
        damage(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        const bool intact = bytes == good;
        const Drawn again = start();
        EXPECT_EQ(again.left, first.left) << what;
        EXPECT_EQ(again.right, first.right) << what;
        EXPECT_EQ(again.rasterizations, intact ? 0 : 1) << what;
        EXPECT_EQ(again.diskHits, intact ? 1 : 0) << what;
        // The start above must have stored its new picture over the damaged file, so this one
        // reads it back.
        EXPECT_EQ(start().diskHits, 1) << what << ": kept again";
    }
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
