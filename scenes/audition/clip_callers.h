#pragma once

#include <string>
#include <vector>

namespace scenes {

// Who plays a clip in the game and at what volume, so the audition plays it as the child
// hears it. One row per clip of the sound bank; where several callers share a clip, the
// row names the one heard most and counts the others.
struct ClipCaller {
    const char* clip;
    const char* caller;  // the component that plays it
    int others;  // further components that play it too
    float volume;  // the caller's volume
};

const std::vector<ClipCaller>& ClipCallers();
// The row for a clip, or null.
const ClipCaller* CallerOf(const std::string& clip);

}  // namespace scenes
