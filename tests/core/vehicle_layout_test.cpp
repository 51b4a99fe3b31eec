/*
 * Checks the vehicle layout tables against the SVG files they name. Most tests run once per
 * vehicle kind: they take the placements from VehicleLayout, read each sprite's header from the
 * asset folder and compare sizes, offsets and draw orders, with 100 SVG pixels to one world unit.
 * CheckSprite is the shared gate: it tests the file's markup, has SDL_image rasterize it and hands
 * back the parsed header for the geometric checks. The remaining tests look at pieces that only
 * some kinds have, at overall sizes and at the stage art. They need the real asset folder on disk.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/sprite_cache.h"
#include "core/vehicle_layout.h"

namespace {

namespace fs = std::filesystem;

// Feeds both the parameterized suite and the screen size test, so a kind left out of this list
// gets neither.
const Vehicles kKinds[] = {Vehicles::Truck1,     Vehicles::Truck2, Vehicles::Truck3, Vehicles::TowTruck,
                           Vehicles::Helicopter, Vehicles::Ship,   Vehicles::Boat};

// Ends in a slash because sprite names are simply appended.
std::string Root() { return engine::SpriteCache::DefaultAssetRoot() + "/"; }

// A file that cannot be opened gives an empty string, in which Header finds no root element and
// returns nullopt.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Moves on by one character after a hit, so overlapping matches count too; for the tags
    // searched here that makes no difference.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct SvgHeader {
    float width = 0, height = 0;
    // In viewBox order: left, top, width, height.
    float box[4] = {0, 0, 0, 0};
};

// The root element's size attributes; nullopt when any of the three is missing.
std::optional<SvgHeader> Header(const std::string& text) {
    std::smatch tag;
    if (!std::regex_search(text, tag, std::regex("<svg[^>]*>"))) return std::nullopt;
    // A named copy, because the matches below keep iterators into it. Searching the root tag alone
    // also keeps a child's width or height from being taken for the document's.
    const std::string root = tag.str();
    std::smatch w, h, vb;
    // The leading \s keeps stroke-width from matching as width. Only digits and dots may stand
    // between the quotes, so a value with a unit such as 64px counts as missing.
    if (!std::regex_search(root, w, std::regex(R"re(\swidth="([0-9.]+)")re")) ||
        !std::regex_search(root, h, std::regex(R"re(\sheight="([0-9.]+)")re")) ||
        !std::regex_search(root, vb, std::regex(R"re(viewBox="([^"]+)")re")))
        return std::nullopt;
    SvgHeader out;
    out.width = std::stof(w[1]);
    out.height = std::stof(h[1]);
    std::istringstream box(vb[1]);
    // The four numbers must be parted by white space; with commas the second read fails and the
    // header is rejected.
    for (float& v : out.box)
        if (!(box >> v)) return std::nullopt;
    return out;
}

// What the engine's rasterizer cannot draw, or what would hide a fault in it.
const char* const kUnsupported[] = {"<text",    "<filter", "<mask",  "<style", "<image",
                                    "Gradient", "style=",  "class=", "<use"};

// Every check one sprite file has to pass; returns the header for further checks.
std::optional<SvgHeader> CheckSprite(const std::string& sprite) {
    SCOPED_TRACE(sprite);
    const std::string path = Root() + sprite;
    if (!fs::exists(path)) {
        // A non-fatal failure, since the ASSERT macros need a function returning void. The caller
        // gets nullopt and can carry on with the next sprite.
        ADD_FAILURE() << "missing sprite";
        return std::nullopt;
    }
    const std::string text = Read(path);
    auto header = Header(text);
    if (!header) {
        ADD_FAILURE() << "no width, height and viewBox";
        return std::nullopt;
    }
    // Equal sizes mean one viewBox unit is one pixel, which lets the placement tests compare the
    // two directly.
    EXPECT_FLOAT_EQ(header->width, header->box[2]) << "width differs from the viewBox";
    EXPECT_FLOAT_EQ(header->height, header->box[3]) << "height differs from the viewBox";
    EXPECT_EQ(Count(text, "<svg"), 1u);
    EXPECT_EQ(Count(text, "</svg>"), 1u);
    // Two spellings are counted so that other tags starting with g stay out. A self-closing group
    // would count as opened and never closed.
    EXPECT_EQ(Count(text, "<g ") + Count(text, "<g>"), Count(text, "</g>")) << "unbalanced groups";
    // A plain substring search over the whole file, so these words fail even inside an XML
    // comment. "Gradient" covers both the linear and the radial kind.
    for (const char* bad : kUnsupported) EXPECT_EQ(text.find(bad), std::string::npos) << "uses " << bad;

    // The stream reads straight from text's memory, so text has to outlive it. Width 64 with
    // height 0 lets the height follow the aspect ratio. The loader leaves the stream open, hence
    // the close afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, 64, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    EXPECT_NE(surface, nullptr) << "the rasterizer rejects it: " << IMG_GetError();
    if (surface) SDL_FreeSurface(surface);
    return header;
}

std::vector<PartPlacement> Everything(Vehicles kind) {
    // A copy, so that appending the extras leaves the layout's own table alone.
    auto all = VehicleLayout::For(kind);
    const auto& extras = VehicleLayout::Extras(kind);
    all.insert(all.end(), extras.begin(), extras.end());
    return all;
}

bool InFolder(const PartPlacement& p, Vehicles kind) {
    // True only for a match at position 0. The added slash keeps a folder from matching another
    // whose name merely begins the same way.
    return p.sprite.rfind(VehicleLayout::Folder(kind) + "/", 0) == 0;
}

class VehicleLayoutTest : public ::testing::TestWithParam<Vehicles> {};

TEST_P(VehicleLayoutTest, HasOneBodyFirstAndNoPartTwice) {
    const auto& parts = VehicleLayout::For(GetParam());
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.front().part, TruckAssembly::Body);
    std::set<TruckAssembly> seen;
    // insert reports false for a part already in the set, so the message names the second sprite
    // that uses it.
    for (const auto& p : parts) EXPECT_TRUE(seen.insert(p.part).second) << p.sprite << " repeats a part";
}

TEST_P(VehicleLayoutTest, EverySpriteExistsAndMatchesItsPlacement) {
    const Vehicles kind = GetParam();
    // The vehicle's whole canvas in pixels, from bounds in world units.
    const glm::vec2 canvas = VehicleLayout::Bounds(kind) * 100.0f;
    for (const auto& p : Everything(kind)) {
        SCOPED_TRACE(p.sprite);
        auto header = CheckSprite(p.sprite);
        if (!header) continue;
        EXPECT_NEAR(p.size.x * 100, header->width, 1e-3);
        EXPECT_NEAR(p.size.y * 100, header->height, 1e-3);
        // Shared sprites have a canvas of their own, so only their size can be compared.
        if (!InFolder(p, kind)) continue;
        // A vehicle's own sprites are drawn on its canvas: the viewBox is where the part goes.
        EXPECT_NEAR(canvas.x / 2 + p.offset.x * 100 - header->width / 2, header->box[0], 1e-3);
        // Layout y grows upwards from the centre, SVG y downwards from the top, hence the minus.
        // On a canvas 400 high, a part 100 high at offset 0.5 starts at 200 - 50 - 50 = 100.
        EXPECT_NEAR(canvas.y / 2 - p.offset.y * 100 - header->height / 2, header->box[1], 1e-3);
    }
}

TEST_P(VehicleLayoutTest, PartsStayInsideTheVehicle) {
    const Vehicles kind = GetParam();
    // Offsets are measured from the vehicle's centre, so the limits are half the bounds on either
    // side.
    const glm::vec2 half = VehicleLayout::Bounds(kind) / 2.0f;
    constexpr float eps = 1e-4f;
    for (const auto& p : Everything(kind)) {
        if (!InFolder(p, kind)) continue;  // smoke drifts out behind on purpose
        SCOPED_TRACE(p.sprite);
        EXPECT_GE(p.offset.x - p.size.x / 2, -half.x - eps);
        EXPECT_LE(p.offset.x + p.size.x / 2, half.x + eps);
        EXPECT_GE(p.offset.y - p.size.y / 2, -half.y - eps);
        EXPECT_LE(p.offset.y + p.size.y / 2, half.y + eps);
        // Draw orders stay under the dragged part, which is drawn at 15.
        EXPECT_GE(p.sortingOrder, 1);
        EXPECT_LT(p.sortingOrder, 15);
    }
}

TEST_P(VehicleLayoutTest, WheelsAreRoundAndStandOnTheGround) {
    const Vehicles kind = GetParam();
    for (auto part : {TruckAssembly::FrontWheel, TruckAssembly::BackWheel1, TruckAssembly::BackWheel2}) {
        const PartPlacement* wheel = VehicleLayout::Find(kind, part);
        // Not every kind has all three wheels; a missing one is skipped here.
        if (!wheel) continue;
        SCOPED_TRACE(wheel->sprite);
        EXPECT_FLOAT_EQ(wheel->size.x, wheel->size.y);
        // The wheel's lowest point: a wheel of size 1 at offset -1.2 touches the ground at -1.7.
        EXPECT_NEAR(wheel->offset.y - wheel->size.y / 2, VehicleLayout::GroundOffset(kind), 1e-4);
        // The tyre circle is centred in its file, so a spin keeps it on its axle.
        const std::string text = Read(Root() + wheel->sprite);
        std::smatch centre;
        // Takes the first translate in the file with two unsigned numbers parted by a space, so
        // the tyre's has to come before any other.
        ASSERT_TRUE(std::regex_search(text, centre, std::regex(R"re(translate\(([0-9.]+) ([0-9.]+)\))re")));
        auto header = Header(text);
        ASSERT_TRUE(header);
        // The centre is in canvas coordinates, so the viewBox origin counts: a box from 120 and 80
        // wide needs its centre at 160.
        EXPECT_FLOAT_EQ(std::stof(centre[1]), header->box[0] + header->width / 2);
        EXPECT_FLOAT_EQ(std::stof(centre[2]), header->box[1] + header->height / 2);
    }
}

TEST_P(VehicleLayoutTest, FolderHoldsOnlyLayoutSpritesAndThePreview) {
    const Vehicles kind = GetParam();
    std::set<std::string> named;
    for (const auto& p : Everything(kind)) named.insert(p.sprite);
    const std::string folder = VehicleLayout::Folder(kind);
    // Fatal, because directory_iterator throws when the folder is missing.
    ASSERT_TRUE(fs::is_directory(Root() + folder));
    for (const auto& entry : fs::directory_iterator(Root() + folder)) {
        const std::string sprite = folder + "/" + entry.path().filename().string();
        if (sprite == VehicleLayout::Preview(kind)) continue;
        // The reverse of the existence check: a file nobody places is reported too. The listing is
        // not recursive, so a subfolder would show up here as an unknown entry.
        EXPECT_TRUE(named.count(sprite)) << sprite << " is not in the layout";
    }
    auto preview = CheckSprite(VehicleLayout::Preview(kind));
    ASSERT_TRUE(preview);
    // The preview shows the whole vehicle, so it has to be as large as the full canvas.
    EXPECT_NEAR(preview->width, VehicleLayout::Bounds(kind).x * 100, 1e-3);
    EXPECT_NEAR(preview->height, VehicleLayout::Bounds(kind).y * 100, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VehicleLayoutTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Vehicles>& param) {
                             const std::string folder = VehicleLayout::Folder(param.param);
                             // Names each test after the last part of its folder. GoogleTest
                             // accepts only letters, digits and underscores here, so the slash has
                             // to go, and the names must be unique.
                             return folder.substr(folder.find('/') + 1);
                         });

TEST(VehicleLayout, FireTrucksHaveShuttersHangingFromTheirPanelTops) {
    struct Bay {
        const char* shutter;
        TruckAssembly panel, tool;
    };
    const Bay bays[] = {{"shutter1", TruckAssembly::WaterPanel, TruckAssembly::WaterTool},
                        {"shutter2", TruckAssembly::AxePanel, TruckAssembly::AxeTool},
                        {"shutter3", TruckAssembly::FirePanel, TruckAssembly::FireTool}};
    for (Vehicles kind : {Vehicles::Truck1, Vehicles::Truck2, Vehicles::Truck3}) {
        for (const Bay& bay : bays) {
            SCOPED_TRACE(VehicleLayout::Folder(kind) + " " + bay.shutter);
            const PartPlacement* shutter = VehicleLayout::FindExtra(kind, PartRole::Shutter, bay.panel);
            const PartPlacement* panel = VehicleLayout::Find(kind, bay.panel);
            const PartPlacement* tool = VehicleLayout::Find(kind, bay.tool);
            ASSERT_NE(shutter, nullptr);
            ASSERT_NE(panel, nullptr);
            ASSERT_NE(tool, nullptr);
            EXPECT_EQ(shutter->part, bay.panel);
            EXPECT_FLOAT_EQ(shutter->offset.x, panel->offset.x);
            EXPECT_FLOAT_EQ(shutter->size.x, panel->size.x);
            // The sprite centre is the roll's top edge; the closed shutter covers the panel.
            EXPECT_NEAR(shutter->offset.y, panel->offset.y + panel->size.y / 2, 1e-4);
            // Only the half below the sprite's centre hangs over the panel, so the shutter is
            // twice the panel's height. A panel 0.6 high centred at 0.2 has its top at 0.5; a
            // shutter 1.2 high centred there reaches down to -0.1, the panel's bottom.
            EXPECT_NEAR(shutter->size.y / 2, panel->size.y, 1e-4);
            // Back to front the order is panel, tool, shutter: a closed shutter hides the tool,
            // and an open one shows it in front of its panel.
            EXPECT_GT(shutter->sortingOrder, tool->sortingOrder);
            EXPECT_GT(tool->sortingOrder, panel->sortingOrder);
        }
    }
}

TEST_P(VehicleLayoutTest, LadderPivotSitsOnTheLadder) {
    const Vehicles kind = GetParam();
    const PartPlacement* ladder = VehicleLayout::Find(kind, TruckAssembly::Ladder);
    const auto pivot = VehicleLayout::LadderPivot(kind);
    // Ladder and pivot come together or not at all, so a kind without a ladder must not report a
    // pivot either.
    ASSERT_EQ(ladder != nullptr, pivot.has_value());
    if (!ladder) return;
    // Distance from the ladder's centre on each axis. For a ladder 3 long, the pivot has to lie
    // more than 1 and at most 1.5 from the middle along its length, or be as far out across its
    // width.
    const glm::vec2 d = glm::abs(*pivot - ladder->offset);
    EXPECT_LE(d.x, ladder->size.x / 2);
    EXPECT_LE(d.y, ladder->size.y / 2);
    // It is an end of the ladder, not its middle, or turning it would swing it off the truck.
    EXPECT_TRUE(d.x > ladder->size.x / 3 || d.y > ladder->size.y / 3);
}

TEST(VehicleLayout, EachKindHasItsOwnPieces) {
    EXPECT_NE(VehicleLayout::FindExtra(Vehicles::Helicopter, PartRole::Rotor), nullptr);
    EXPECT_NE(VehicleLayout::FindExtra(Vehicles::Helicopter, PartRole::TailFan), nullptr);
    EXPECT_NE(VehicleLayout::FindExtra(Vehicles::TowTruck, PartRole::Hook, TruckAssembly::Ladder), nullptr);
    EXPECT_EQ(VehicleLayout::FindExtra(Vehicles::Truck1, PartRole::Rotor), nullptr);
    // Roles are data: every wheel part is a wheel, every other assembled part a plain part.
    for (Vehicles kind : {Vehicles::Truck1, Vehicles::Helicopter, Vehicles::TowTruck})
        for (const PartPlacement& p : VehicleLayout::For(kind)) {
            // Spelled out here rather than taken from the role, so the table is checked against an
            // independent list.
            const bool wheel = p.part == TruckAssembly::FrontWheel || p.part == TruckAssembly::BackWheel1 ||
                               p.part == TruckAssembly::BackWheel2;
            EXPECT_EQ(p.role, wheel ? PartRole::Wheel : PartRole::Part) << p.sprite;
        }
    EXPECT_EQ(VehicleLayout::Find(Vehicles::Helicopter, TruckAssembly::FrontWheel), nullptr);
    EXPECT_EQ(VehicleLayout::Find(Vehicles::Boat, TruckAssembly::Ladder), nullptr);
    // Road vehicles drive on wheels; the tow truck's wheels turn like the others'.
    for (Vehicles kind : {Vehicles::Truck1, Vehicles::Truck2, Vehicles::Truck3, Vehicles::TowTruck}) {
        EXPECT_NE(VehicleLayout::Find(kind, TruckAssembly::FrontWheel), nullptr);
        EXPECT_NE(VehicleLayout::Find(kind, TruckAssembly::BackWheel1), nullptr);
    }
    // The rotor and the tail fan spin about their centres: square fan, rotor hub on the mast.
    const PartPlacement* fan = VehicleLayout::FindExtra(Vehicles::Helicopter, PartRole::TailFan);
    ASSERT_NE(fan, nullptr);
    EXPECT_FLOAT_EQ(fan->size.x, fan->size.y);
}

TEST(VehicleLayout, SizesFitTheScreen) {
    // About 17.8 x 10 world units are on screen; a vehicle must leave room round it.
    for (Vehicles kind : kKinds) {
        const glm::vec2 b = VehicleLayout::Bounds(kind);
        EXPECT_GE(b.x, 5.5f) << VehicleLayout::Folder(kind);
        EXPECT_LE(b.x, 9.5f) << VehicleLayout::Folder(kind);
        EXPECT_LE(b.y, 4.5f) << VehicleLayout::Folder(kind);
    }
}

TEST(StageSprites, AllExistAndParse) {
    // CheckSprite reports failures by itself, so the header it returns isn't needed in this loop.
    for (const char* name : {"lifter_platform", "lifter_leg", "shadow", "puff", "smoke", "workshop_bg", "tray", "hand"})
        CheckSprite(std::string("stage/") + name + ".svg");
    auto bg = Header(Read(Root() + "stage/workshop_bg.svg"));
    ASSERT_TRUE(bg);
    EXPECT_FLOAT_EQ(bg->width, 1920);
    EXPECT_FLOAT_EQ(bg->height, 1080);
}

}  // namespace
