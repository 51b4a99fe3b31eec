#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// `rescue-crew progress ...`: look at or change the stored progress. `args` are the words
// after "progress":
//   show                         print the stored record as JSON
//   reset                        remove the progress file
//   set NAME[INDEX]=true|false   change one field, e.g. Status[3]=true, FuelingStatus=false
// Returns 0 on success, 1 when a file cannot be read or written, 2 for bad usage (the
// file is then left as it was).
int RunProgressCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                       std::ostream& err);
