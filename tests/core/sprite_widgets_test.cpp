/*
 * Draws a scrolling sprite into an in-memory picture and reads its pixels back, follows the
 * texture offset as Parallexing moves it with game time, and inspects the property block that
 * SpriteOutline keeps. The pixel tests set the offset and mirroring, run a frame so that the
 * change is drawn, and only then compare colours. One of them also redraws a recorded frame
 * through a second backend and compares the two pictures.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "core/parallexing.h"
#include "core/scrolling_sprite_renderer.h"
#include "core/sprite_outline.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/trace_replay.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using Rgba = glm::u8vec4;

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255};

// A 200x200 headless picture: the camera shows 20 px per unit, and the 5-unit sprite of
// four coloured quarters (red top left, blue top right, green bottom left, yellow bottom
// right) spans pixels 50 to 150 both ways.
class ScrollingSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing X characters in place, so it needs a writable string and
        // leaves the name of a new, unique directory in it.
        std::string pattern = (fs::temp_directory_path() / "rc-scroll-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the renderer looks for it.
        std::ofstream(root / "quarters.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
               "<rect x=\"0\" y=\"0\" width=\"50\" height=\"50\" fill=\"#ff0000\"/>"
               "<rect x=\"50\" y=\"0\" width=\"50\" height=\"50\" fill=\"#0000ff\"/>"
               "<rect x=\"0\" y=\"50\" width=\"50\" height=\"50\" fill=\"#00ff00\"/>"
               "<rect x=\"50\" y=\"50\" width=\"50\" height=\"50\" fill=\"#ffff00\"/></svg>";
        auto b = std::make_unique<engine::HeadlessBackend>(glm::ivec2(200, 200));
        // Kept as a plain pointer because ownership moves to the renderer on the next line; it is
        // valid only while that renderer lives.
        backend = b.get();
        // The temporary directory is the asset root, so "quarters.svg" is found by its bare name.
        h.world().SetRenderer(std::make_unique<engine::Renderer>(h.world(), std::move(b), root.string()));
        auto& cam = h.world().CreateObject("Main Camera").AddComponent<engine::Camera>();
        cam.transform().SetPosition({0, 0, engine::Camera::kDefaultZ});
        cam.backgroundColor = Color::Black();
        cam.designAspect = 0.0f;  // a square target that fits the height keeps the pixel sums plain
        picture = &h.world().CreateObject("Sky").AddComponent<ScrollingSpriteRenderer>();
        picture->sprite = "quarters.svg";
        picture->width = picture->height = 5;
    }
    void TearDown() override {
        // With an error code, a failed clean-up does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The pixel at a point of the sprite's frame, 0..1 from its top left.
    Rgba At(float fx, float fy) const {
        // The sprite covers 100 pixels starting at 50, so 0.1 lands on pixel 60 and 0.85 on pixel
        // 135.
        return backend->PixelAt(static_cast<int>(50 + 100 * fx), static_cast<int>(50 + 100 * fy));
    }

    harness::Harness h{1, {200, 200}};
    fs::path root;
    engine::HeadlessBackend* backend = nullptr;
    ScrollingSpriteRenderer* picture = nullptr;
};

::testing::AssertionResult Near(Rgba got, Rgba want) {
    // Each channel, alpha included, may be off by up to 8, which leaves room for rounding and
    // filtering.
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(got[i]) - int(want[i])) > 8)
            return ::testing::AssertionFailure()
                   << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a) << ")";
    return ::testing::AssertionSuccess();
}

TEST_F(ScrollingSpriteTest, OffsetSlidesThePictureAndWrapsItRound) {
    struct Case {
        // Measured in whole pictures, so 1 is a full turn and 3 looks the same as 0.
        glm::vec2 offset;
        bool flipX;
        // Top row at 0.1, 0.35, 0.6, 0.85 across; then the bottom row at 0.3.
        Rgba top[4];
        Rgba bottom;
    };
    // The offset is added to the place looked up. At 0.25, the points 0.1, 0.35, 0.6 and 0.85 read
    // the picture at 0.35, 0.6, 0.85 and 1.1, which wraps to 0.1: red, blue, blue, red. Mirrored
    // with 0.05, the point 0.1 reads 0.9 + 0.05 = 0.95, which is blue.
    const Case cases[] = {
        {{0, 0}, false, {kRed, kRed, kBlue, kBlue}, kGreen},
        {{0.25f, 0}, false, {kRed, kBlue, kBlue, kRed}, kYellow},
        {{-0.75f, 0}, false, {kRed, kBlue, kBlue, kRed}, kYellow},  // the same, a turn earlier
        {{0.5f, 0}, false, {kBlue, kBlue, kRed, kRed}, kYellow},
        {{3.0f, 0}, false, {kRed, kRed, kBlue, kBlue}, kGreen},
        {{0, 0.5f}, false, {kGreen, kGreen, kYellow, kYellow}, kRed},  // y runs up: the bottom half comes up
        {{0.05f, 0}, true, {kBlue, kBlue, kRed, kRed}, kYellow},  // mirrored after sliding
    };
    for (const Case& c : cases) {
        picture->textureOffset = c.offset;
        picture->flipX = c.flipX;
        h.Frames(1);
        const float across[4] = {0.1f, 0.35f, 0.6f, 0.85f};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(At(across[i], 0.1f), c.top[i])) << c.offset.x << "," << c.offset.y << " at " << across[i];
        EXPECT_TRUE(Near(At(0.3f, 0.9f), c.bottom)) << c.offset.x << "," << c.offset.y;
    }
    EXPECT_TRUE(Near(backend->PixelAt(20, 100), {0, 0, 0, 255}));  // nothing spills out of the frame
    EXPECT_TRUE(Near(backend->PixelAt(180, 100), {0, 0, 0, 255}));
}

// What a scrolled picture draws is in the frame trace: drawn again from it alone, upright,
// turned and mirrored, it is the same picture.
TEST_F(ScrollingSpriteTest, ScrolledPictureDrawnAgainFromItsTraceIsTheSame) {
    struct Case {
        glm::vec2 offset;
        bool flipX;
        float turn;
    };
    // The list takes its type from the first element, so the others need not name Case.
    for (const Case& c : {Case{{0.3f, 0.1f}, false, 0}, {{0.3f, -0.2f}, true, 0}, {{0.6f, 0}, false, 20}}) {
        picture->textureOffset = c.offset;
        picture->flipX = c.flipX;
        picture->transform().SetLocalEulerAngles({0, 0, c.turn});
        h.Frames(2);
        std::vector<engine::TracedDraw> trace;
        // Tracing covers a single frame, the same one whose pixels are read from the backend
        // below.
        h.world().renderer()->SetTrace(&trace);
        h.Frames(1);
        // The renderer holds a pointer to a local vector, so it must let go before the vector is
        // moved from and goes out of scope.
        h.world().renderer()->SetTrace(nullptr);
        engine::HeadlessBackend again{{200, 200}};
        // The replay is given no sprite or camera, only the recorded draws, the asset root and the
        // black background, so anything missing from the trace would be missing from its picture.
        engine::TraceReplay replay(again.sdl(), h.world().log(), root.string(), again.textureFormat(),
                                   {{std::move(trace), Color::Black()}});
        replay.Draw();
        SDL_RenderPresent(again.sdl());
        int differ = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) differ += Near(backend->PixelAt(x, y), again.PixelAt(x, y)) ? 0 : 1;
        // At most 100 of the 40,000 pixels, a quarter of one percent, may differ by more than Near
        // allows.
        EXPECT_LE(differ, 100) << c.offset.x << "," << c.offset.y << (c.flipX ? " mirrored" : "") << " turned " << c.turn;
    }
}

TEST(ScrollingSpriteSplit, OddOffsetsShowThePictureAsItIs) {
    // Two spans are enough because the wrap cuts the frame at most once: an offset of 0.25 shows
    // the last three quarters of the picture, then its first quarter.
    ScrollingSpriteRenderer::Span spans[2];
    for (float odd : {std::nanf(""), INFINITY, -INFINITY}) {
        // NaN and the infinities have no usable fraction to slide by, so they must give one span
        // over the full frame, starting at the picture's own edge.
        ASSERT_EQ(ScrollingSpriteRenderer::Split(odd, spans), 1);
        EXPECT_EQ(spans[0].from, 0.0f);
        EXPECT_EQ(spans[0].uFrom, 0.0f);
        EXPECT_EQ(spans[0].to, 1.0f);
    }
}

// A sky that scrolls with game time until the plane crashes.
class ParallexingTest : public ::testing::Test {
protected:
    ParallexingTest() {
        h.world().scenes().Register("Sky", [](engine::World& w) {
            w.CreateObject("EventManager").AddComponent<EventManager>();
            auto& sky = w.CreateObject("Sky");
            sky.AddComponent<ScrollingSpriteRenderer>().sprite = "engine/cloud.svg";
            sky.AddComponent<Parallexing>().Speed = 0.25f;
        });
        // ASSERT macros return from the function and cannot be used in a constructor, hence EXPECT
        // here.
        EXPECT_TRUE(h.Load("Sky"));
        picture = h.world().FindComponent<ScrollingSpriteRenderer>();
    }
    harness::Harness h;
    ScrollingSpriteRenderer* picture = nullptr;
};

TEST_F(ParallexingTest, ScrollsAQuarterTurnASecondUntilThePlaneCrashes) {
    for (float seconds : {1.0f, 2.5f, 2.0f}) {  // 5.5 s in all: past a whole turn
        h.Seconds(seconds);
        // Worked out from the world's clock rather than from the seconds requested, so frame
        // rounding does not matter. After 1, 3.5 and 5.5 s the offset is about -0.25, -0.875 and
        // -0.375.
        const double turns = std::fmod(h.world().time().time * 0.25, 1.0);
        EXPECT_NEAR(picture->textureOffset.x, -turns, 1e-5);
        EXPECT_FLOAT_EQ(picture->textureOffset.y, -0.01f);
    }
    // Without wrapping, x would be near -1.375 by now.
    EXPECT_LT(picture->textureOffset.x, 0.0f);
    EXPECT_GT(picture->textureOffset.x, -1.0f);

    EventManager::Instance->OnPlaneCrashed.Invoke();
    // Taken after the event and before more time runs, so any later movement shows as a
    // difference.
    const glm::vec2 stopped = picture->textureOffset;
    h.Seconds(1.5f);
    EXPECT_EQ(picture->textureOffset, stopped);
    EXPECT_TRUE(h.world().FindComponent<Parallexing>()->isPlaneCrashed);
}

TEST(SpriteOutlineTest, OutlineFollowsTheObjectBeingShown) {
    harness::Harness h;
    h.world().scenes().Register("Outline", [](engine::World& w) {
        auto& o = w.CreateObject("Badge");
        o.AddComponent<engine::SpriteRenderer>().sprite = "engine/star.svg";
        o.AddComponent<SpriteOutline>();
        w.CreateObject("Plain").AddComponent<SpriteOutline>();
    });
    ASSERT_TRUE(h.Load("Outline"));
    auto& badge = *h.world().Find("Badge");
    auto& outline = *badge.GetComponent<SpriteOutline>();
    // A reference, not a copy: the checks below see what the component writes later.
    const MaterialPropertyBlock& block = outline.propertyBlock();
    EXPECT_EQ(outline.spriteRenderer(), badge.GetComponent<engine::SpriteRenderer>());
    EXPECT_EQ(block.GetFloat("_Outline"), 1.0f);
    const Color white = block.GetColor("_OutlineColor");
    // Four channels adding up to 4 means opaque white, the colour used when none has been set.
    EXPECT_EQ(white.r + white.g + white.b + white.a, 4.0f);

    outline.color = Color::Hex(0xFF0000);
    h.Frames(1);
    EXPECT_EQ(block.GetColor("_OutlineColor").g, 0.0f);  // picked up every frame

    badge.SetActive(false);
    // No frame has run since SetActive, so the change is immediate. The fallback of -1 tells a
    // stored 0 from a missing value.
    EXPECT_EQ(block.GetFloat("_Outline", -1), 0.0f);
    EXPECT_EQ(block.GetColor("_OutlineColor").r, 1.0f);  // the colour stays
    EXPECT_EQ(block.GetColor("_OutlineColor").g, 0.0f);
    badge.SetActive(true);
    EXPECT_EQ(block.GetFloat("_Outline"), 1.0f);

    // Without a sprite there is nothing to outline, and nothing goes wrong.
    h.Frames(2);
    // An empty block shows that the component wrote no properties at all, not even a zero.
    EXPECT_TRUE(h.world().Find("Plain")->GetComponent<SpriteOutline>()->propertyBlock().isEmpty());
}

}  // namespace
