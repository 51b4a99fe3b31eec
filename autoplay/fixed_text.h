#pragma once

#include <iomanip>
#include <sstream>
#include <string>

namespace autoplay {

// A number with a fixed count of decimals, for the run's reports.
inline std::string Fixed(double v, int digits = 1) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << v;
    return s.str();
}

}  // namespace autoplay
