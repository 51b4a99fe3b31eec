#include "core/voice_recordings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "core/audio_manager.h"
#include "core/loudness.h"
#include "core/sound_bank.h"
#include "scenes/services_piece.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

const SoundBank& RecordedBank() {
    static const SoundBank bank;
    return bank;
}

// The bank with no recordings at all: every voice is its synthesised stand-in.
const SoundBank& StandIns() {
    static const SoundBank bank(fs::path("/nonexistent/voices"));
    return bank;
}

// The clip as a child hears it, step by step (10 ms): '.' silence (35 dB under the loudest
// step), 's' a hiss (most of the energy above 4 kHz: a sibilant or a stop's burst), 'h'
// quiet noise with a fair share above 4 kHz (aspiration, a breathy "h"), 'v' a loud vowel,
// 'q' anything else quiet (a nasal's murmur, a stop's closure).
std::string Phones(const engine::AudioClip& clip) {
    constexpr std::size_t kWindow = 512;
    constexpr double kPi = 3.14159265358979;
    std::vector<double> hann(kWindow), cosine(kWindow), sine(kWindow);
    for (std::size_t i = 0; i < kWindow; ++i) {
        const double turn = 2.0 * kPi * static_cast<double>(i) / kWindow;
        hann[i] = 0.5 - 0.5 * std::cos(turn);
        cosine[i] = std::cos(turn);
        sine[i] = std::sin(turn);
    }
    const int rate = clip.sampleRate();
    const auto hop = static_cast<std::size_t>(rate / 100);
    const auto& s = clip.samples();
    const auto firstHigh = static_cast<std::size_t>(4000.0 * kWindow / rate);
    struct Step {
        double db;
        double high;
    };
    std::vector<Step> steps;
    for (std::size_t at = 0; at + kWindow <= s.size(); at += hop) {
        double total = 0.0;
        double high = 0.0;
        for (std::size_t k = 1; k < kWindow / 2; ++k) {
            double re = 0.0;
            double im = 0.0;
            for (std::size_t i = 0; i < kWindow; ++i) {
                const double x = hann[i] * s[at + i];
                re += x * cosine[(k * i) % kWindow];
                im += x * sine[(k * i) % kWindow];
            }
            total += re * re + im * im;
            if (k >= firstHigh) high += re * re + im * im;
        }
        steps.push_back({10.0 * std::log10(total + 1e-9), total > 0.0 ? high / total : 0.0});
    }
    double loudest = -1e9;
    for (const Step& step : steps) loudest = std::max(loudest, step.db);
    std::string out;
    for (const Step& step : steps) {
        const double db = step.db - loudest;
        out += db < -35.0 ? '.' : step.high >= 0.3 ? 's' : db >= -15.0 ? 'v' : step.high >= 0.1 ? 'h' : 'q';
    }
    return out;
}

int Peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

int Steepest(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int step = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i)
        step = std::max(step, std::abs(static_cast<int>(s[i]) - static_cast<int>(s[i - 1])));
    return step;
}

std::vector<float> FloatSamples(const engine::AudioClip& clip) {
    std::vector<float> out;
    for (auto v : clip.samples()) out.push_back(static_cast<float>(v) / 32767.0f);
    return out;
}

TEST(VoiceRecordings, TheGameReadsEveryRecordingAndTheyAreNotTheStandIns) {
    EXPECT_TRUE(RecordedBank().problems().empty()) << RecordedBank().problems().front();
    for (const auto& name : VoiceRecordings::Names()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SoundBank::GroupOf(name), SoundBank::Group::Voice);
        ASSERT_NE(RecordedBank().Get(name), nullptr);
        EXPECT_NE(RecordedBank().Get(name)->samples(), StandIns().Get(name)->samples());
    }
    // The jingles that cheer a finished task say their word too.
    for (const char* jingle : {"WorkingCompleteSound", "WashItemWorkingComplete"})
        EXPECT_NE(RecordedBank().Get(jingle)->samples(), StandIns().Get(jingle)->samples()) << jingle;
}

// Each word by the sounds that make it: the stops' closures and releases, the hisses, the
// murmur of an "n" and the breath of an "h". A word that lost its consonant (trimmed away,
// faded out, a stand-in), or a file holding another word, fails its line.
TEST(VoiceRecordings, EachWordShowsItsStopsAndFricatives) {
    struct Word {
        const char* name;
        const char* says;
        const char* phones;
    };
    const Word words[] = {
        {"Nice", "n murmur, vowel, a long s at the end", R"(^\.*q{4,}[qhv]*v{15,}[vq]*s{8,}\.*$)"},
        {"cool", "the aspirated k before the vowel", R"(^\.*[hs]{3,}[qh]*v{20,}[vq]*\.*$)"},
        {"Good", "the vowel, the d's closure, its burst", R"(^[.qh]*v{15,}[vq]*q{2,}h*s+[hs]*\.*$)"},
        {"Yeah", "one voiced glide from the start, no stop, no hiss", R"(^v{30,}[qh]*\.*$)"},
        {"LetsGo", "le, the t's silence, the s, the g's closure, go",
         R"(^v{10,}\.{3,}[hs]*s{6,}[hs]*[.q]{3,}v{20,}[vq]*\.*$)"},
        {"KidMaonSound", "the h's breath, the vowel, the p's silence, its release",
         R"(^\.*[hs]{3,}[hqv]{0,6}v{20,}[vq]*\.{2,}[qhs]{3,}\.*$)"},
        {"KidMaonSound1", "uh, a pause, oh", R"(^v{10,}\.{5,}v{20,}[vq]*\.*$)"},
        {"KidMaonSound2", "the h's breath, then hey", R"(^\.*[hs]{3,}[hqv]{0,6}v{30,}[vq]*\.*$)"},
    };
    ASSERT_EQ(std::size(words), VoiceRecordings::Names().size());
    for (const Word& w : words) {
        const std::string phones = Phones(*RecordedBank().Get(w.name));
        EXPECT_TRUE(std::regex_search(phones, std::regex(w.phones))) << w.name << " (" << w.says << "): " << phones;
    }
}

// What an ear would check first: a word's length, no clipping, no click at either end, and
// the voices' loudness.
TEST(VoiceRecordings, WordsAreShortUnclippedClickFreeAndLevelled) {
    const int ceiling = static_cast<int>(std::pow(10.0, -1.0 / 20.0) * 32767);
    for (const auto& name : VoiceRecordings::Names()) {
        SCOPED_TRACE(name);
        const auto clip = RecordedBank().Get(name);
        EXPECT_GE(clip->length(), 0.3f);
        EXPECT_LE(clip->length(), 1.5f);
        const auto& s = clip->samples();
        EXPECT_LE(Peak(s, 0, s.size()), ceiling);
        // It starts and ends in silence, and its first and last 2 ms move gently: a click is
        // a step far steeper than the word's own.
        EXPECT_LE(std::abs(s.front()), 330);
        EXPECT_LE(std::abs(s.back()), 330);
        const auto edge = static_cast<std::size_t>(clip->sampleRate() / 500);
        const int steepest = Steepest(s, 1, s.size());
        EXPECT_LE(Steepest(s, 1, edge), steepest / 4) << "click at the start";
        EXPECT_LE(Steepest(s, s.size() - edge, s.size()), steepest / 4) << "click at the end";
        EXPECT_NEAR(Loudness::Lufs(FloatSamples(*clip), clip->sampleRate()), SoundBank::kVoiceLufs, 0.5);
    }
    // The words the jingles mix in, as recorded.
    VoiceRecordings recordings(VoiceRecordings::GameFolder());
    for (const auto& word : VoiceRecordings::MixedWords()) {
        SCOPED_TRACE(word);
        const std::vector<float> s = recordings.Load(word, SoundBank::kSampleRate);
        EXPECT_GE(s.size(), static_cast<std::size_t>(0.3 * SoundBank::kSampleRate));
        EXPECT_LE(s.size(), static_cast<std::size_t>(1.5 * SoundBank::kSampleRate));
        ASSERT_FALSE(s.empty());
        EXPECT_LE(std::fabs(s.front()), 0.01f);
        EXPECT_LE(std::fabs(s.back()), 0.01f);
    }
    EXPECT_TRUE(recordings.problems().empty());
}

// A scratch folder of voice files, removed again at the end of the test.
class VoiceFolder {
public:
    VoiceFolder() {
        std::string pattern = (fs::temp_directory_path() / "rc-voices-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~VoiceFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    VoiceFolder(const VoiceFolder&) = delete;
    VoiceFolder& operator=(const VoiceFolder&) = delete;

    const fs::path& path() const { return path_; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / (name + ".wav"), std::ios::binary) << bytes;
    }
    void CopyGameFile(const std::string& name) const {
        fs::copy_file(VoiceRecordings::GameFolder() / (name + ".wav"), path_ / (name + ".wav"));
    }

private:
    fs::path path_;
};

std::string Le(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// A plain PCM WAV file around `data`.
std::string Wav(int bits, int channels, int rate, const std::string& data) {
    const auto block = static_cast<std::uint32_t>(channels * bits / 8);
    return "RIFF" + Le(static_cast<std::uint32_t>(36 + data.size()), 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) +
           Le(static_cast<std::uint32_t>(channels), 2) + Le(static_cast<std::uint32_t>(rate), 4) +
           Le(static_cast<std::uint32_t>(rate) * block, 4) + Le(block, 2) + Le(static_cast<std::uint32_t>(bits), 2) +
           "data" + Le(static_cast<std::uint32_t>(data.size()), 4) + data;
}

std::string Tone(int frames, int channels) {
    std::string data;
    for (int i = 0; i < frames * channels; ++i)
        data += Le(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * std::sin(0.05 * i))), 2);
    return data;
}

TEST(VoiceRecordings, AMissingOrDamagedFileIsNamedOnceAndItsStandInPlays) {
    const VoiceFolder folder;
    ASSERT_FALSE(folder.path().empty());
    folder.CopyGameFile("Nice");
    for (const auto& word : VoiceRecordings::MixedWords()) folder.CopyGameFile(word);
    folder.Write("Good", Wav(16, 2, 22050, Tone(11025, 2)));  // stereo at any rate is fine
    struct Bad {
        const char* name;
        std::string bytes;  // empty: no file at all
    };
    std::string truncated = Wav(16, 1, 22050, Tone(8000, 1)).substr(0, 30);
    const Bad bad[] = {
        {"cool", "this is not a sound"},
        {"Yeah", truncated},
        {"LetsGo", Wav(8, 1, 22050, std::string(4000, '\x80'))},
        {"KidMaonSound", Wav(16, 1, 22050, std::string(8000, '\0'))},  // silent
        {"KidMaonSound1", Wav(16, 1, 8000, Tone(8000 * 4, 1))},  // four seconds
        {"KidMaonSound2", ""},
    };
    for (const Bad& b : bad)
        if (!b.bytes.empty()) folder.Write(b.name, b.bytes);

    const SoundBank bank(folder.path());
    ASSERT_EQ(bank.problems().size(), std::size(bad));
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        const std::string quoted = std::string("Voice \"") + b.name + "\"";
        const auto line = std::find_if(bank.problems().begin(), bank.problems().end(),
                                       [&](const std::string& p) { return p.find(quoted) != std::string::npos; });
        ASSERT_NE(line, bank.problems().end());
        EXPECT_NE(line->find((folder.path() / (std::string(b.name) + ".wav")).string()), std::string::npos) << *line;
        EXPECT_EQ(bank.Get(b.name)->samples(), StandIns().Get(b.name)->samples());
    }
    EXPECT_EQ(bank.Get("Nice")->samples(), RecordedBank().Get("Nice")->samples());
    EXPECT_EQ(bank.Get("Good")->sampleRate(), SoundBank::kSampleRate);
    EXPECT_NEAR(bank.Get("Good")->length(), 0.5f, 0.01f);

    // What a damaged install may hold in a file's place is refused before it is parsed.
    const VoiceFolder odd;
    fs::create_directory(odd.path() / "cool.wav");
    odd.Write("Yeah", Wav(16, 1, 48000, std::string(VoiceRecordings::kMaxBytes + 2, '\0')));
    const SoundBank oddBank(odd.path());
    EXPECT_EQ(oddBank.problems().size(), VoiceRecordings::Names().size() + VoiceRecordings::MixedWords().size());
    for (const char* name : {"cool", "Yeah"})
        EXPECT_EQ(oddBank.Get(name)->samples(), StandIns().Get(name)->samples()) << name;

    // No folder at all is one line, not one for each voice.
    ASSERT_EQ(StandIns().problems().size(), 1u);
    EXPECT_NE(StandIns().problems().front().find("/nonexistent/voices"), std::string::npos);
}

// The game says it once when it starts, not again at every scene, and plays on.
TEST(VoiceRecordings, TheGameLogsAProblemOnceAndPlaysTheStandIn) {
    AudioManager::ResetForTests();
    harness::Harness h;
    for (const char* scene : {"First", "Second"})
        h.world().scenes().Register(scene, [](engine::World& w) { scenes::BuildPersistentServices(w, StandIns()); });
    ASSERT_TRUE(h.Load("First"));
    h.Frames(1);
    AudioManager::instance->PlaySingleSFX(AudioManager::instance->Nice, 1.0f);
    h.world().LoadScene("Second");
    h.Frames(2);
    AudioManager::instance->PlaySingleSFX(AudioManager::instance->Nice, 1.0f);
    h.Frames(2);
    const auto channels = AudioManager::instance->Channels();
    EXPECT_TRUE(std::any_of(channels.begin(), channels.end(), [](engine::AudioSource* c) {
        return c->clip() == StandIns().Get("Nice") && c->isPlaying();
    }));
    EXPECT_EQ(h.world().log().Count("every spoken clip plays its synthesised stand-in"), 1);
}

}  // namespace
