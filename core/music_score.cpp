/*
 * Builds four tunes as plain data: a tempo, a key, sound settings and a list of parts. Melodies
 * are written as scale degrees on a grid of beats, so a tune changes key through tonic alone, and
 * MajorNote turns a degree into a note number. Then, Answer and Verse assemble 32-beat melodies
 * from shorter phrases, and each part pairs such a melody with eight chords, one for each bar of
 * four beats. Bars and BeatFrames give the measures needed to work out how long a score lasts.
 */
#include "core/music_score.h"

#include <array>
#include <cmath>
#include <numeric>

namespace {

using Note = MusicScore::Note;
using Notes = std::vector<Note>;
using Part = MusicScore::Part;
using Wave = SoundSynth::Wave;

// `b` played `beats` after the start of `a`.
Notes Then(Notes a, const Notes& b, float beats) {
    // Only the start moves; length and degree stay. Since a is a copy, the caller's phrase is
    // untouched and can be used again, as Verse does.
    for (Note n : b) a.push_back({n.beat + beats, n.beats, n.degree});
    return a;
}

// The notes of `phrase` before `beat`, then `ending`: the same question, another answer.
Notes Answer(const Notes& phrase, float beat, const Notes& ending) {
    Notes out;
    // Looks at the start alone, so a note that begins before the cut keeps its full length even if
    // it rings past it.
    for (const Note& n : phrase)
        if (n.beat < beat) out.push_back(n);
    // The beats in ending count from the start of the phrase, not from the cut. Going last, they
    // keep the list in order of time as long as none starts before the cut.
    out.insert(out.end(), ending.begin(), ending.end());
    return out;
}

// A phrase, then its answer: the eight bars of a verse.
Notes Verse(const Notes& phrase, const Notes& ending) {
    // The first 12 beats come back at beat 16, and the ending takes the place of the last 4. An
    // ending note written at beat 12 therefore sounds at 12 + 16 = 28.
    return Then(phrase, Answer(phrase, 12.0f, ending), 16.0f);
}

}  // namespace

// Degree 0 is the tonic and 7 the tonic an octave up; negative degrees go below it.
int MusicScore::MajorNote(int tonic, int degree) {
    // Semitones of the seven major scale steps above the tonic.
    constexpr std::array<int, 7> kSteps = {0, 2, 4, 5, 7, 9, 11};
    // Rounds down for negative degrees too, where plain division would round towards zero: -1
    // gives -(7 / 7) = -1 and -7 gives -(13 / 7) = -1.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    // Taking the octave off leaves an index from 0 to 6. With tonic 67, degree -1 has octave -1
    // and index 6, so 67 - 12 + 11 = 66; degree 9 has octave 1 and index 2, so 67 + 12 + 4 = 83.
    return tonic + 12 * octave + kSteps[static_cast<std::size_t>(degree - 7 * octave)];
}

// Each chord counts as one bar, so the chord lists alone set the length and the melodies are not
// looked at. An empty form gives 0.
int MusicScore::Bars() const {
    return std::accumulate(form.begin(), form.end(), 0,
                           [](int bars, const Part& p) { return bars + static_cast<int>(p.chords.size()); });
}

std::size_t MusicScore::BeatFrames(int sampleRate) const {
    // Rounded to whole frames: at 44100 Hz, 120 bpm gives 22050, while 96 bpm gives 27562.5 and so
    // 27563. A tempo of zero or less counts as 1, which keeps the division valid.
    return static_cast<std::size_t>(std::lround(60.0 * sampleRate / std::max(1, bpm)));
}

// Bright and bouncy, in C: the tune a child hears first and longest.
MusicScore MusicScore::Menu() {
    // Fills exactly 16 beats, as Verse needs: it places the repeat at beat 16 whatever the
    // phrase's real length.
    const Notes a = {{0, 1, 2},  {1, 1, 4},     {2, 0.5f, 7},     {2.5f, 0.5f, 6},  {3, 1, 4},
                     {4, 1, 5},  {5, 0.5f, 4},  {5.5f, 0.5f, 2},  {6, 1, 0},        {7, 1, 2},
                     {8, 1, 3},  {9, 1, 5},     {10, 0.5f, 7},    {10.5f, 0.5f, 5}, {11, 1, 3},
                     {12, 1, 4}, {13, 0.5f, 6}, {13.5f, 0.5f, 8}, {14, 1.5f, 7},    {15.5f, 0.5f, 6}};
    // Replaces the run 4, 6, 8, 7, 6 of the fourth bar with 2, 4, 7, so the second half closes on
    // the upper tonic instead of leading on.
    const Notes verse = Verse(a, {{12, 1, 2}, {13, 1, 4}, {14, 2, 7}});
    // The halves differ in their last bar, 4 against 0, just where the melody's two endings
    // differ. Change the chord and the ending together.
    const std::vector<int> verseChords = {0, 5, 3, 4, 0, 5, 3, 0};
    // Written out in full, since its halves differ too much for Verse. The last note ends at 30 +
    // 2 = 32 beats, matching the eight chords of its part.
    const Notes b = {{0, 1.5f, 5},  {1.5f, 0.5f, 3},  {2, 1, 5},        {3, 1, 7},  {4, 1, 8},        {5, 0.5f, 6},
                     {5.5f, 0.5f, 4}, {6, 2, 6},      {8, 1.5f, 4},     {9.5f, 0.5f, 2}, {10, 1, 4},  {11, 1, 6},
                     {12, 1, 7},    {13, 1, 5},       {14, 2, 5},       {16, 1.5f, 5}, {17.5f, 0.5f, 3}, {18, 1, 5},
                     {19, 1, 7},    {20, 1, 8},       {21, 0.5f, 9},    {21.5f, 0.5f, 8}, {22, 2, 6}, {24, 1, 7},
                     {25, 1, 4},    {26, 1, 2},       {27, 1, 4},       {28, 1.5f, 4}, {30, 2, 1}};
    MusicScore s;
    s.bpm = 120;
    // The opening degrees 2, 4 and 7 become notes 76, 79 and 84.
    s.tonic = 72;
    s.leadEnvelope = {0.01f, 0.1f, 0.6f, 0.08f};
    s.leadGain = 0.5f;
    s.chordWave = Wave::Triangle;
    s.lowPassHz = 5000.0f;
    s.echoBeats = 0.75f;
    s.seed = 401;
    // The fields must be named in the order Part declares them, or this does not compile; a field
    // left out keeps Part's default. Each drums and fill pattern is eight characters long. The
    // four parts make 32 bars, or 128 beats, which last 64 seconds at 120 bpm.
    s.form = {
        {.chords = verseChords, .melody = verse, .lead = Wave::Triangle, .drums = "khshkhsh", .fill = "khshrrtt"},
        {.chords = verseChords,
         .melody = verse,
         .lead = Wave::Square,
         .leadGain = 0.55f,
         .harmony = true,
         .drums = "khshkhsb",
         .fill = "khsht.tt"},
        {.chords = {3, 4, 2, 5, 3, 4, 0, 4},
         .melody = b,
         .lead = Wave::Sine,
         .octave = 1,
         .leadGain = 0.9f,
         .pluck = true,
         .drums = "k.h.s.h.",
         .fill = "k.s.rrrr",
         .stabs = false},
        {.chords = verseChords,
         .melody = verse,
         .lead = Wave::Triangle,
         .harmony = true,
         .drums = "bhshbhsh",
         .fill = "bhsbrrtt",
         .eighthBass = true},
    };
    return s;
}

// Steady and busy, in F: building, dressing and filling up.
MusicScore MusicScore::Stage() {
    const Notes a = {{0, 0.5f, 0},  {0.5f, 0.5f, 2}, {1, 0.5f, 4},     {1.5f, 0.5f, 2}, {2, 1, 7},        {3, 1, 4},
                     {4, 0.5f, 4},  {4.5f, 0.5f, 6}, {5, 1, 8},        {6, 0.5f, 6},    {6.5f, 0.5f, 4},  {7, 1, 1},
                     {8, 0.5f, 5},  {8.5f, 0.5f, 7}, {9, 1, 9},        {10, 0.5f, 7},   {10.5f, 0.5f, 5}, {11, 1, 2},
                     {12, 1, 3},    {13, 0.5f, 5},   {13.5f, 0.5f, 3}, {14, 1, 1},      {15, 0.5f, 4},    {15.5f, 0.5f, 6}};
    // The ending comes down to degree 0 and holds it for two beats, so the verse closes on the
    // tonic itself, over the final chord 0.
    const Notes verse = Verse(a, {{12, 1, 2}, {13, 0.5f, 4}, {13.5f, 0.5f, 2}, {14, 2, 0}});
    // Bar 4 has chord 3 and bar 8 chord 0; the verse's second ending is written for the latter.
    const std::vector<int> verseChords = {0, 4, 5, 3, 0, 4, 5, 0};
    // The middle tune runs the full 32 beats and stops on degree 6 over chord 4, leaving the close
    // to the verse that follows.
    const Notes b = {{0, 1, 5},        {1, 0.5f, 7},  {1.5f, 0.5f, 5}, {2, 1, 3},        {3, 1, 5},       {4, 1.5f, 4},
                     {5.5f, 0.5f, 2},  {6, 2, 0},     {8, 0.5f, 4},    {8.5f, 0.5f, 6},  {9, 0.5f, 8},    {9.5f, 0.5f, 6},
                     {10, 1, 4},       {11, 1, 6},    {12, 2, 7},      {14, 1, 5},       {15, 1, 4},      {16, 1, 5},
                     {17, 0.5f, 7},    {17.5f, 0.5f, 8}, {18, 1, 10},  {19, 1, 7},       {20, 1, 9},      {21, 1, 7},
                     {22, 2, 4},       {24, 1, 5},    {25, 0.5f, 3},   {25.5f, 0.5f, 1}, {26, 1, 3},      {27, 1, 5},
                     {28, 1.5f, 4},    {29.5f, 0.5f, 6}, {30, 1, 8},   {31, 1, 6}};
    MusicScore s;
    s.bpm = 108;
    s.tonic = 65;
    s.leadEnvelope = {0.005f, 0.08f, 0.5f, 0.06f};
    s.leadGain = 0.3f;
    s.chordWave = Wave::Sine;
    s.lowPassHz = 4000.0f;
    s.echoBeats = 0.5f;
    s.seed = 411;
    // Three parts share the verse and differ in sound and drums; the third brings the other tune
    // and is the only one to leave stabs at its default. The 128 beats last about 71 seconds at
    // 108 bpm.
    s.form = {
        {.chords = verseChords, .melody = verse, .lead = Wave::Square, .drums = "k.hsk.hs", .fill = "k.hsrrtt", .stabs = false},
        {.chords = verseChords,
         .melody = verse,
         .lead = Wave::Triangle,
         .octave = 1,
         .leadGain = 1.3f,
         .harmony = true,
         .drums = "kkhsk.hs",
         .fill = "kkhst.tt",
         .stabs = false},
        {.chords = {3, 0, 4, 5, 3, 0, 1, 4},
         .melody = b,
         .lead = Wave::Saw,
         .leadGain = 0.8f,
         .drums = "k.hsk.hs",
         .fill = "k.s.rrrr"},
        {.chords = verseChords,
         .melody = verse,
         .lead = Wave::Square,
         .harmony = true,
         .drums = "khhskhhs",
         .fill = "khhsrrtt",
         .stabs = false,
         .eighthBass = true},
    };
    return s;
}

// Quick and bold, in D: the rescues.
MusicScore MusicScore::Mission() {
    // A full 32 beats without a repeated half, so it goes into the parts directly and not through
    // Verse.
    const Notes a = {{0, 0.5f, 4},     {0.5f, 0.5f, 4}, {1, 0.5f, 4},      {1.5f, 0.5f, 2}, {2, 1, 4},  {3, 1, 7},
                     {4, 0.5f, 5},     {4.5f, 0.5f, 5}, {5, 0.5f, 5},      {5.5f, 0.5f, 3}, {6, 1, 5},  {7, 1, 7},
                     {8, 0.5f, 6},     {8.5f, 0.5f, 4}, {9, 0.5f, 6},      {9.5f, 0.5f, 8}, {10, 1, 8}, {11, 0.5f, 6},
                     {11.5f, 0.5f, 4}, {12, 1.5f, 7},   {13.5f, 0.5f, 4},  {14, 1, 2},      {15, 1, 0}, {16, 0.5f, 5},
                     {16.5f, 0.5f, 7}, {17, 0.5f, 9},   {17.5f, 0.5f, 7},  {18, 1, 5},      {19, 1, 4}, {20, 0.5f, 3},
                     {20.5f, 0.5f, 5}, {21, 0.5f, 7},   {21.5f, 0.5f, 5},  {22, 1, 3},      {23, 1, 2}, {24, 0.5f, 1},
                     {24.5f, 0.5f, 2}, {25, 0.5f, 4},   {25.5f, 0.5f, 6},  {26, 1, 8},      {27, 1, 6}, {28, 0.5f, 4},
                     {28.5f, 0.5f, 6}, {29, 0.5f, 8},   {29.5f, 0.5f, 11}, {30, 1.5f, 8},   {31.5f, 0.5f, 6}};
    // Ends on chord 4 twice instead of returning to 0, so each part leads on into the next.
    const std::vector<int> verseChords = {0, 3, 4, 0, 5, 3, 4, 4};
    const Notes b = {{0, 0.5f, 7},     {0.5f, 0.5f, 7}, {1, 0.5f, 9},     {1.5f, 0.5f, 7}, {2, 1, 5},        {3, 1, 7},
                     {4, 0.5f, 5},     {4.5f, 0.5f, 5}, {5, 0.5f, 7},     {5.5f, 0.5f, 5}, {6, 1, 3},        {7, 1, 5},
                     {8, 0.5f, 4},     {8.5f, 0.5f, 2}, {9, 0.5f, 4},     {9.5f, 0.5f, 7}, {10, 1.5f, 9},    {11.5f, 0.5f, 7},
                     {12, 1, 8},       {13, 1, 6},      {14, 2, 4},       {16, 0.5f, 9},   {16.5f, 0.5f, 9}, {17, 0.5f, 11},
                     {17.5f, 0.5f, 9}, {18, 1, 7},      {19, 1, 9},       {20, 0.5f, 10},  {20.5f, 0.5f, 9}, {21, 0.5f, 7},
                     {21.5f, 0.5f, 5}, {22, 1, 7},      {23, 1, 3},       {24, 1, 4},      {25, 0.5f, 6},    {25.5f, 0.5f, 8},
                     {26, 1, 11},      {27, 1, 8},      {28, 2, 8},       {30, 0.5f, 6},   {30.5f, 0.5f, 4}, {31, 1, 1}};
    // echoBeats is not set for this score and keeps the default of MusicScore.
    MusicScore s;
    s.bpm = 140;
    s.tonic = 74;
    s.leadEnvelope = {0.005f, 0.06f, 0.55f, 0.05f};
    s.leadGain = 0.28f;
    s.chordWave = Wave::Square;
    s.lowPassHz = 3500.0f;
    s.seed = 421;
    // Five parts here, so 40 bars or 160 beats, about 69 seconds at 140 bpm.
    s.form = {
        {.chords = verseChords, .melody = a, .lead = Wave::Square, .drums = "bhskbhsh", .fill = "bhskrrtt", .eighthBass = true},
        {.chords = verseChords,
         .melody = a,
         .lead = Wave::Saw,
         .leadGain = 0.8f,
         .harmony = true,
         .drums = "bhskbhsb",
         .fill = "bhsbt.tt",
         .eighthBass = true},
        {.chords = {5, 3, 0, 4, 5, 3, 4, 4},
         .melody = b,
         .lead = Wave::Square,
         .drums = "bhsbbhsh",
         .fill = "bsbsrrrr",
         .eighthBass = true},
        // A breather: the tune on a bell over held chords, then a build back in.
        {.chords = verseChords,
         .melody = a,
         .lead = Wave::Sine,
         .octave = 1,
         .leadGain = 1.6f,
         .pluck = true,
         .drums = "k.h.k.h.",
         .fill = "k.k.rrrr",
         .stabs = false},
        {.chords = verseChords,
         .melody = a,
         .lead = Wave::Square,
         .harmony = true,
         .drums = "bhskbhsh",
         .fill = "bsbsrrtt",
         .eighthBass = true},
    };
    return s;
}

// Gentle and splashy, in G: the wash bay.
MusicScore MusicScore::Wash() {
    // The closing degree -1 lies just under the tonic and leads back into the phrase. Verse cuts
    // it from the second half along with the rest of the fourth bar, so it sounds once per verse,
    // at beat 15.5.
    const Notes a = {{0, 0.5f, 4},     {0.5f, 0.5f, 2}, {1, 0.5f, 0},     {1.5f, 0.5f, 2},  {2, 0.5f, 4},    {2.5f, 0.5f, 4},
                     {3, 1, 4},        {4, 0.5f, 3},    {4.5f, 0.5f, 5},  {5, 0.5f, 7},     {5.5f, 0.5f, 5}, {6, 1, 3},
                     {7, 1, 2},        {8, 0.5f, 4},    {8.5f, 0.5f, 2},  {9, 0.5f, 0},     {9.5f, 0.5f, 2}, {10, 0.5f, 4},
                     {10.5f, 0.5f, 7}, {11, 1, 4},      {12, 0.5f, 4},    {12.5f, 0.5f, 6}, {13, 0.5f, 8},   {13.5f, 0.5f, 6},
                     {14, 1, 4},       {15, 0.5f, 1},   {15.5f, 0.5f, -1}};
    // Steps down 2, 1, 0 to rest on the tonic for the last two beats.
    const Notes verse = Verse(a, {{12, 1, 2}, {13, 1, 1}, {14, 2, 0}});
    const std::vector<int> verseChords = {0, 3, 0, 4, 0, 3, 4, 0};
    const Notes b = {{0, 1, 5},        {1, 0.5f, 7},    {1.5f, 0.5f, 9},  {2, 2, 7},        {4, 1, 5},      {5, 0.5f, 3},
                     {5.5f, 0.5f, 5},  {6, 2, 7},       {8, 0.5f, 4},     {8.5f, 0.5f, 2},  {9, 0.5f, 4},   {9.5f, 0.5f, 7},
                     {10, 2, 9},       {12, 1, 8},      {13, 1, 6},       {14, 2, 4},       {16, 1, 9},     {17, 0.5f, 7},
                     {17.5f, 0.5f, 5}, {18, 2, 7},      {20, 1, 5},       {21, 1, 7},       {22, 2, 10},    {24, 1, 8},
                     {25, 0.5f, 5},    {25.5f, 0.5f, 3}, {26, 2, 1},      {28, 1, 4},       {29, 1, 6},     {30, 1, 8},
                     {31, 1, 6}};
    // lowPassHz is not set here, so the default of MusicScore applies.
    MusicScore s;
    s.bpm = 96;
    s.tonic = 67;
    s.leadEnvelope = {0.003f, 0.3f, 0.0f, 0.05f};
    s.leadGain = 0.6f;
    s.chordWave = Wave::Sine;
    s.echoBeats = 0.5f;
    s.seed = 431;
    // Every part turns stabs off. The 128 beats last 80 seconds at 96 bpm.
    s.form = {
        {.chords = verseChords, .melody = verse, .lead = Wave::Sine, .drums = "k.h.k.hh", .fill = "k.h.t.tt", .stabs = false},
        {.chords = verseChords,
         .melody = verse,
         .lead = Wave::Triangle,
         .leadGain = 0.8f,
         .pluck = true,
         .harmony = true,
         .drums = "k.hsk.hh",
         .fill = "k.hsrrtt",
         .stabs = false},
        {.chords = {5, 3, 0, 4, 5, 3, 1, 4},
         .melody = b,
         .lead = Wave::Sine,
         .octave = 1,
         .leadGain = 0.8f,
         .drums = "k.h.k.h.",
         .fill = "k.h.rrrr",
         .stabs = false},
        {.chords = verseChords,
         .melody = verse,
         .lead = Wave::Sine,
         .harmony = true,
         .drums = "k.hsk.hs",
         .fill = "k.hst.tt",
         .stabs = false},
    };
    return s;
}
