#pragma once

namespace engine {

// Frame and physics clocks of one world. The desktop loop feeds real time (clamped),
// the harness 1/60 s.
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = kFixedDeltaTime;
    float timeScale = 1.0f;
    double time = 0.0;  // scaled game time since start
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    long long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
