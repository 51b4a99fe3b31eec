#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace harness {

// Throws seeded random taps, holds, drags and back presses at whatever scene is loaded,
// for a stretch of simulated time. A crash or sanitizer report fails the test by itself.
// With Rough options it also plays with several fingers at once, steps frames of zero,
// huge and NaN length, and loads scenes in the middle of it all.
class Monkey {
public:
    struct Counts {
        int taps = 0, holds = 0, drags = 0, backs = 0, multiFinger = 0, oddFrames = 0, loads = 0, segments = 0;
    };
    struct Options {
        int maxFingers = 1;
        bool oddFrameTimes = false;
        // Scenes to load now and then (none: no loads).
        std::vector<std::string> scenes;
        // Points worth touching in the current scene (tray cards ...); used half the time.
        std::function<std::vector<glm::vec2>()> interesting;
        // Runs after each segment, with every finger lifted.
        std::function<void()> afterSegment;
    };

    Monkey(Harness& h, std::uint64_t seed) : h_(h), state_(seed | 1u) {}
    Monkey(Harness& h, std::uint64_t seed, Options options) : h_(h), state_(seed | 1u), options_(std::move(options)) {}
    Counts Run(float simulatedSeconds);

private:
    float Uniform(float lo, float hi);
    int Below(int n) { return std::min(n - 1, static_cast<int>(Uniform(0.0f, static_cast<float>(n)))); }
    glm::vec2 AnyPoint();
    glm::vec2 SomePoint();
    void SeveralFingers();
    void OddFrame();

    Harness& h_;
    std::uint64_t state_;
    Options options_;
};

}  // namespace harness
