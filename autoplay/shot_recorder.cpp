/*
 * Writes the start, middle and end pictures of a scene while the run goes on. SceneEntered resets
 * the state for the scene, WantsNextFrame and FrameDrawn then bracket each step, and SceneLeft
 * writes the end picture and settles the middle one. The length is unknown until the scene ends,
 * so candidates go to disk second by second and those already too early are deleted on the way. An
 * empty scene_ means that nothing is being recorded.
 */
#include "autoplay/shot_recorder.h"

#include <cstdio>
#include <ostream>
#include <system_error>

#include "engine/renderer.h"
#include "engine/world.h"

namespace autoplay {

ShotRecorder::ShotRecorder(std::filesystem::path dir, engine::World& world, std::ostream& err)
    : dir_(std::move(dir)), world_(world), err_(err) {}

bool ShotRecorder::Open() {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec || !std::filesystem::is_directory(dir_)) {
        err_ << "autoplay: cannot make the shots folder " << dir_ << (ec ? ": " + ec.message() : "") << '\n';
        return false;
    }
    return true;
}

std::filesystem::path ShotRecorder::Name(const std::string& moment) const {
    char order[16];
    std::snprintf(order, sizeof order, "%03d", order_);
    return dir_ / (std::string(order) + "-" + scene_ + "-" + moment + ".png");
}

void ShotRecorder::Save(const std::filesystem::path& path) {
    engine::Renderer* r = world_.renderer();
    if (!r || r->framesDrawn() == 0) return;
    if (r->SaveScreenshot(path.string(), engine::Renderer::ShotOf::LastDrawn))
        ++written_;
    else
        err_ << "autoplay: could not write " << path << '\n';
}

void ShotRecorder::SceneEntered(const std::string& scene) {
    ++order_;
    scene_ = scene;
    startedAt_ = world_.time().time;
    startPending_ = true;
    nextSample_ = 1;
    candidates_.clear();
}

void ShotRecorder::DropCandidatesBefore(double sinceStart) {
    std::error_code ec;
    // The middle can only move later as the scene goes on. With 10 seconds gone half is 5: second
    // 3 goes (3 + 1 < 5), second 4 stays as a possible nearest.
    while (!candidates_.empty() && candidates_.begin()->first + 1 < sinceStart) {
        std::filesystem::remove(candidates_.begin()->second, ec);
        candidates_.erase(candidates_.begin());
    }
}

bool ShotRecorder::WantsNextFrame(double frameSeconds) {
    ++steps_;
    if (scene_.empty()) return false;
    if (startPending_) return true;
    // Looks ahead to the time after the step, which FrameDrawn will compare: at 2.99 s into the
    // scene a step of 1/60 s reaches 3.007, so sample 3 gets its frame.
    if (world_.time().time + frameSeconds - startedAt_ >= nextSample_) return true;
    return steps_ % kEndEveryFrames == 0;
}

void ShotRecorder::FrameDrawn() {
    engine::Renderer* drawn = world_.renderer();
    // An unchanged frame count means the step was not drawn; going on would save the previous
    // picture again as a new sample.
    if (scene_.empty() || !drawn || drawn->framesDrawn() == lastDrawn_) return;
    lastDrawn_ = drawn->framesDrawn();
    if (startPending_) {
        startPending_ = false;
        Save(Name("start"));
        return;
    }
    const double since = world_.time().time - startedAt_;
    if (since < nextSample_) return;
    const auto path = Name("half-" + std::to_string(nextSample_));
    engine::Renderer* r = world_.renderer();
    if (r && r->SaveScreenshot(path.string(), engine::Renderer::ShotOf::LastDrawn)) candidates_[nextSample_] = path;
    // Advances even when saving failed, so that second simply has no candidate.
    ++nextSample_;
    // Only pictures near half the time so far can still turn out to be the middle one.
    DropCandidatesBefore(since / 2);
}

void ShotRecorder::SceneLeft() {
    if (scene_.empty()) return;
    const double length = world_.time().time - startedAt_;
    Save(Name("end"));
    std::error_code ec;
    const std::filesystem::path* middle = nullptr;
    double best = 1e300;
    for (const auto& [second, path] : candidates_) {
        // A tie keeps the earlier second: for a length of 5, seconds 2 and 3 are both 0.5 off and
        // 2 wins.
        const double off = std::abs(second - length / 2);
        if (off < best) {
            best = off;
            middle = &path;
        }
    }
    if (middle) {
        // Name still needs scene_, so this comes before the clear below.
        std::filesystem::rename(*middle, Name("middle"), ec);
        if (!ec) ++written_;
    }
    // The renamed picture's old path no longer exists, and removing a missing file is no error.
    for (const auto& [second, path] : candidates_) std::filesystem::remove(path, ec);
    candidates_.clear();
    scene_.clear();
}

}  // namespace autoplay
