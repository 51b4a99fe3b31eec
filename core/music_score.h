#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/sound_synth.h"

// A piece of the game's music written out as data: a tempo, a key and a form of parts,
// each a phrase of melody over one chord a bar, played by its own lead with its own drums.
// The parts differ (a second verse in another instrument, a B part on other chords, drum
// fills into the next part), so a loop runs over a minute before it comes round again.
struct MusicScore {
    // A melody note: start and length in beats from the part's start, pitch as a degree
    // of the major scale (0 the tonic, 7 an octave up, negative below).
    struct Note {
        float beat;
        float beats;
        int degree;
    };

    struct Part {
        std::vector<int> chords;  // the root degree of each bar
        std::vector<Note> melody;
        SoundSynth::Wave lead = SoundSynth::Wave::Triangle;
        int octave = 0;  // of the lead
        float leadGain = 1.0f;  // times the piece's
        bool pluck = false;  // the lead rings off like a bell instead of holding
        bool harmony = false;  // a softer voice a third under the melody
        // Eight steps a bar: k kick, s snare, h hat, b kick and hat, t tom, r two quick
        // snares, c cymbal, . rest. The last bar plays `fill` instead, when there is one.
        std::string drums;
        std::string fill;
        bool stabs = true;  // off-beat chord stabs, otherwise held chords
        bool eighthBass = false;
    };

    int bpm = 120;
    int tonic = 72;  // MIDI note of the melody's tonic
    SoundSynth::Adsr leadEnvelope;
    float leadGain = 0.5f;
    SoundSynth::Wave chordWave = SoundSynth::Wave::Triangle;
    float lowPassHz = 0.0f;  // 0: none
    float echoBeats = 0.0f;  // 0: none
    std::uint32_t seed = 1;
    std::vector<Part> form;

    int Bars() const;
    // Beats are whole frames, so every bar is the same length and the loop closes exactly.
    std::size_t BeatFrames(int sampleRate) const;
    std::size_t Frames(int sampleRate) const { return BeatFrames(sampleRate) * 4 * static_cast<std::size_t>(Bars()); }

    // The game's pieces: the main menu; the workshop stages (assembly, dress-up, fueling);
    // the rescue missions; the wash bay.
    static MusicScore Menu();
    static MusicScore Stage();
    static MusicScore Mission();
    static MusicScore Wash();

    // The MIDI note of a major-scale degree above (or below) a tonic.
    static int MajorNote(int tonic, int degree);
};
