#include <gtest/gtest.h>

#include "app/frame_pacer.h"

namespace {

using app::FramePacer;

TEST(FramePacer, FramesStartAtMostOnceARefreshPeriod) {
    struct Case {
        const char* what;
        double frameSeconds;  // how long each frame takes before the pacer is asked
        double sleep;  // what the pacer asks for, from the second frame on
    };
    const double p = 1.0 / 60.0;
    for (const Case& c : {Case{"fast frames wait out the period", 0.002, p - 0.002},
                          Case{"a frame of exactly one period waits not at all (vsync)", p, 0.0},
                          Case{"slow frames never wait", 0.030, 0.0}}) {
        FramePacer pacer(60);
        double now = 0.0;
        EXPECT_EQ(pacer.SleepBeforeNextFrame(now), 0.0) << c.what;  // nothing to keep to yet
        for (int frame = 0; frame < 5; ++frame) {
            now += c.frameSeconds;
            const double sleep = pacer.SleepBeforeNextFrame(now);
            EXPECT_NEAR(sleep, c.sleep, 1e-9) << c.what << ", frame " << frame;
            now += sleep;
        }
    }
}

TEST(FramePacer, ALongFrameIsNotMadeUpWithShortOnesAndUnknownRatesMeanSixty) {
    FramePacer pacer(0);
    EXPECT_NEAR(pacer.period(), 1.0 / 60.0, 1e-12);
    double now = 0.0;
    pacer.SleepBeforeNextFrame(now);
    now += 0.5;  // a hitch
    EXPECT_EQ(pacer.SleepBeforeNextFrame(now), 0.0);
    now += 0.001;
    EXPECT_NEAR(pacer.SleepBeforeNextFrame(now), pacer.period() - 0.001, 1e-9);
    EXPECT_NEAR(FramePacer(144).period(), 1.0 / 144.0, 1e-12);
}

}  // namespace
