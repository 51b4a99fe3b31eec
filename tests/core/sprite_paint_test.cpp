/*
 * Checks how colour swaps are written into a sprite path, read back and applied to SVG text, then
 * which catalogue vehicles make use of them. The swaps follow "?paint=" as from-to pairs of hex
 * colours joined by dots, so a painted sprite is still named by a single string. The last test
 * goes from the catalogue through each vehicle's layout to the path of each part.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "engine/sprite_paint.h"

namespace {

using engine::ColourSwap;

TEST(SpritePaint, APaintedPathRoundTripsAndAMalformedOneIsPlain) {
    const std::vector<ColourSwap> swaps{{0xF2545B, 0x5BC85B}, {0xC73E48, 0x3E9E47}};
    const std::string path = engine::PaintedSprite("vehicles/truck1/body.svg", swaps);
    EXPECT_EQ(path, "vehicles/truck1/body.svg?paint=F2545B-5BC85B.C73E48-3E9E47");
    const engine::SpritePath parsed = engine::ParseSpritePath(path);
    EXPECT_EQ(parsed.file, "vehicles/truck1/body.svg");
    ASSERT_EQ(parsed.swaps.size(), 2u);
    EXPECT_EQ(parsed.swaps[1].to, 0x3E9E47u);
    // Painting a painted path replaces its paint rather than stacking a second one.
    EXPECT_EQ(engine::PaintedSprite(path, {}), "vehicles/truck1/body.svg");

    // The paint is all or nothing: the last path begins with a good pair, yet its trailing comma
    // drops that pair too. The file name survives in each case.
    for (const char* bad :
         {"a.svg?paint=", "a.svg?paint=F2545B", "a.svg?paint=F2545B-XYZ123", "a.svg?paint=F2545B-5BC85B,"}) {
        SCOPED_TRACE(bad);
        const engine::SpritePath p = engine::ParseSpritePath(bad);
        EXPECT_EQ(p.file, "a.svg");
        EXPECT_TRUE(p.swaps.empty());
    }
}

TEST(SpritePaint, SwapsWholeColoursAtOnceInAnyCase) {
    // The second swap starts from the colour the first one produces; applied in turn, they would
    // make the first rectangle black instead of 5BC85B.
    const std::vector<ColourSwap> swaps{{0xF2545B, 0x5BC85B}, {0x5BC85B, 0x000000}};
    const std::string svg = R"(<rect fill="#f2545b"/><rect fill="#5BC85B"/><x c="#F2545B00"/><y c="#F2545"/>)";
    // A swap never feeds the next, and only whole six-digit colours change.
    EXPECT_EQ(engine::ApplyColourSwaps(svg, swaps),
              R"(<rect fill="#5BC85B"/><rect fill="#000000"/><x c="#F2545B00"/><y c="#F2545"/>)");
}

TEST(VehicleLook, OnlyTheRecolouredVehiclesRepaintAndOnlyTheirPaintedParts) {
    for (const VehicleEntry& v : VehicleCatalogue::All()) {
        SCOPED_TRACE(v.id);
        const bool recoloured = v.id == 3 || v.id == 5 || v.id == 8;
        EXPECT_EQ(!v.look.swaps().empty(), recoloured);
        for (const PartPlacement& p : VehicleLayout::For(v.kind)) {
            const std::string sprite = v.look.SpriteOf(p);
            // Both conditions count: an unpainted part of a recoloured vehicle keeps its plain
            // path.
            EXPECT_EQ(sprite != p.sprite, recoloured && p.painted) << p.sprite;
        }
    }
    // Vehicles sharing a workshop differ in colour, not in kind.
    EXPECT_EQ(VehicleCatalogue::Find(3)->kind, VehicleCatalogue::Find(0)->kind);
    EXPECT_EQ(VehicleCatalogue::Find(5)->kind, VehicleCatalogue::Find(4)->kind);
}

}  // namespace
