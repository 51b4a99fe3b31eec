// Feeds arbitrary bytes to the progress loader: it must reject or accept them without
// crashing, and whatever it accepts must survive a save and a reload unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "core/level_status.h"
#include "core/nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LevelStatus record;
    try {
        record.OverwriteFromJson(nrbf::DecodeString(bytes));
    } catch (const std::exception&) {
        return 0;
    }
    const std::string saved = nrbf::EncodeString(record.ToJson());
    LevelStatus again;
    again.OverwriteFromJson(nrbf::DecodeString(saved));
    if (again.ToJson() != record.ToJson()) std::abort();
    return 0;
}
