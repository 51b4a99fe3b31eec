#include "core/tray_snap.h"

#include <gtest/gtest.h>

namespace {

struct StopCase {
    const char* what;
    float x, fromX, minX;
    float stop;
};

// Cards 240 units apart; the strip ends 1440 units left (six cards beyond the window) or at
// 1000 (a strip that is not a whole number of cards longer).
const StopCase kStops[] = {
    {"a long glide left settles on the nearest card", -1100, 0, -1440, -1200},
    {"a long glide right settles on the nearest card", -250, -1200, -1440, -240},
    {"a short swipe left still moves on by a card", -40, 0, -1440, -240},
    {"a short swipe right still moves back by a card", -700, -720, -1440, -480},
    {"half a card on is the next card", -120.5f, 0, -1440, -240},
    {"the end of the strip is a stop", -990, -480, -1000, -1000},
    {"past the end it is the end", -1060, -720, -1000, -1000},
    {"past the start it is the start", 30, -240, -1440, 0},
    {"a strip that fits the window stays put", -10, 0, 20, -10},
    {"let go where it was taken, the nearest", -250, -250, -1440, -240},
};

TEST(TraySnap, ATrayLetGoSettlesOnAWholeCardTheWayItWent) {
    for (const StopCase& c : kStops)
        EXPECT_FLOAT_EQ(TraySnap::StopFor(c.x, c.fromX, c.minX, 240.0f), c.stop) << c.what;
}

}  // namespace
