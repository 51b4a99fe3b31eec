#pragma once

#include <cstdint>

#include "tests/support/harness.h"

namespace harness {

// Throws seeded random taps, holds, drags and back presses at whatever scene is loaded,
// for a stretch of simulated time. A crash or sanitizer report fails the test by itself.
class Monkey {
public:
    struct Counts {
        int taps = 0, holds = 0, drags = 0, backs = 0;
    };

    Monkey(Harness& h, std::uint64_t seed) : h_(h), state_(seed | 1u) {}
    Counts Run(float simulatedSeconds);

private:
    float Uniform(float lo, float hi);
    glm::vec2 AnyPoint();

    Harness& h_;
    std::uint64_t state_;
};

}  // namespace harness
