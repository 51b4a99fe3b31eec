/*
 * Checks the layout, pointer input and drawing of UI elements against numbers worked out by hand.
 * The layout tests build small trees and compare boxes in canvas units, y up, and in screen
 * pixels, y down. The slider test feeds pointer events through the harness and steps a frame after
 * each, so the slider can react before its value is read. The drawing tests share a fixture that
 * points a render context at a 200x100 software surface: a test clears it, draws the canvas and
 * reads the pixels straight from memory. The backdrop tests extend that fixture and compare
 * complete frames pixel by pixel.
 */
#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas_group.h"
#include "engine/render_context.h"
#include "engine/slider.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "tests/engine/ui_builder.h"
#include "tests/support/harness.h"

namespace {

using engine::Rect;
using engine::RectTransform;

// The tolerance is absolute and applies to x and y apart; 0.01 lets rounded expectations such as
// 326.667 pass.
void ExpectNear(glm::vec2 got, glm::vec2 want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// Bounding box in canvas units (y up) from the canvas corners.
Rect CanvasBox(const RectTransform& rt) {
    auto c = rt.GetCanvasCorners();
    // Starting from a real corner instead of zero keeps the box right when it lies away from the
    // origin or reaches below it, as the spun bar does at y -60.
    glm::vec2 lo = c[0], hi = c[0];
    for (auto p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Rect holds a minimum and a size, not two corners, hence the subtraction.
    return {lo, hi - lo};
}

TEST(RectTransformTest, AnchorsPivotAndSizeLayOutInTheParent) {
    harness::Harness h{1, {1920, 1080}};
    uitest::UiBuilder ui{h.world()};
    auto& canvas = ui.MakeCanvas("canvas");
    // A 400x200 frame centred 100 units right of the middle: (860, 440) to (1260, 640).
    auto& frame = ui.Rect("frame", canvas.gameObject(), {100, 0}, {400, 200});

    struct Case {
        const char* what;
        bool inFrame;
        glm::vec2 anchorMin, anchorMax, pivot, pos, size;
        glm::vec2 wantMin, wantSize;
    };
    // With anchors apart, size is added to the span between them: the insets case gets 1920 - 40 =
    // 1880 by 1080 - 60 = 1020, centred, so it starts at (20, 30). With anchors together, size is
    // the whole size: pivot (0, 1) at the middle (960, 540) puts the top left corner there, so the
    // box starts at y 540 - 50 = 490.
    const Case cases[] = {
        {"centred", false, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, {100, 50}, {910, 515}, {100, 50}},
        {"bottom left corner", false, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
        {"top right corner", false, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1810, 1010}, {100, 50}},
        {"stretched with insets", false, {0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {-40, -60}, {20, 30}, {1880, 1020}},
        {"bar along the bottom", false, {0, 0}, {1, 0}, {0.5, 0}, {0, 10}, {0, 100}, {0, 10}, {1920, 100}},
        {"pivot off centre", false, {0.5, 0.5}, {0.5, 0.5}, {0, 1}, {0, 0}, {100, 50}, {960, 490}, {100, 50}},
        {"frame's bottom right", true, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50}, {1210, 440}, {50, 50}},
        {"frame's left half", true, {0, 0}, {0.5, 1}, {0.5, 0.5}, {0, 0}, {0, 0}, {860, 440}, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rect gives both anchors the same point, so the stretched cases need them written apart
        // afterwards. The boxes are read after these writes and must follow the current field
        // values, not those at creation.
        auto& rt = ui.Rect(c.what, c.inFrame ? frame.gameObject() : canvas.gameObject(), c.pos, c.size);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        const Rect box = CanvasBox(rt);
        ExpectNear(box.min, c.wantMin);
        ExpectNear(box.size, c.wantSize);
        // The screen is the canvas flipped: y down from the top.
        const Rect screen = rt.screenRect();
        // One canvas unit is one pixel on this screen. The bottom left case ends at y 20 + 50 = 70
        // in the canvas, so its top on the screen is 1080 - 70 = 1010.
        ExpectNear(screen.min, {c.wantMin.x, 1080 - c.wantMin.y - c.wantSize.y});
    }
}

TEST(RectTransformTest, CanvasScalesToTheScreenAndTransformScalesAndSpinsAroundThePivot) {
    harness::Harness h{1, {1280, 720}};
    uitest::UiBuilder ui{h.world()};
    auto& canvas = ui.MakeCanvas("canvas");
    // 1280x720 has the same shape as 1920x1080, so the canvas keeps that size and one unit is 2/3
    // of a pixel.
    ExpectNear(canvas.size(), {1920, 1080});
    // The smaller of the two ratios to 1920x1080 decides: min(1.25, 1) = 1 here, and min(0.5,
    // 0.89) = 0.5 for the 960x960 screen below.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({2400, 1080}), 1.0f) << "a wide screen widens the canvas";
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({960, 960}), 0.5f) << "a narrow screen fits the width";
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({1024, 768}), 1024.0f / 1920.0f);
    // Match picks between the ratios by matchWidthOrHeight instead. Its initial value gives the
    // height ratio, 960 / 1080; 0 gives the width ratio, 960 / 1920, though the height of that
    // screen alone would give 1.
    canvas.scaleMode = engine::Canvas::ScaleMode::Match;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({960, 960}), 960.0f / 1080.0f);
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({960, 1080}), 0.5f);
    canvas.matchWidthOrHeight = 1.0f;
    canvas.scaleMode = engine::Canvas::ScaleMode::Expand;

    // 300x100 at the right edge, pivot on its right side.
    auto& rt = ui.Rect("bar", canvas.gameObject(), {0, 0}, {300, 100}, {1, 0.5}, {1, 0.5});
    // In canvas units the bar spans x 1620 to 1920 and y 490 to 590. Times 2/3 and flipped, its
    // left is 1080 and its top (1080 - 590) * 2/3 = 326.667.
    ExpectNear(rt.screenRect().min, {1080, 326.667f});
    ExpectNear(rt.screenRect().size, {200, 66.667f});

    // Doubled and turned a quarter anticlockwise about its pivot: it hangs 600 down from there.
    rt.transform().SetLocalScale({2, 2, 1});
    rt.transform().SetLocalEulerAngles({0, 0, 90});
    // Doubled, the bar is 600x200 and lies left of its pivot at (1920, 540). The quarter turn
    // swings left to down, so it runs from y 540 to -60, and its 200 thickness spans x 1820 to
    // 2020.
    const Rect spun = CanvasBox(rt);
    ExpectNear(spun.min, {1820, -60});
    ExpectNear(spun.size, {200, 600});
    ExpectNear(rt.canvasPosition(), {1920, 540});
    // Local position offsets the element on top of its anchors.
    rt.transform().SetLocalPosition({-100, 50, 0});
    // The offset adds to the anchored pivot without being turned or doubled by the element's own
    // rotation and scale: 1920 - 100 and 540 + 50.
    ExpectNear(rt.canvasPosition(), {1820, 590});

    // Hit tests follow the spin; a flattened element is never hit.
    EXPECT_TRUE(rt.ContainsScreenPoint(canvas.CanvasToScreen({1800, 300})));
    // This point would be inside the bar if it were not turned, x 1220 to 1820 and y 490 to 690,
    // so a hit test that ignored rotation would fail here.
    EXPECT_FALSE(rt.ContainsScreenPoint(canvas.CanvasToScreen({1600, 500})));
    rt.transform().SetLocalScale({0, 0, 1});
    // The point is the pivot itself, which scaling leaves in place, so the miss comes from the
    // missing area and not from distance.
    EXPECT_FALSE(rt.ContainsScreenPoint(canvas.CanvasToScreen({1820, 590})));

    // SetCanvasPosition puts the pivot where asked, through a scaled parent too.
    rt.transform().SetLocalScale({1, 1, 1});
    auto& parent = ui.Rect("parent", canvas.gameObject(), {0, 0}, {400, 400});
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = ui.Rect("child", parent.gameObject(), {0, 0}, {10, 10});
    child.SetCanvasPosition({1000, 600});
    ExpectNear(child.canvasPosition(), {1000, 600});
    // The parent's pivot is at (960, 540) and it doubles the offsets of its children, so the child
    // needs (1000 - 960) / 2 = 20 and (600 - 540) / 2 = 30.
    ExpectNear(child.anchoredPosition, {20, 30});
}

TEST(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    harness::Harness h{1, {1920, 1080}};
    uitest::UiBuilder ui{h.world()};
    auto& canvas = ui.MakeCanvas("canvas");
    auto& track = ui.Panel("slider", canvas.gameObject(), {0, 0}, {400, 40});  // x 760..1160
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    auto& fillArea = ui.Rect("fill area", track.gameObject(), {0, 0}, {0, 0});
    fillArea.Stretch();
    auto& fill = ui.Panel("fill", fillArea.gameObject(), {0, 0}, {0, 0});
    // The slider shows its value by moving the fill's right anchor, so the fill's own size stays
    // zero and its width comes from the stretched area around it.
    slider.fillRect = &fill;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The value is the pointer's share of the track: (860 - 760) / 400 = 0.25, and later (1060 -
    // 760) / 400 = 0.75.
    h.Press({860, 540});
    h.Frames(1);
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    h.MoveTo({1060, 545});
    h.Frames(1);
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill.anchorMax.x, 0.75f, 1e-4f);
    h.MoveTo({1500, 540});  // past the end
    h.Frames(1);
    h.Release();
    h.Frames(1);
    EXPECT_EQ(slider.value(), 1.0f);
    // One notice for each of the three values, 0.25, 0.75 and 1, and none for the release. ASSERT
    // stops the test here on a wrong count, so back() is not called on an empty list.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard.back(), 1.0f);

    slider.interactable = false;
    // On a working slider this drag would end at (900 - 760) / 400 = 0.35, so a value still at 1
    // shows that it was ignored.
    h.Drag({{800, 540}, {900, 540}}, 0.1f);
    EXPECT_EQ(slider.value(), 1.0f);

    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    // With whole numbers 3.6 rounds to 4, and below, -5 is held at minValue.
    slider.SetValue(3.6f);
    EXPECT_EQ(slider.value(), 4.0f);
    slider.SetValue(-5);
    EXPECT_EQ(slider.value(), 0.0f);
}

// Draws canvases into a software surface the tests can read.
// The target outlives the world, as a renderer does in the game: text textures die first.
struct SoftwareTarget {
    // RGBA32 fixes the order of the bytes in memory as red, green, blue, alpha on any machine,
    // which Pixel relies on. The surface must be declared before the renderer, whose initializer
    // uses it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        // The renderer draws into the surface, so it has to go before the surface is freed.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

// Members are destroyed in reverse order of declaration, so target has to stay first: the harness
// and its world then go while the renderer still exists. The surface and sdl members are plain
// copies of its pointers and own nothing.
struct DrawTest : ::testing::Test {
    SoftwareTarget target;
    SDL_Surface* surface = target.surface;
    SDL_Renderer* sdl = target.sdl;
    harness::Harness h{1, {200, 100}};
    uitest::UiBuilder ui{h.world()};
    engine::RenderContext ctx;

    DrawTest() {
        ctx.sdl = sdl;
        ctx.world = &h.world();
        ctx.output = {200, 100};
    }
    // The background is opaque black, which is what LitPixels counts as unlit.
    void Clear() {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
    }
    SDL_Color Pixel(int x, int y) const {
        // Rows are stepped by pitch in bytes, as SDL may pad them; a pixel is four bytes.
        // Coordinates are not checked, so callers must stay within 200x100.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Counts a pixel once if any colour channel is above zero. Alpha is left out, since the
    // cleared background already has it at 255.
    int LitPixels() const {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) n += Pixel(x, y).r > 0 || Pixel(x, y).g > 0 || Pixel(x, y).b > 0;
        return n;
    }
};

TEST_F(DrawTest, ImageFillsItsRectangleAndFillAmountCutsItFromTheLeft) {
    // Creating the renderer can fail and give null; stopping here keeps the test from drawing with
    // it.
    ASSERT_TRUE(sdl);
    auto& canvas = ui.MakeCanvas("canvas");
    // The 200x100 screen is a 2160x1080 canvas at 1/10.8 pixels per unit: a 1080x540 image
    // is 100x50 pixels in the middle.
    auto& rt = ui.Panel("red", canvas.gameObject(), {0, 0}, {1080, 540});
    auto& img = *rt.gameObject().GetComponent<engine::Image>();
    img.color = engine::Color{1, 0, 0, 1};
    Clear();
    canvas.Draw(ctx);
    // The image covers x 50 to 150 and y 25 to 75, so (55, 30) is just inside its corner and (45,
    // 50) just outside its left side.
    EXPECT_EQ(Pixel(100, 50).r, 255);
    EXPECT_EQ(Pixel(55, 30).r, 255);
    EXPECT_EQ(Pixel(45, 50).r, 0) << "left of the image";
    EXPECT_EQ(LitPixels(), 100 * 50);

    // Channels above 1 are kept as set and clamped only when drawn, never wrapped.
    img.color = engine::Color{2.5f, 1.7f, -1.0f, 1};
    Clear();
    canvas.Draw(ctx);
    // 2.5 * 255 is about 637, which would wrap to 125 in a byte; clamping gives 255, and the
    // negative blue gives 0.
    EXPECT_EQ(Pixel(100, 50).r, 255);
    EXPECT_EQ(Pixel(100, 50).g, 255);
    EXPECT_EQ(Pixel(100, 50).b, 0);
    EXPECT_FLOAT_EQ(img.color.r, 2.5f);
    img.color = engine::Color{1, 0, 0, 1};

    img.fillAmount = 0.5f;
    Clear();
    canvas.Draw(ctx);
    // Half of the 100 pixels remain, x 50 to 100, so 60 is lit and 140 is bare.
    EXPECT_EQ(Pixel(60, 50).r, 255);
    EXPECT_EQ(Pixel(140, 50).r, 0);

    // A hidden group, a transparent group and a null renderer draw nothing.
    img.fillAmount = 1.0f;
    rt.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.0f;
    Clear();
    canvas.Draw(ctx);
    EXPECT_EQ(LitPixels(), 0);
    engine::RenderContext none;
    // Nothing is compared after this call; the test passes if it returns without a crash.
    canvas.Draw(none);
}

TEST_F(DrawTest, SpriteStretchesToItsRectangleOrKeepsItsAspect) {
    ASSERT_TRUE(sdl);
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "ui_draw_sprites";
    std::filesystem::create_directories(root);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the cache reads it.
    std::ofstream(root / "wide.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                                     << R"(<rect width="200" height="100" fill="#ff0000"/></svg>)";
    // The cache is local to the test body, so it is gone before the fixture destroys the renderer
    // it was given.
    engine::SpriteCache sprites(sdl, h.world().log(), root.string());
    ctx.sprites = &sprites;
    auto& canvas = ui.MakeCanvas("canvas");
    auto& rt = ui.Panel("picture", canvas.gameObject(), {0, 0}, {1080, 1080});  // 100x100 px
    auto& img = *rt.gameObject().GetComponent<engine::Image>();
    img.sprite = "wide.svg";
    Clear();
    canvas.Draw(ctx);
    // Stretched, the 2:1 picture fills the square from top to bottom, so y 10 is lit; with its
    // aspect kept it covers y 25 to 75 and y 10 goes dark.
    EXPECT_EQ(Pixel(100, 10).r, 255);
    EXPECT_EQ(LitPixels(), 100 * 100);

    img.preserveAspect = true;  // 2:1 inside the square: 100x50, centred
    Clear();
    canvas.Draw(ctx);
    EXPECT_EQ(Pixel(100, 10).r, 0);
    EXPECT_EQ(Pixel(100, 50).r, 255);
    // The margin of 200 allows for a row of 100 blended pixels along both the top and the bottom
    // edge.
    EXPECT_NEAR(LitPixels(), 100 * 50, 200);
}

TEST_F(DrawTest, TextDrawsInTheDefaultFontAndABadFontLogsOnceAndDrawsNothing) {
    ASSERT_TRUE(sdl);
    auto& canvas = ui.MakeCanvas("canvas");
    auto& rt = ui.Rect("label", canvas.gameObject(), {0, 0}, {2000, 1000});
    auto& text = rt.gameObject().AddComponent<engine::Text>();
    text.text = "Go!";
    text.fontSize = 400;
    Clear();
    canvas.Draw(ctx);
    // A size of 400 units is 400 / 10.8, about 37 pixels. The bounds are loose because the exact
    // shapes depend on the font.
    EXPECT_GT(LitPixels(), 200);
    EXPECT_GT(text.renderedSize().y, 30);

    text.font = "/nonexistent/Missing.ttf";
    // Three draws with the same bad font must leave a single log entry, so a lasting fault does
    // not fill the log frame by frame.
    for (int i = 0; i < 3; ++i) {
        Clear();
        canvas.Draw(ctx);
    }
    EXPECT_EQ(LitPixels(), 0);
    EXPECT_EQ(h.world().log().Count("Missing.ttf"), 1);
    // The size must drop back to zero and not keep the one measured with the font that worked.
    EXPECT_EQ(text.renderedSize(), glm::ivec2(0));
}

}  // namespace

namespace {

TEST_F(DrawTest, ABleedingImageCarriesItsEdgesOutToTheScreen) {
    ASSERT_TRUE(sdl);
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "ui_draw_bleed";
    std::filesystem::create_directories(root);
    std::ofstream(root / "halves.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                                       << R"(<rect width="100" height="100" fill="#ff0000"/>)"
                                       << R"(<rect x="100" width="100" height="100" fill="#0000ff"/></svg>)";
    engine::SpriteCache sprites(sdl, h.world().log(), root.string());
    ctx.sprites = &sprites;
    auto& canvas = ui.MakeCanvas("canvas");
    auto& rt = ui.Panel("backdrop", canvas.gameObject(), {0, 0}, {1080, 540});  // 100x50 px in the middle
    auto& img = *rt.gameObject().GetComponent<engine::Image>();
    img.sprite = "halves.svg";
    Clear();
    canvas.Draw(ctx);
    EXPECT_EQ(Pixel(2, 50).r, 0) << "no bleed: bare beside it";
    EXPECT_EQ(LitPixels(), 100 * 50);

    img.bleedToEdges = true;
    Clear();
    canvas.Draw(ctx);
    // Edge colours now fill the bands around the picture, 50 pixels at either side and 25 above
    // and below, so no pixel stays black.
    EXPECT_EQ(LitPixels(), 200 * 100);
    // The samples lie beside, above and diagonally off the red half; the next line does the same
    // for the blue half. Naming std::pair once fixes the element type for the other braces.
    for (auto [x, y] : {std::pair{2, 50}, {60, 2}, {2, 97}}) EXPECT_EQ(Pixel(x, y).r, 255) << x << "," << y;
    for (auto [x, y] : {std::pair{197, 50}, {140, 97}, {197, 2}}) EXPECT_EQ(Pixel(x, y).b, 255) << x << "," << y;
}

TEST_F(DrawTest, ShrinkToFitKeepsALongLineInsideItsRectangle) {
    ASSERT_TRUE(sdl);
    auto& canvas = ui.MakeCanvas("canvas");
    auto& rt = ui.Rect("caption", canvas.gameObject(), {0, 0}, {540, 400});  // 50 px wide
    auto& text = rt.gameObject().AddComponent<engine::Text>();
    text.text = "Rescue Helicopter";
    text.fontSize = 200;
    // Without wrapping the text stays on one line, so its width has to exceed the 50 pixel
    // rectangle until shrinkToFit is set.
    text.wrap = false;
    canvas.Draw(ctx);
    EXPECT_GT(text.renderedSize().x, 50);
    text.shrinkToFit = true;
    canvas.Draw(ctx);
    // The two bounds work together: the line must fit in 50 pixels, yet a text shrunk far too
    // much, to 35 or less, fails as well.
    EXPECT_LE(text.renderedSize().x, 50);
    EXPECT_GT(text.renderedSize().x, 35) << "only as much smaller as needed";
}

}  // namespace

namespace {

// Columns and rows of another colour each, so a picture placed a pixel off shows.
void WriteShadedBackdrop(const std::filesystem::path& file) {
    // The svg delimiter is needed because url(#x) is followed by a quote, which would end a plain
    // raw string early. Red grows from left to right, while blue turns to green from top to bottom
    // at half opacity, so a shift along either axis changes pixels.
    std::ofstream(file) << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="120"><defs>)svg"
                        << R"svg(<linearGradient id="x"><stop offset="0" stop-color="#000000"/>)svg"
                        << R"svg(<stop offset="1" stop-color="#ff0000"/></linearGradient>)svg"
                        << R"svg(<linearGradient id="y" x2="0" y2="1"><stop offset="0" stop-color="#0000ff"/>)svg"
                        << R"svg(<stop offset="1" stop-color="#00ff00"/></linearGradient></defs>)svg"
                        << R"svg(<rect width="240" height="120" fill="url(#x)"/>)svg"
                        << R"svg(<rect width="240" height="120" fill="url(#y)" fill-opacity="0.5"/></svg>)svg";
}

// Sets up a 240x120 pixel picture on the 200x100 screen, so that 20 pixels hang over at the left
// and right and 10 at the top and bottom. The pointers refer to components in the world and own
// nothing.
struct BackdropDrawTest : DrawTest {
    std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "ui_draw_backdrop";
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* rt = nullptr;
    engine::Image* img = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(root);
        WriteShadedBackdrop(root / "shaded.svg");
        canvas = &ui.MakeCanvas("canvas");
        rt = &ui.Panel("backdrop", canvas->gameObject(), {0, 0}, {2592, 1296});  // 240x120 px
        img = rt->gameObject().GetComponent<engine::Image>();
        img->sprite = "shaded.svg";
    }
    // Draws one frame through the given cache and returns a copy of the pixels, which later frames
    // cannot change. Setting ctx.sprites on each call keeps the context from using a cache of an
    // earlier round. The copy takes the surface as one run, which needs rows without padding: 200
    // pixels of 4 bytes, a pitch of 800.
    std::vector<Uint32> Frame(engine::SpriteCache& sprites) {
        ctx.sprites = &sprites;
        Clear();
        canvas->Draw(ctx);
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return {p, p + 200 * 100};
    }
};

// The title backdrops are laid out for every screen shape, so most of one is off screen:
// only the part that shows is made (and kept on disk), and the screen must not tell.
TEST_F(BackdropDrawTest, ABackdropLargerThanTheScreenKeepsOnlyWhatShowsAndDrawsTheSamePixels) {
    ASSERT_TRUE(sdl);
    // Units of the canvas (10.8 to a pixel): centred, off by a fraction of a pixel, one side
    // on the screen's edge, and less than half a pixel short of it.
    for (glm::vec2 at : {glm::vec2(0, 0), glm::vec2(5, -3), glm::vec2(-216, 0), glm::vec2(0, 108),
                         glm::vec2(221, -110)}) {
        // At 10.8 units to a pixel, -216 moves the picture 20 pixels left, so its right side meets
        // the screen's edge. With (221, -110) its left side starts about 0.46 and its top about
        // 0.19 of a pixel inside the screen.
        rt->anchoredPosition = at;
        img->bleedToEdges = false;
        engine::SpriteCache whole(sdl, h.world().log(), root.string());
        Frame(whole);
        const std::vector<Uint32> want = Frame(whole);

        img->bleedToEdges = true;
        // A new cache for each position keeps bytesUsed and rasterizations down to this one
        // picture.
        engine::SpriteCache part(sdl, h.world().log(), root.string());
        EXPECT_EQ(Frame(part), want) << at.x << "," << at.y;
        // A cache that made nothing would also use fewer bytes than the whole, so the lower bound
        // is needed too.
        EXPECT_GT(part.bytesUsed(), 0u);
        EXPECT_LT(part.bytesUsed(), whole.bytesUsed()) << at.x << "," << at.y << ": only what shows";
        EXPECT_EQ(part.rasterizations(), 1);
    }
}

TEST_F(BackdropDrawTest, AMovingBackdropIsDrawnWholeUntilItRestsThenOnlyWhatShows) {
    ASSERT_TRUE(sdl);
    img->bleedToEdges = true;
    engine::SpriteCache sprites(sdl, h.world().log(), root.string());
    Frame(sprites);
    const int made = sprites.rasterizations();
    for (int frame = 0; frame < 12; ++frame) {
        // Each step is 10 / 10.8, about 0.93 of a pixel, and all twelve come to about 11. The left
        // side starts 20 pixels off screen, so the picture covers the screen throughout.
        rt->anchoredPosition.x += 10.0f;
        Frame(sprites);
    }
    EXPECT_EQ(sprites.rasterizations(), made + 1) << "moving: the whole picture once, not a part a frame";
    // The position no longer changes, so both frames show the picture in the same place and have
    // to match. The single extra rasterization expected over the two is the part made once it
    // rests.
    const std::vector<Uint32> moving = Frame(sprites);
    EXPECT_EQ(Frame(sprites), moving) << "at rest: its part, the same pixels";
    EXPECT_EQ(sprites.rasterizations(), made + 2);
}

}  // namespace
