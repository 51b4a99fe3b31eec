/*
 * Draws uniform integers and floats from the seeded engine; an empty or reversed range yields min
 * without advancing the sequence.
 */
#include "engine/random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(engine_);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    float v = d(engine_);
    return v > max ? max : v;
}

}  // namespace engine
