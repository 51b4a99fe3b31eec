/*
 * Turns a recorded word on disk into float samples for the caller. The constructor checks the
 * folder once and remembers the result; Load then reads one WAV file under the size cap, rejects a
 * clip that is too long or silent, and converts the rest to the requested rate. A refused file
 * leaves a line in problems_ and yields an empty vector. A missing folder is reported by the
 * constructor alone, and later loads return empty at once.
 */
#include "core/voice_recordings.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "engine/audio_clip.h"
#include "engine/game_data.h"
#include "engine/pcm_converter.h"
#include "engine/wav_file.h"

namespace {

// Why a good-looking file still cannot be a word; empty when it can.
std::string Implausible(const engine::AudioClip& clip) {
    if (clip.length() > VoiceRecordings::kLongestSeconds) {
        std::ostringstream s;
        s << "lasts " << clip.length() << " s, too long for a word";
        return s.str();
    }
    const auto& samples = clip.samples();
    // all_of is true for an empty range, so a clip with no samples counts as silent too.
    if (std::all_of(samples.begin(), samples.end(), [](std::int16_t v) { return v == 0; })) return "is silent";
    return {};
}

}  // namespace

const std::vector<std::string>& VoiceRecordings::Names() {
    static const std::vector<std::string> names = {"Nice",   "cool",         "Good",          "Yeah",
                                                   "LetsGo", "KidMaonSound", "KidMaonSound1", "KidMaonSound2"};
    return names;
}

const std::vector<std::string>& VoiceRecordings::MixedWords() {
    static const std::vector<std::string> words = {"Yay", "Wow"};
    return words;
}

bool VoiceRecordings::IsVoice(const std::string& name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::filesystem::path VoiceRecordings::GameFolder() {
    const auto root = engine::GameData::FindForThisProgram().root;
    // An empty root stays empty: joining kFolder to it would give a relative path, looked up in
    // whatever the working directory is.
    return root.empty() ? root : root / kFolder;
}

VoiceRecordings::VoiceRecordings(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    // With the error_code overload a folder that cannot be examined counts as missing instead of
    // throwing.
    if (folder_.empty() || !std::filesystem::is_directory(folder_, ec)) {
        folderMissing_ = true;
        problems_.push_back("Voices: no folder " +
                            (folder_.empty() ? std::string("(no data folder)") : folder_.string()) +
                            "; every spoken clip plays its synthesised stand-in");
    }
}

std::vector<float> VoiceRecordings::Load(const std::string& name, int sampleRate) {
    if (folderMissing_) return {};
    const auto path = folder_ / (name + ".wav");
    std::string why;
    auto clip = engine::WavFile::Read(path, name, kMaxBytes, why);
    // An empty result leaves why empty, which is what lets the clip through below.
    if (clip) why = Implausible(*clip);
    if (!why.empty()) {
        problems_.push_back("Voice \"" + name + "\" (" + path.string() + "): " + why +
                            "; playing its synthesised stand-in");
        return {};
    }
    const auto pcm = engine::PcmConverter::ToDevice(*clip, sampleRate, 1);
    std::vector<float> out(pcm.size());
    std::transform(pcm.begin(), pcm.end(), out.begin(),
                   [](std::int16_t v) { return static_cast<float>(v) / 32767.0f; });
    return out;
}
