/*
 * Drives one engine world on behalf of a test. The constructor seeds the world, swaps in scripted
 * touches, gives it a temporary data folder and points the game's static hooks at it; the
 * destructor reports stray log errors and takes all that down again. Press, MoveTo and Release
 * step no frame themselves, while Tap, Hold, Drag and Back combine them with Frames. The hooks and
 * the data directory are static, so a second harness alive at the same time would take them over.
 */
#include "tests/support/harness.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/persistable_so.h"
#include "core/singleton.h"
#include "engine/camera.h"
#include "engine/device.h"
#include "engine/event_system.h"
#include "engine/headless_backend.h"
#include "engine/renderer.h"
#include "engine/game_object.h"
#include "scenes/scene_catalog.h"

namespace harness {

Harness::Harness(std::uint64_t seed, glm::ivec2 screen) : world_(std::make_unique<engine::World>()) {
    world_->random().Seed(seed);
    world_->SetScreenSize(screen);
    world_->log().SetEcho(std::getenv("RC_TEST_LOG") != nullptr);
    world_->eventSystem().screenDpi = kScreenDpi;
    auto source = std::make_unique<ScriptedInput>();
    // The world owns the source after the move below, so this plain pointer is taken first and
    // stays usable only as long as world_ lives.
    input_ = source.get();
    world_->input().SetSource(std::move(source));
    scenes::RegisterAll(world_->scenes());
    // Every harness keeps its files in a fresh folder of its own, never in the user's.
    char pattern[] = "/tmp/rescue-crew-test-XXXXXX";
    // mkdtemp writes the final name into pattern, which must therefore be a writable array. On
    // failure it returns null and dataDir_ stays empty, which the destructor checks before
    // deleting.
    if (const char* dir = mkdtemp(pattern)) dataDir_ = dir;
    world_->device().dataDirectory().SetOverride(dataDir_);
    PersistableSO::SetDataDirectory(dataDir_);
    // As the program does: the game's statics reach this world's scenes and quiet log.
    engine::World* w = world_.get();
    Singleton::SetSceneLoader([w](const std::string& scene) { w->LoadScene(scene); });
    Singleton::SetLogSink([w](const std::string& line) { w->log().Write(line); });
}

std::vector<std::string> Harness::UnexpectedErrors() const {
    std::vector<std::string> out;
    for (const std::string& line : world_->log().errors()) {
        bool expected = false;
        // Fragments match anywhere in a line, so an empty one would cover every error.
        for (const std::string& fragment : expectedErrors_)
            expected = expected || line.find(fragment) != std::string::npos;
        if (!expected) out.push_back(line);
    }
    return out;
}

Harness::~Harness() {
    // Faults swallowed by a catch in the game still reach the log; they fail the test here.
    for (const std::string& line : UnexpectedErrors()) ADD_FAILURE() << "unexpected error in the log: " << line;
    // Both hooks hold a raw pointer to the world, so they are cleared before it is destroyed.
    Singleton::SetSceneLoader(nullptr);
    Singleton::SetLogSink(nullptr);
    world_.reset();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

bool Harness::Load(const std::string& scene) { return world_->LoadSceneNow(scene); }

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i) world_->Step(frame_);
}

// Rounds to the nearest whole frame: 0.1 s at 1/60 s is 6 frames, and less than half a frame steps
// none.
void Harness::Seconds(float seconds) { Frames(static_cast<int>(seconds / frame_ + 0.5f)); }

glm::vec2 Harness::ScreenOf(const glm::vec3& worldPoint) const {
    const engine::Camera* cam = world_->mainCamera();
    return cam ? cam->WorldToScreenPoint(worldPoint) : glm::vec2(0.0f);
}

glm::vec2 Harness::ScreenOfObject(const std::string& name) const {
    engine::GameObject* o = world_->Find(name);
    // A missing object yields a point far off the screen, so a tap aimed at it lands outside.
    return o ? ScreenOf(o->transform().position()) : glm::vec2(-1000.0f);
}

void Harness::Press(glm::vec2 screen, int finger) { input_->Press(finger, screen); }
void Harness::MoveTo(glm::vec2 screen, int finger) { input_->Move(finger, screen); }
void Harness::Release(int finger) { input_->Release(finger); }

void Harness::Back() {
    input_->PressBack();
    Frames(2);
}

void Harness::Tap(glm::vec2 screen, int finger) {
    Press(screen, finger);
    Frames(1);
    Release(finger);
    Frames(1);
}

void Harness::Hold(glm::vec2 screen, float seconds, int finger) {
    Press(screen, finger);
    Seconds(seconds);
    Release(finger);
    Frames(1);
}

void Harness::Drag(const std::vector<glm::vec2>& path, float seconds, bool release, int finger) {
    if (path.empty()) return;
    Press(path.front(), finger);
    Frames(1);
    // At least one step, so even a drag of zero seconds reaches its last point. A path of one
    // point has no legs and becomes a press and a lift.
    const int steps = std::max(1, static_cast<int>(seconds / frame_ + 0.5f));
    const int legs = static_cast<int>(path.size()) - 1;
    for (int s = 1; s <= steps && legs > 0; ++s) {
        // u counts legs travelled, so each leg takes equal time whatever its length. With three
        // points and 6 steps, step 3 gives u = 1, the middle point; step 6 gives u = 2, where leg
        // is held at 1 and f is 1, the last point. Without that limit path[leg + 1] would read
        // past the end.
        float u = static_cast<float>(s) / static_cast<float>(steps) * static_cast<float>(legs);
        int leg = std::min(legs - 1, static_cast<int>(u));
        float f = u - static_cast<float>(leg);
        MoveTo(glm::mix(path[leg], path[leg + 1], f), finger);
        Frames(1);
    }
    if (release) {
        Release(finger);
        Frames(1);
    }
}

void Harness::DragWorld(const std::vector<glm::vec3>& path, float seconds, bool release, int finger) {
    std::vector<glm::vec2> screen;
    for (const auto& p : path) screen.push_back(ScreenOf(p));
    Drag(screen, seconds, release, finger);
}

bool Harness::Screenshot(const std::string& pngPath) {
    // The renderer is made on the first screenshot, at the screen size of that moment, and reused
    // afterwards.
    if (!world_->renderer())
        world_->SetRenderer(std::make_unique<engine::Renderer>(
            *world_, std::make_unique<engine::HeadlessBackend>(world_->screenSize())));
    world_->renderer()->Render(*world_);
    return world_->renderer()->SaveScreenshot(pngPath);
}

}  // namespace harness
