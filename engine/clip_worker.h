#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio_clip.h"

namespace engine {

// Makes deferred clips on a thread of its own, one after another, so a long clip (the
// music) is never made on the frame that first plays it. The thread starts with the first
// clip asked for; the destructor lets the clip in hand finish and drops the rest. The
// browser build has no threads and makes each clip when it is asked for.
class ClipWorker {
public:
    ClipWorker() = default;
    ~ClipWorker();
    ClipWorker(const ClipWorker&) = delete;
    ClipWorker& operator=(const ClipWorker&) = delete;

    // Queues the clip unless it is ready or already queued.
    void Prepare(std::shared_ptr<const AudioClip> clip);
    // Clips whose making threw since the last call: their names and why.
    struct Failure {
        std::string clip;
        std::string why;
    };
    std::vector<Failure> TakeFailures();
    // Blocks until every queued clip is made (or failed). For tests and tools that must
    // hear the same thing on every run; the game never waits.
    void WaitUntilIdle();

private:
    void Run();
    void Make(const AudioClip& clip);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool busy_ = false;
    std::deque<std::shared_ptr<const AudioClip>> queue_;
    std::vector<Failure> failures_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
