#include "autoplay/mistakes.h"

namespace autoplay {

namespace {

struct SlipRule {
    double chance;  // per decision
    int perRun;  // -1: no limit
};

// Taps and swipes come often and cost little; Back and Skip throw the run back or ahead,
// so they come rarely and at most once a run.
constexpr std::array<SlipRule, 6> kRules{{
    {0.25, -1},  // RandomTap
    {0.15, -1},  // TraySwipe
    {0.2, -1},  // WrongDrop
    {0.05, 3},  // BackKey
    {0.04, 1},  // BackButton
    {0.04, 1},  // SkipButton
}};

}  // namespace

Mistakes::Mistakes(std::uint64_t seed, bool on) : on_(on), random_(seed) { NewRun(); }

void Mistakes::NewRun() {
    for (std::size_t i = 0; i < kKinds; ++i) left_[i] = kRules[i].perRun;
}

bool Mistakes::Make(Slip slip) {
    if (!on_) return false;
    const auto i = static_cast<std::size_t>(slip);
    if (left_[i] == 0) return false;
    if (std::bernoulli_distribution(kRules[i].chance)(random_)) {
        if (left_[i] > 0) --left_[i];
        return true;
    }
    return false;
}

float Mistakes::Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

glm::vec2 Mistakes::PointIn(glm::vec2 min, glm::vec2 max) { return {Between(min.x, max.x), Between(min.y, max.y)}; }

}  // namespace autoplay
