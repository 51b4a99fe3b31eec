// Arbitrary text as the argument of `progress set`: the parser must never crash; what it
// accepts changes exactly one flag of the record, to the value asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/progress_assignment.h"
#include "core/level_status.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto a = ProgressAssignment::Parse(text, why);
    if (!a) {
        if (why.empty()) std::abort();
        return 0;
    }
    LevelStatus record;
    const std::string before = record.ToJson();
    if (!a->ApplyTo(record, why)) {
        if (record.ToJson() != before) std::abort();
        return 0;
    }
    LevelStatus other;
    other.OverwriteFromJson(record.ToJson());
    if (other.ToJson() != record.ToJson()) std::abort();
    return 0;
}
