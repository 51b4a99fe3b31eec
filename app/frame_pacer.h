#pragma once

namespace app {

// Keeps the window loop from running faster than the display refreshes when vsync is not
// honoured (a driver that ignores it, a software fallback): without it the loop spins
// through hundreds of frames a second on every core it can get. With vsync working, the
// present already waits and the pacer asks for no sleep.
class FramePacer {
public:
    static constexpr int kDefaultHz = 60;

    // The display's refresh rate; 0 or less (unknown) means kDefaultHz.
    explicit FramePacer(int refreshHz);

    // Called once a frame, when it is done, with a steady clock in seconds: how long to
    // sleep so that frames start at most once a refresh period. A frame that ran long
    // gets no sleep, and no burst of short frames after it either.
    double SleepBeforeNextFrame(double now);
    double period() const { return period_; }

private:
    double period_;
    double frameStart_ = -1.0;
};

}  // namespace app
