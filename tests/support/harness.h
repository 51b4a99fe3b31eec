#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/world.h"
#include "tests/support/frame_step.h"
#include "tests/support/scripted_input.h"

namespace harness {

// A headless world for tests: 1/60 s frames, 0.02 s physics steps, seeded randomness,
// every game scene registered, and touches scripted the way a child would make them.
class Harness {
public:
    static constexpr float kFrame = harness::kFrame;
    // The screen density tests run at, whatever the engine's default: it sets how far a
    // finger must move before a scroll view scrolls (change world().eventSystem().screenDpi).
    static constexpr float kScreenDpi = 160.0f;

    explicit Harness(std::uint64_t seed = 1, glm::ivec2 screen = {1280, 720});
    ~Harness();

    engine::World& world() { return *world_; }
    ScriptedInput& input() { return *input_; }
    // The folder this harness's progress and settings files go to.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::vector<std::string>& log() const { return world_->log().lines(); }
    bool Logged(const std::string& fragment) const { return world_->log().Contains(fragment); }
    // Every error line of the log fails the test when the harness goes, unless it contains
    // one of the fragments declared here (a test that provokes a fault on purpose).
    void ExpectError(const std::string& fragment) { expectedErrors_.push_back(fragment); }
    // The error lines so far that no ExpectError covers.
    std::vector<std::string> UnexpectedErrors() const;

    // Builds a scene at once; false (and logged) for an unknown name.
    bool Load(const std::string& scene);
    void Frames(int count);
    void Seconds(float seconds);
    // The game time each frame steps (kFrame unless a test plays a slow device's long frames).
    void SetFrameStep(float seconds) { frame_ = seconds; }
    float frameStep() const { return frame_; }
    // Steps until pred() holds or the time runs out; true if it held.
    template <class Pred>
    bool Until(Pred pred, float maxSeconds) {
        for (float t = 0; t < maxSeconds; t += frame_) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }

    // Screen position of a world point, or of a named active object, through the main camera.
    glm::vec2 ScreenOf(const glm::vec3& worldPoint) const;
    glm::vec2 ScreenOfObject(const std::string& name) const;

    // Touches, in screen pixels. Each leaves the finger lifted and one frame stepped after.
    void Tap(glm::vec2 screen, int finger = 0);
    void TapWorld(const glm::vec3& worldPoint, int finger = 0) { Tap(ScreenOf(worldPoint), finger); }
    void TapObject(const std::string& name, int finger = 0) { Tap(ScreenOfObject(name), finger); }
    void Hold(glm::vec2 screen, float seconds, int finger = 0);
    // Presses at the first point, moves through the others in per-frame steps over
    // `seconds`, then lifts unless told to keep holding.
    void Drag(const std::vector<glm::vec2>& path, float seconds, bool release = true, int finger = 0);
    void DragWorld(const std::vector<glm::vec3>& path, float seconds, bool release = true, int finger = 0);
    void Press(glm::vec2 screen, int finger = 0);
    void MoveTo(glm::vec2 screen, int finger = 0);
    void Release(int finger = 0);
    void Back();

    // Renders the current frame headlessly into a PNG (a development aid for looking).
    bool Screenshot(const std::string& pngPath);

private:
    std::unique_ptr<engine::World> world_;
    ScriptedInput* input_;
    std::filesystem::path dataDir_;
    std::vector<std::string> expectedErrors_;
    float frame_ = kFrame;
};

}  // namespace harness
