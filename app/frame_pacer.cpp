/*
 * Spaces frame starts by remembering when the last sleep was due to end; the first call never
 * sleeps.
 */
#include "app/frame_pacer.h"

#include <algorithm>

namespace app {

FramePacer::FramePacer(int refreshHz) : period_(1.0 / (refreshHz > 0 ? refreshHz : kDefaultHz)) {}

double FramePacer::SleepBeforeNextFrame(double now) {
    // At 60 Hz, a frame begun at 1.000 s and done at 1.010 s sleeps about 0.0067 s; done at 1.030
    // s, it gets 0.
    const double sleep = frameStart_ < 0.0 ? 0.0 : std::max(0.0, frameStart_ + period_ - now);
    frameStart_ = now + sleep;
    return sleep;
}

}  // namespace app
