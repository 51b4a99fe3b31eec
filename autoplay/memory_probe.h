#pragma once

namespace autoplay {

// The process's resident memory, from /proc/self/status; 0 where that cannot be read.
class MemoryProbe {
public:
    static double ResidentMB();
    static double PeakResidentMB();
    // Under AddressSanitizer freed memory is held back in quarantine, so resident memory
    // says little about leaks there.
    static bool Sanitized();
};

}  // namespace autoplay
