/*
 * Runs the renderer against a headless 200x200 target and checks the result by reading pixels
 * back. The fixture writes small SVG pictures to a temporary folder, gives the world a renderer
 * rooted there and adds a camera. A test then places sprites, steps the world a frame and compares
 * colours at positions worked out from the camera's zoom. Some tests also read the world's log,
 * the sprite cache's raster counter or the list of traced draws. The last test builds its own
 * world and target.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "tests/support/env_guard.h"

#include "engine/camera.h"
#include "engine/particle_system.h"
#include "engine/rect_mask_2d.h"
#include "engine/rope.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/sprite_cache.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/screen_drawable.h"
#include "engine/sprite_renderer.h"
#include "engine/trace_replay.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::SpriteRenderer;
using Rgba = glm::u8vec4;

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255},
    kBlack{0, 0, 0, 255}, kMagenta{255, 0, 255, 255};

std::string SvgRect(int x, int y, int w, int h, const char* fill) {
    return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/>";
}
std::string SvgPicture(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">" + body +
           "</svg>";
}

::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 3) {
    // Alpha counts like the other channels, and the first one that is off by more than the
    // tolerance fails the check: at the default of 3, 131 passes for 128 and 132 does not.
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(got[i]) - int(want[i])) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a) << ") want ("
                   << int(want.r) << "," << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
    return ::testing::AssertionSuccess();
}

using harness::EnvGuard;

// A 200x200 headless world. The camera (size 5) shows 20 px per world unit, and every
// test sprite is 100x100 source pixels: one world unit, 20 px at that zoom.
struct RendererTest : ::testing::Test {
    fs::path root;
    harness::Harness h{1, {200, 200}};
    // Refers into h, so h has to stay declared above it; members are initialised in declaration
    // order.
    engine::World& world = h.world();
    // These three only observe. The world owns the renderer, the renderer owns the backend, and
    // the camera belongs to an object in the world, so it must not be used after that object is
    // destroyed.
    engine::HeadlessBackend* backend = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the path has to be a writable string and
        // holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "rc-render-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Write("white.svg", SvgPicture(SvgRect(0, 0, 100, 100, "#ffffff")));
        Write("quarters.svg", SvgPicture(SvgRect(0, 0, 50, 50, "#ff0000") + SvgRect(50, 0, 50, 50, "#0000ff") +
                                  SvgRect(0, 50, 50, 50, "#00ff00") + SvgRect(50, 50, 50, 50, "#ffff00")));
        Write("broken.svg", "<<< not a picture");
        auto b = std::make_unique<engine::HeadlessBackend>(glm::ivec2(200, 200));
        backend = b.get();
        auto r = std::make_unique<engine::Renderer>(world, std::move(b), root.string());
        renderer = r.get();
        world.SetRenderer(std::move(r));
        camera = &world.CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera->transform().SetPosition({0, 0, engine::Camera::kDefaultZ});
        camera->backgroundColor = Color::Black();
        camera->designAspect = 0.0f;  // a square target that fits the height keeps the pixel sums plain
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(root / name) << text; }

    // Adds a new object on each call; the file need not exist. The order of calls matters where
    // sorting orders tie, because the sprite created later then goes on top.
    SpriteRenderer& Sprite(const std::string& file, glm::vec3 position = {0, 0, 0}, Color color = Color::White()) {
        engine::GameObject& o = world.CreateObject(file);
        o.transform().SetPosition(position);
        auto& s = o.AddComponent<SpriteRenderer>();
        s.sprite = file;
        s.color = color;
        return s;
    }
    Rgba Px(int x, int y) const { return backend->PixelAt(x, y); }
    void Frame() { h.Frames(1); }
};

TEST_F(RendererTest, SpriteLandsWhereTheCameraSeesIt) {
    struct Case {
        glm::vec3 cameraAt;
        float cameraSize;
        glm::vec3 spriteAt;
        glm::vec3 scale;
        glm::ivec2 centrePx;
        glm::ivec2 halfPx;
    };
    // The expected centre is 100 + (sprite.x - camera.x) * zoom across and 100 - (sprite.y -
    // camera.y) * zoom down. The third row gives 100 + (2 - 3) * 20 = 80 and 100 - (1 + 1) * 20 =
    // 60. Camera size is half the visible height, so 2.5 shows 5 units in 200 px: the zoom is 40
    // and the centre 100 + 40 = 140.
    const Case cases[] = {
        {{0, 0, -10}, 5, {0, 0, 0}, {1, 1, 1}, {100, 100}, {10, 10}},
        {{0, 0, -10}, 5, {2, 1, 0}, {1, 1, 1}, {140, 80}, {10, 10}},
        {{3, -1, -10}, 5, {2, 1, 0}, {1, 1, 1}, {80, 60}, {10, 10}},
        {{0, 0, -10}, 2.5f, {1, 0, 0}, {1, 1, 1}, {140, 100}, {20, 20}},
        {{0, 0, -10}, 5, {0, 0, 0}, {3, 2, 1}, {100, 100}, {30, 20}},
    };
    SpriteRenderer& s = Sprite("white.svg", {}, Color::Hex(0xFF0000));
    for (const Case& c : cases) {
        camera->transform().SetPosition(c.cameraAt);
        camera->orthographicSize = c.cameraSize;
        s.transform().SetPosition(c.spriteAt);
        s.transform().SetLocalScale(c.scale);
        Frame();
        glm::ivec2 m = c.centrePx, e = c.halfPx;
        std::string where = "centre " + std::to_string(m.x) + "," + std::to_string(m.y);
        EXPECT_TRUE(Near(Px(m.x, m.y), kRed)) << where;
        for (glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
            // Multiplying by the direction keeps only the half size along that axis. The probes
            // sit 2 px to either side of the edge: in the last case the right edge is at 130, so
            // 128 must be red and 132 black.
            glm::ivec2 edge = d * e;
            glm::ivec2 in = m + edge - d * 2, out = m + edge + d * 2;
            EXPECT_TRUE(Near(Px(in.x, in.y), kRed)) << where << " inside edge " << in.x << "," << in.y;
            EXPECT_TRUE(Near(Px(out.x, out.y), kBlack)) << where << " outside edge " << out.x << "," << out.y;
        }
    }
    EXPECT_EQ(world.screenSize(), glm::ivec2(200, 200));
}

TEST_F(RendererTest, SortingOrderPutsTheHigherOnTopAndTiesGoByCreation) {
    struct Case {
        int first, second;
        Rgba top;
    };
    // a covers columns 90 to 110 and b, half a unit further right, 100 to 120. Column 105 is in
    // both, so it shows which one is on top.
    SpriteRenderer& a = Sprite("white.svg", {0, 0, 0}, Color::Hex(0xFF0000));
    SpriteRenderer& b = Sprite("white.svg", {0.5f, 0, 0}, Color::Hex(0x0000FF));
    for (Case c : {Case{0, 1, kBlue}, {1, 0, kRed}, {5, 5, kBlue}, {-3, -7, kRed}}) {
        a.sortingOrder = c.first;
        b.sortingOrder = c.second;
        Frame();
        EXPECT_TRUE(Near(Px(105, 100), c.top)) << c.first << " vs " << c.second;
        EXPECT_TRUE(Near(Px(93, 100), kRed));  // only a covers this
    }
}

TEST_F(RendererTest, FlipsAndRotationsMirrorTheImage) {
    struct Case {
        const char* name;
        bool flipX, flipY;
        glm::vec3 euler;
        Rgba topLeft, bottomRight;
    };
    // A half turn about y looks like flipX, one about x like flipY, and one about z like both
    // flips together. Turn and flip combine, so flipX with a half turn about y gives the plain
    // picture again.
    const Case cases[] = {
        {"plain", false, false, {0, 0, 0}, kRed, kYellow},
        {"flipX", true, false, {0, 0, 0}, kBlue, kGreen},
        {"y 180", false, false, {0, 180, 0}, kBlue, kGreen},
        {"flipX and y 180", true, false, {0, 180, 0}, kRed, kYellow},
        {"flipY", false, true, {0, 0, 0}, kGreen, kBlue},
        {"x 180", false, false, {180, 0, 0}, kGreen, kBlue},
        {"z 180", false, false, {0, 0, 180}, kYellow, kRed},
    };
    SpriteRenderer& s = Sprite("quarters.svg");
    s.transform().SetLocalScale({4, 4, 1});  // 80 px; quarters of 40
    for (const Case& c : cases) {
        s.flipX = c.flipX;
        s.flipY = c.flipY;
        s.transform().SetLocalEulerAngles(c.euler);
        Frame();
        // The sprite spans 60 to 140 on both axes, so 80 and 120 are the middles of two opposite
        // quarters, far from any colour border.
        EXPECT_TRUE(Near(Px(80, 80), c.topLeft)) << c.name;
        EXPECT_TRUE(Near(Px(120, 120), c.bottomRight)) << c.name;
    }
}

TEST_F(RendererTest, TintIsClampedWhenDrawn) {
    struct Case {
        Color tint;
        Rgba drawn;
    };
    SpriteRenderer& s = Sprite("white.svg");
    // Channels are clamped to 0..1: 2.0 is drawn as 255, 0.5 as 128 and -1.0 as 0. White at alpha
    // 0.5 over the black background gives 128, and alpha -1 counts as 0 and leaves the background.
    // The alpha read back stays 255 because the background is opaque.
    for (Case c : {Case{{2.0f, 0.5f, -1.0f, 3.0f}, {255, 128, 0, 255}},
                   {{1, 1, 1, 0.5f}, {128, 128, 128, 255}},
                   {{5, 5, 5, -1}, kBlack}}) {
        s.color = c.tint;
        Frame();
        EXPECT_TRUE(Near(Px(100, 100), c.drawn)) << c.tint.r << "," << c.tint.g << "," << c.tint.b << "," << c.tint.a;
        EXPECT_EQ(s.color, c.tint);  // the field keeps what was set
    }
}

// A picture with no transparent pixel overwrites what is under it instead of blending:
// only at full alpha, never for a picture with holes, and the texture still blends when the
// same picture fades afterwards (at its exact size and while it grows from a bucket).
TEST_F(RendererTest, OpaquePicturesOverwriteOnlyAtFullAlphaAndWithoutHoles) {
    Write("left_half.svg", SvgPicture(SvgRect(0, 0, 50, 100, "#ffffff")));
    // Red lies under both sampled pixels, so blending and overwriting differ there: white at half
    // alpha over red gives 0.5 * 255 = 128 in green and blue, while overwriting would leave no red
    // showing through.
    SpriteRenderer& under = Sprite("white.svg", {}, Color::Hex(0xFF0000));
    under.transform().SetLocalScale({4, 4, 1});
    struct Step {
        const char* file;
        float alpha;
        float scale;
        Rgba left, right;  // 5 px either side of the centre
    };
    const Rgba white{255, 255, 255, 255}, pink{255, 128, 128, 255};
    // The steps share one sprite and one renderer, so their order matters: white.svg is drawn at
    // full alpha just before it fades, and a blend setting left over from the opaque draw would
    // spoil the pink. The last two steps change the scale between frames, so the sprite is growing
    // when drawn.
    const Step steps[] = {
        {"left_half.svg", 1.0f, 1.0f, white, kRed},
        {"white.svg", 1.0f, 1.0f, white, white},
        {"white.svg", 0.5f, 1.0f, pink, pink},
        {"white.svg", 1.0f, 1.0f, white, white},
        {"white.svg", 0.5f, 1.3f, pink, pink},
        {"white.svg", 0.5f, 1.6f, pink, pink},
    };
    SpriteRenderer& over = Sprite("white.svg");
    over.sortingOrder = 1;
    for (const Step& st : steps) {
        over.sprite = st.file;
        over.color = Color{1, 1, 1, st.alpha};
        over.transform().SetLocalScale({st.scale, st.scale, 1});
        Frame();
        const std::string what = std::string(st.file) + " alpha " + std::to_string(st.alpha) + " scale " +
                                 std::to_string(st.scale);
        EXPECT_TRUE(Near(Px(95, 100), st.left)) << what;
        EXPECT_TRUE(Near(Px(105, 100), st.right)) << what;
    }
}

TEST_F(RendererTest, MissingAndBrokenSpritesLogTheirNameOnceAndShowThePlaceholder) {
    for (const char* file : {"nowhere.svg", "broken.svg"}) {
        SpriteRenderer& s = Sprite(file);
        s.transform().SetLocalScale({4, 4, 1});
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(world.log().Count(file), 1) << file;
        int magenta = 0;
        // The sprite covers 60 to 140, so the samples from 62 to 137 stay inside it: 26 per axis,
        // 676 in all.
        for (int y = 62; y < 138; y += 3)
            for (int x = 62; x < 138; x += 3) {
                Rgba p = Px(x, y);
                ASSERT_TRUE(Near(p, kMagenta) || Near(p, kBlack)) << file << " at " << x << "," << y;
                magenta += Near(p, kMagenta) ? 1 : 0;
            }
        // Black is also the background, so a sprite that drew nothing would pass the check on each
        // pixel; requiring more than 100 magenta samples rules that out.
        EXPECT_GT(magenta, 100) << file;
        world.Destroy(s.gameObject());
        Frame();
    }
}

TEST_F(RendererTest, OnlyActiveEnabledDrawablesAreDrawn) {
    SpriteRenderer& s = Sprite("white.svg", {}, Color::Hex(0xFF0000));
    struct Case {
        bool active, enabled, named;
        Rgba centre;
    };
    // Each case after the first switches off one of the three conditions, so a black centre can be
    // pinned on that one. All three are set on every pass, so nothing carries over.
    for (Case c : {Case{true, true, true, kRed},
                   {false, true, true, kBlack},
                   {true, false, true, kBlack},
                   {true, true, false, kBlack}}) {
        s.gameObject().SetActive(c.active);
        s.SetEnabled(c.enabled);
        s.sprite = c.named ? "white.svg" : "";
        Frame();
        EXPECT_TRUE(Near(Px(100, 100), c.centre)) << c.active << c.enabled << c.named;
    }
}

// Fills a screen rectangle in its colour and notes what it was given.
class ScreenBox : public engine::ScreenDrawable {
public:
    SDL_Rect rect{};
    Rgba fill{};
    glm::ivec2 seenOutput{0};
    void Draw(engine::RenderContext& c) override {
        seenOutput = c.output;
        SDL_SetRenderDrawColor(c.sdl, fill.r, fill.g, fill.b, fill.a);
        SDL_RenderFillRect(c.sdl, &rect);
    }
};

TEST_F(RendererTest, ScreenDrawablesGoOverTheWorldInTheirOwnOrder) {
    SpriteRenderer& red = Sprite("white.svg", {}, Color::Hex(0xFF0000));
    // Far above the order of either box, and still under them: screen drawables are sorted among
    // themselves and come after the world's sprites, unless a sprite sets overUi.
    red.sortingOrder = 1000;
    auto& upper = world.CreateObject("upper").AddComponent<ScreenBox>();
    upper.rect = {95, 95, 10, 10};
    upper.fill = kGreen;
    upper.sortingOrder = 5;
    auto& lower = world.CreateObject("lower").AddComponent<ScreenBox>();
    lower.rect = {80, 80, 40, 10};
    lower.fill = kBlue;
    lower.sortingOrder = -5;
    upper.rect.h = 20;  // reaches over lower's strip
    Frame();
    // The red sprite spans 90 to 110 on both axes. Row 85 is above it, (100, 100) is shared by the
    // sprite and the green box, and column 92 is left of that box.
    EXPECT_TRUE(Near(Px(100, 85), kBlue));
    EXPECT_TRUE(Near(Px(100, 100), kGreen));
    EXPECT_TRUE(Near(Px(92, 100), kRed));
    EXPECT_EQ(upper.seenOutput, glm::ivec2(200, 200));

    red.overUi = true;  // carried by a finger over the interface
    Frame();
    EXPECT_TRUE(Near(Px(100, 100), kRed));
    EXPECT_TRUE(Near(Px(100, 97), kRed)) << "over the green box";
    EXPECT_TRUE(Near(Px(115, 85), kBlue)) << "beside it the canvases still show";
}

TEST_F(RendererTest, ClearsToTheCameraBackground) {
    camera->backgroundColor = Color::Hex(0x7EC8F0);
    Frame();
    EXPECT_TRUE(Near(Px(3, 197), {0x7E, 0xC8, 0xF0, 255}, 1));
}

TEST_F(RendererTest, WithoutACameraClearsAndSaysSoOnce) {
    Sprite("white.svg");
    world.Destroy(camera->gameObject());
    // Several frames against one expected message: the warning must not repeat while the camera
    // stays missing.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(world.log().Count("No camera"), 1);
    EXPECT_TRUE(Near(Px(100, 100), kBlack));
}

TEST_F(RendererTest, ScreenshotIsAReadablePngOfTheLastFrame) {
    // Two units left of centre is column 60. Column 140 is its mirror image, so a picture saved
    // the wrong way round would fail.
    Sprite("white.svg", {-2, 0, 0}, Color::Hex(0xFF0000));
    Frame();
    std::string file = (root / "shot.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order in memory, red first on any platform, so the lambda below can
    // read the bytes as r, g, b, a whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 200);
    EXPECT_EQ(rgba->h, 200);
    auto at = [&](int x, int y) {
        // Rows are pitch bytes apart, which may be more than width * 4.
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Rgba(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(Near(at(60, 100), kRed));
    EXPECT_TRUE(Near(at(140, 100), kBlack));
    SDL_FreeSurface(rgba);

    std::string nowhere = (root / "no-such-dir" / "shot.png").string();
    EXPECT_FALSE(renderer->SaveScreenshot(nowhere));
    EXPECT_TRUE(world.log().Contains(nowhere));
}

TEST_F(RendererTest, OnRequestDrawsOnlyAskedFramesAndScreenshotsShowTheCurrentState) {
    renderer->SetDrawEveryFrame(false);
    SpriteRenderer& s = Sprite("white.svg", {-2, 0, 0}, Color::Hex(0xFF0000));
    Frame();
    EXPECT_EQ(renderer->framesDrawn(), 0);
    renderer->RequestFrame();
    Frame();
    Frame();
    EXPECT_EQ(renderer->framesDrawn(), 1);  // a request is good for one frame
    EXPECT_TRUE(Near(Px(60, 100), kRed));

    // Moved after the last drawn frame: the screenshot draws what is there now.
    s.transform().SetPosition({2, 0, 0});
    // No request is pending, so the world moves on without drawing and the target still shows the
    // sprite at column 60 until the screenshot is taken.
    Frame();
    ASSERT_TRUE(renderer->SaveScreenshot((root / "now.png").string()));
    EXPECT_TRUE(Near(Px(140, 100), kRed));
    EXPECT_TRUE(Near(Px(60, 100), kBlack));
    const int drawn = renderer->framesDrawn();
    ASSERT_TRUE(renderer->SaveScreenshot((root / "again.png").string()));
    EXPECT_EQ(renderer->framesDrawn(), drawn);  // nothing changed since: nothing drawn again
}

TEST_F(RendererTest, ARestingSpriteIsDrawnAtItsExactSizeAndAGrowingOneFromBuckets) {
    SpriteRenderer& s = Sprite("white.svg", {}, Color::Hex(0xFF0000));
    engine::SpriteCache& cache = renderer->sprites();
    // Counts exact matches, without the tolerance of Near, so a blended edge pixel lowers the sum.
    auto redPixels = [&] {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) n += Px(x, y) == kRed;
        return n;
    };
    Frame();
    EXPECT_EQ(redPixels(), 20 * 20);  // one unit at 20 px, copied as it is: no soft edge
    const int afterFirst = cache.rasterizations();
    cache.GetExact("white.svg", 20, 20);
    EXPECT_EQ(cache.rasterizations(), afterFirst) << "the frame should have made the exact 20x20 texture";

    // Growing a pixel a frame, 22 to 40 px: a few buckets, not a raster per frame.
    for (int i = 1; i <= 10; ++i) {
        const float k = 1.0f + 0.1f * static_cast<float>(i);
        s.transform().SetLocalScale({k, k, 1});
        Frame();
    }
    EXPECT_LE(cache.rasterizations() - afterFirst, 3);
    // At rest again, the sprite gets its exact size once, and keeps it.
    Frame();
    // Read after the first resting frame, so the raster for the exact 40x40 size is already
    // counted and the next two frames must add none.
    const int rested = cache.rasterizations();
    Frame();
    Frame();
    EXPECT_EQ(cache.rasterizations(), rested);
    EXPECT_EQ(redPixels(), 40 * 40);
}

TEST_F(RendererTest, NothingIsDrawnUnderAnOpaqueFullScreenPanel) {
    Sprite("white.svg", {}, Color::Hex(0xFF0000));
    auto& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    auto& panel = world.CreateObject("Panel", &canvasObject);
    panel.AddComponent<engine::RectTransform>().Stretch();
    auto& fill = panel.AddComponent<engine::Image>();
    std::vector<engine::TracedDraw> trace;
    renderer->SetTrace(&trace);
    auto tracedSprite = [&] {
        // The pixels cannot tell whether the sprite was skipped or merely covered by opaque blue,
        // so the trace is searched for its name.
        return std::any_of(trace.begin(), trace.end(), [](const auto& d) { return d.sprite == "white.svg"; });
    };
    struct Case {
        float alpha;
        bool worldDrawn;
        Rgba centre;
    };
    // Half-transparent blue over the red sprite mixes both at 0.5 * 255, about (128, 0, 127), so
    // the world has to be drawn under it.
    for (const Case& c : {Case{1.0f, false, kBlue}, Case{0.5f, true, {128, 0, 127, 255}}}) {
        fill.color = Color{0, 0, 1, c.alpha};
        trace.clear();
        Frame();
        EXPECT_EQ(tracedSprite(), c.worldDrawn) << c.alpha;
        EXPECT_TRUE(Near(Px(100, 100), c.centre)) << c.alpha;
    }
    // The renderer was given a pointer to the local vector, so it has to be detached before the
    // vector goes out of scope.
    renderer->SetTrace(nullptr);
}

// The frame trace holds everything a frame drew: drawn again from the trace alone by a
// plain loop (the benchmarks' ideal), it is the same picture, but for the edges of the
// turned sprite, which the replay rasterizes at its exact size.
TEST_F(RendererTest, ATracedFrameDrawnAgainIsTheSamePicture) {
    auto& backdrop = Sprite("quarters.svg");
    backdrop.width = backdrop.height = 4;
    backdrop.sortingOrder = -1;
    backdrop.bleedToEdges = true;  // its edges carried out over the whole view
    Sprite("quarters.svg", {-2.5f, 2.5f, 0}).width = 2;
    auto& turned = Sprite("quarters.svg", {2.5f, 2.5f, 0});
    turned.width = 2;
    turned.transform().SetLocalEulerAngles({0, 0, 30});
    auto& rope = world.CreateObject("Hose").AddComponent<engine::Rope>();
    rope.SetAnchors(glm::vec3(-4, -3, 0), glm::vec3(4, -3, 0));
    rope.width = 0.5f;
    rope.color = Color::Hex(0x00FFFF);
    auto& smoke = world.CreateObject("Smoke").AddComponent<engine::ParticleSystem>();
    smoke.transform().SetPosition({2.5f, -1, 0});
    smoke.sprite = "white.svg";
    smoke.startColor = Color::Hex(0xFF00FF);
    smoke.startSize = {0.4f, 0.8f};
    smoke.startSpeed = {1, 2};
    smoke.emissionRate = 60;
    smoke.startLifetime = {10, 10};
    // A half-filled bar inside a mask that clips its top.
    auto& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    auto& mask = world.CreateObject("Mask", &canvasObject);
    mask.AddComponent<engine::RectTransform>().Stretch({200, 100}, {200, 700});
    mask.AddComponent<engine::RectMask2D>();
    auto& bar = world.CreateObject("Bar", &mask);
    bar.AddComponent<engine::RectTransform>().Stretch({0, 0}, {0, -100});
    auto& fill = bar.AddComponent<engine::Image>();
    fill.sprite = "quarters.svg";
    fill.fillAmount = 0.5f;
    h.Frames(30);

    std::vector<engine::TracedDraw> trace;
    // Tracing is on for one frame only, the same frame whose pixels stay in the first backend for
    // the comparison.
    renderer->SetTrace(&trace);
    Frame();
    renderer->SetTrace(nullptr);
    engine::HeadlessBackend again{{200, 200}};
    // The replay gets the recorded draws, the background colour and the picture folder, but none
    // of the world's objects. The trace is moved in and must not be read afterwards.
    engine::TraceReplay replay(again.sdl(), world.log(), root.string(), again.textureFormat(), {{std::move(trace), Color::Black()}});
    replay.Draw();
    SDL_RenderPresent(again.sdl());
    // A pixel counts as different when one channel is off by more than 48. The limit of 200 is 0.5
    // percent of the picture, which leaves room for the turned sprite's edges.
    int differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) differ += Near(Px(x, y), again.PixelAt(x, y), 48) ? 0 : 1;
    EXPECT_LE(differ, 200) << "of 40000 pixels";
}

TEST_F(RendererTest, ResizedOutputKeepsDrawingAtTheNewSize) {
    Sprite("white.svg", {}, Color::Hex(0xFF0000));
    Frame();
    renderer->OnOutputResized({300, 100});
    EXPECT_EQ(world.screenSize(), glm::ivec2(300, 100));
    Frame();
    // Camera size 5 over 100 px: 10 px per unit.
    EXPECT_TRUE(Near(Px(150, 50), kRed));
    // At 10 px per unit the sprite spans 145 to 155, so 157 is outside. At the old zoom of 20 it
    // would reach 160 and this pixel would be red.
    EXPECT_TRUE(Near(Px(150 + 7, 50), kBlack));
    EXPECT_EQ(backend->outputSize(), glm::ivec2(300, 100));
}

TEST(HeadlessRenderer, DrawsWithNoDisplayAndNoVideoSubsystem) {
    EnvGuard driver("SDL_VIDEODRIVER"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    // A precondition: if something had already started SDL's video subsystem, the test would prove
    // nothing about doing without it.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    engine::World world;
    world.log().SetEcho(false);
    auto backend = std::make_unique<engine::HeadlessBackend>(glm::ivec2(64, 48));
    engine::HeadlessBackend& target = *backend;
    world.SetRenderer(std::make_unique<engine::Renderer>(world, std::move(backend)));
    auto& camera = world.CreateObject("cam").AddComponent<engine::Camera>();
    camera.backgroundColor = Color::Black();
    camera.orthographicSize = 0.5f;  // the star fills the height
    camera.designAspect = 0.0f;
    auto& star = world.CreateObject("star").AddComponent<SpriteRenderer>();
    star.sprite = "engine/star.svg";
    world.Step(1.0f / 60);
    EXPECT_EQ(world.screenSize(), glm::ivec2(64, 48));
    EXPECT_TRUE(Near(target.PixelAt(32, 24), {0xFF, 0xD2, 0x3F, 255}, 8));  // the star's yellow
    // A missing picture or camera leaves a line in the log, as the tests above show, so an empty
    // log means that neither happened.
    EXPECT_TRUE(world.log().lines().empty());
}

}  // namespace
