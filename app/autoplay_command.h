#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `rescue-crew autoplay ...`: the arguments after the word "autoplay". Returns the exit
// status.
int RunAutoplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
