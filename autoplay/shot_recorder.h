#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>

namespace engine {
class World;
}

namespace autoplay {

// --shots: a PNG of every scene at its start, half-way and at its end, named by the
// scene's place in the run ("003-Truck1Assembling-start.png"). The half-way picture is
// chosen from one taken each second. Only the frames that may be kept are drawn: drawing
// every frame made a recorded run a hundred times slower than a plain one.
class ShotRecorder {
public:
    // The end picture is the last frame drawn before the scene changed: at most this old.
    static constexpr int kEndEveryFrames = 6;

    ShotRecorder(std::filesystem::path dir, engine::World& world, std::ostream& err);

    // False (and said on err) when the folder cannot be made.
    bool Open();
    void SceneEntered(const std::string& scene);
    // Before each step of frameSeconds: whether the step should be drawn.
    bool WantsNextFrame(double frameSeconds);
    // After every step; acts only when the step was drawn.
    void FrameDrawn();
    // The frame on screen is the last one of the scene being left (the world draws before
    // it loads the next scene), or the last of the run.
    void SceneLeft();
    int written() const { return written_; }

private:
    std::filesystem::path Name(const std::string& moment) const;
    void Save(const std::filesystem::path& path);
    void DropCandidatesBefore(double sinceStart);

    std::filesystem::path dir_;
    engine::World& world_;
    std::ostream& err_;
    int order_ = 0;
    std::string scene_;
    double startedAt_ = 0.0;
    bool startPending_ = false;
    int nextSample_ = 1;
    // Seconds into the scene to a picture taken then.
    std::map<int, std::filesystem::path> candidates_;
    int written_ = 0;
    long long steps_ = 0;
    int lastDrawn_ = 0;
};

}  // namespace autoplay
