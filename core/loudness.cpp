/*
 * Measures a clip by filtering it, squaring the result and averaging the power over overlapping
 * blocks. Two gating passes then drop the quiet blocks, and the mean power of the rest is turned
 * into LUFS.
 */
#include "core/loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// One second-order section, direct form I.
struct Biquad {
    // Coefficients are already divided by a0, so Step needs no division.
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older sample moves first; the other way round, x2 would receive the new input.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages (a high shelf for the head, a high pass) for any rate.
Biquad Shelf(int rate) {
    // The tangent fits the corner frequency to the sample rate, so the coefficients must be built
    // anew for each rate.
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
    const double q = 0.5003270373238773;
    const double a0 = 1.0 + k / q + k * k;
    // The numerator sums to zero (1 - 2 + 1), so a constant offset in the clip is filtered out.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Two channels carry the same signal: their powers add.
constexpr double kChannels = 2.0;

// A mean square of 0.5 doubles to 1, whose logarithm is 0, giving -0.691.
double ToLufs(double meanSquare) { return -0.691 + 10.0 * std::log10(kChannels * meanSquare); }

}  // namespace

double Loudness::Lufs(const std::vector<float>& mono, int sampleRate) {
    if (mono.empty() || sampleRate <= 0) return kSilence;
    Biquad shelf = Shelf(sampleRate), pass = HighPass(sampleRate);
    std::vector<double> power(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const double y = pass.Step(shelf.Step(mono[i]));
        power[i] = y * y;
    }
    // Prefix sums make every block's mean one subtraction.
    std::vector<double> sum(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i) sum[i + 1] = sum[i] + power[i];
    // At 48000 Hz a block is 19200 samples and the hop 4800, so one second gives 7 blocks,
    // starting at 0 to 28800.
    const auto block = std::min(power.size(), static_cast<std::size_t>(0.4 * sampleRate));
    // At least 1, since a hop of 0 would never end the loop below.
    const auto hop = std::max<std::size_t>(1, block / 4);
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= power.size(); start += hop)
        blocks.push_back((sum[start + block] - sum[start]) / static_cast<double>(block));
    auto gatedMean = [&](double gate) {
        double total = 0.0;
        int count = 0;
        for (double b : blocks)
            if (b > 0.0 && ToLufs(b) > gate) {
                total += b;
                ++count;
            }
        return count ? total / count : 0.0;
    };
    const double absolute = gatedMean(kSilence);
    if (absolute <= 0.0) return kSilence;
    // The second gate depends on the first result: a mean of -20 keeps only blocks above -30. It
    // averages power, not decibels.
    const double relative = gatedMean(ToLufs(absolute) - 10.0);
    return relative > 0.0 ? ToLufs(relative) : ToLufs(absolute);
}
