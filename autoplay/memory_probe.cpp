/*
 * Finds a named line in /proc/self/status and converts its kB figure to MB, and tells from
 * compiler macros whether AddressSanitizer is built in.
 */
#include "autoplay/memory_probe.h"

#include <fstream>
#include <sstream>
#include <string>

namespace autoplay {

namespace {

double StatusFieldMB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // The colon belongs to the match, so a longer field name with the same beginning is not
        // taken.
        if (line.rfind(field + ":", 0) != 0) continue;
        std::istringstream s(line.substr(field.size() + 1));
        double kb = 0;
        s >> kb;
        // 2048 kB gives 2.0.
        return kb / 1024.0;
    }
    return 0.0;
}

}  // namespace

double MemoryProbe::ResidentMB() { return StatusFieldMB("VmRSS"); }
double MemoryProbe::PeakResidentMB() { return StatusFieldMB("VmHWM"); }

bool MemoryProbe::Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

}  // namespace autoplay
