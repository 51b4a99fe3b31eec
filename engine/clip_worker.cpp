#include "engine/clip_worker.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

ClipWorker::~ClipWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ClipWorker::Prepare(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->ready()) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The browser build has no threads (starting one aborts the page): the clip is made here.
    Make(*clip);
#else
    {
        std::lock_guard lock(mutex_);
        if (std::find(queue_.begin(), queue_.end(), clip) != queue_.end()) return;
        queue_.push_back(std::move(clip));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
#endif
}

std::vector<ClipWorker::Failure> ClipWorker::TakeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void ClipWorker::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void ClipWorker::Run() {
    for (;;) {
        std::shared_ptr<const AudioClip> clip;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            clip = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
        }
        Make(*clip);
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

void ClipWorker::Make(const AudioClip& clip) {
    // The clip makes itself once whichever thread asks first; another reader meanwhile waits
    // for the same samples instead of making them twice.
    try {
        (void)clip.samples();
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex_);
        failures_.push_back({clip.name(), e.what()});
    } catch (...) {
        std::lock_guard lock(mutex_);
        failures_.push_back({clip.name(), "unknown error"});
    }
}

}  // namespace engine
