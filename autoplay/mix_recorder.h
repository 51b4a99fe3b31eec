#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class DiskAudioTap;
class SdlMixerBackend;
class World;
}  // namespace engine

namespace autoplay {

// Records a run through the real mixer (SDL's disk driver, read in step with the game, so
// the run may go faster than real time) into a WAV file, and reports what a child heard:
// samples at full scale, the loops' joins against their own steps, and the loudness of
// every clip as it sounded (its caller's volume and the ducking included), by group and
// by scene.
class MixRecorder {
public:
    // Opens the device on the disk driver; null, with error filled in, when it cannot.
    static std::unique_ptr<MixRecorder> Open(engine::World& world, const std::string& wavPath, std::string& error);
    ~MixRecorder();
    MixRecorder(const MixRecorder&) = delete;
    MixRecorder& operator=(const MixRecorder&) = delete;

    // After every frame: hears what the frame played. False once the mixer has gone quiet
    // (the device stopped writing).
    bool Heard(double frameSeconds);
    void SceneEntered(const std::string& scene);
    // Lets every sound end, closes the file and writes the report.
    void Finish(std::ostream& out);

    // Loudness of a recording's first channel, for a mono clip played on both.
    static double Lufs(const std::vector<std::int16_t>& interleaved, int channels, int rate);

private:
    MixRecorder(engine::World& world, std::unique_ptr<engine::DiskAudioTap> tap, engine::SdlMixerBackend& mixer,
                std::ofstream file, std::string path);
    void TakeVoices();
    void CloseScene();
    void WriteHeader(std::uint32_t dataBytes);

    struct ClipFigures {
        int plays = 0;
        double loudest = -200.0;  // LUFS as heard
        double quietest = 200.0;
        // Its longest play, the one most nearly heard whole: a one-shot cut short by its own
        // restart keeps its loud start and loses its quiet tail, and reads louder than it is.
        std::size_t longest = 0;
        double whole = -200.0;  // LUFS as heard
        double own = -200.0;  // the same with the caller's volume taken out
        std::map<float, int> volumes;
        bool loop = false;
        int joins = 0;
        int largestStep = 0;
        int largestJoinStep = 0;
    };
    struct SceneFigures {
        int visits = 0;
        double seconds = 0.0;
        double loudest = -200.0;
        double quietest = 200.0;
        int peak = 0;
    };

    engine::World* world_;
    std::unique_ptr<engine::DiskAudioTap> tap_;
    engine::SdlMixerBackend* mixer_;
    std::ofstream file_;
    std::string path_;
    int rate_;
    int channels_;
    double seconds_ = 0.0;
    std::uint64_t frames_ = 0;
    std::uint64_t fullScale_ = 0;
    int peak_ = 0;
    std::vector<std::int16_t> chunk_;
    // Given back after every scene, so a long scene does not keep its memory for the rest of the run.
    std::string scene_;
    std::vector<std::int16_t> sceneSamples_;
    int scenePeak_ = 0;
    std::map<std::string, SceneFigures> scenes_;
    std::map<std::string, ClipFigures> clips_;
    bool quiet_ = false;
};

}  // namespace autoplay
