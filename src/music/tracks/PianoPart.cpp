/*
 * Finds the accompaniment for a song, either written or guessed. ExpandNotes gives notes in
 * chapters and beats from the chord chart or the piano chart, while Improvise gives strikes in
 * seconds, using chords that AutoChordGenerator hears in the melody. Both take their chord notes
 * from the one voicing table, and MidiOf turns the melody's event names into the pitches the
 * generator needs.
 */
#include "music/tracks/PianoPart.h"

#include <cctype>
#include <charconv>
#include <tuple>

#include "engine/base/Math.h"
#include "music/tracks/AutoChordGenerator.h"

namespace Velmora::Audio::PianoPart {

using Songs::ChordChart;
using Songs::SongDefinition;

namespace {

// Each voicing runs from low to high, so its first and last entries are the outer notes. Every
// chord that AutoChordGenerator can pick must be listed, since Improvise uses the lookup without a
// null check.
constexpr std::pair<std::string_view, Voicing> Arp[] = {
    {"C", {"C2", "G2", "E3", "G3"}},  {"G", {"G2", "D3", "G3", "B3"}},
    {"D", {"D2", "Fs2", "A2", "D3"}}, {"Dm", {"D2", "A2", "D3", "F3"}},
    {"G7", {"G2", "B2", "D3", "F3"}}, {"Am", {"A2", "C3", "E3", "A3"}},
    {"Em", {"E2", "E3", "G3", "B3"}}, {"F", {"F2", "C3", "F3", "A3"}},
};
constexpr int MaxStrikes = 16;

// Sorted by chapter, then beat, because the callers compare each chord with its neighbour. The
// sort works on a copy and leaves the song's chart as it is.
std::vector<ChordChart::ChordEvent> ChordsInOrder(const SongDefinition& song) {
    if (!song.chordChart) return {};
    std::vector<ChordChart::ChordEvent> chords = song.chordChart->events;
    std::ranges::stable_sort(chords, {}, [](const auto& e) { return std::tie(e.chapter, e.beat); });
    return chords;
}

std::vector<NoteEv> OuterNotes(const std::vector<ChordChart::ChordEvent>& chords) {
    std::vector<NoteEv> notes;
    const ChordChart::ChordEvent* previous = nullptr;
    for (const auto& e : chords) {
        // A chord that merely repeats is not struck again, but a new chapter strikes it afresh. A
        // chord without a voicing still counts as a change: C, an unknown chord and C again strike
        // C twice.
        if (previous && previous->chapter == e.chapter && previous->chord == e.chord) continue;
        previous = &e;
        if (const Voicing* voicing = VoicingOf(e.chord)) {
            notes.push_back({e.chapter, e.beat, std::string(voicing->front())});
            notes.push_back({e.chapter, e.beat, std::string(voicing->back())});
        }
    }
    return notes;
}

std::vector<NoteEv> WholeChords(const std::vector<ChordChart::ChordEvent>& chords,
                                Arpeggio arpeggio) {
    // A step near zero would make the loop below run almost without end.
    const float step = arpeggio.stepBeats > 0.01f ? arpeggio.stepBeats : 0.5f;
    std::vector<NoteEv> notes;
    for (size_t i = 0; i < chords.size(); ++i) {
        const auto& e = chords[i];
        const Voicing* voicing = VoicingOf(e.chord);
        if (!voicing) continue;
        if (e.pattern == ChordChart::AccompPattern::Block) {
            for (const auto name : *voicing)
                notes.push_back({e.chapter, e.beat, std::string(name)});
            continue;
        }
        // Beats belong to a chapter, so the distance to a chord in the next one means nothing, and
        // the last chord gets a set length.
        const bool followed = i + 1 < chords.size() && chords[i + 1].chapter == e.chapter;
        const float length = followed ? chords[i + 1].beat - e.beat : arpeggio.lastChordBeats;
        // The small margin keeps rounding from adding a note right on the next chord's beat.
        const float end = e.beat + length - 0.001f;
        // The first note sounds even if the chord has no length. A chord of 4 beats with a step of
        // 0.5 gives eight notes, the voicing twice over.
        for (size_t k = 0; k == 0 || e.beat + float(k) * step < end; ++k) {
            notes.push_back({e.chapter, e.beat + float(k) * step,
                             std::string((*voicing)[k % voicing->size()])});
        }
    }
    return notes;
}

double WindowSeconds(const SongDefinition& song, float fallback) {
    double window = song.SecondsPerBar();
    // The negated test also catches NaN. An infinite bar would never get down to 3 by halving.
    if (!song.chart || !(window > 0.1) || std::isinf(window)) {
        return Clamp<double>(fallback, 1.2, 3.5);
    }
    while (window < 1.5) window *= 2;
    while (window > 3) window /= 2;
    // Whole doublings and halvings keep the windows in step with the bars: a bar of 4 s gives 2,
    // one of 1.2 s gives 2.4.
    return window;
}

}  // namespace

const Voicing* VoicingOf(std::string_view chord) {
    for (const auto& [name, voicing] : Arp) {
        if (name == chord) return &voicing;
    }
    return nullptr;
}

// Reads the note name after the last underscore, and returns -1 if there is none or it is
// malformed. An ending of "_Fs4" gives F in octave 0, plus 1 for the sharp, plus 48 for four
// octaves.
int MidiOf(std::string_view audioEvent) {
    const size_t separator = audioEvent.rfind('_');
    if (separator == std::string_view::npos) return -1;
    std::string_view rest = audioEvent.substr(separator + 1);
    if (rest.size() < 2) return -1;
    const char letter = char(std::toupper(static_cast<unsigned char>(rest[0])));
    const bool sharp = rest[1] == 's' || rest[1] == 'S';
    rest.remove_prefix(sharp ? 2 : 1);

    const std::optional<int> inOctaveZero = MidiFromNoteName(std::string{letter, '0'});
    // The narrow type makes from_chars refuse a huge octave, so the sum below cannot overflow.
    int16_t octave = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
    // The whole rest must be the number, so trailing characters make the name invalid.
    if (!inOctaveZero || error != std::errc() || end != rest.data() + rest.size()) return -1;
    return *inOctaveZero + sharp + 12 * octave;
}

bool IsWritten(const SongDefinition& song) {
    return (song.pianoChart && !song.pianoChart->notes.empty()) ||
           (song.chordChart && !song.chordChart->events.empty());
}

std::vector<NoteEv> ExpandNotes(const SongDefinition& song, AccompDensity density,
                                Arpeggio arpeggio) {
    const std::vector<ChordChart::ChordEvent> chords = ChordsInOrder(song);
    // Sparse prefers the chords even if a piano part is written. Without chords it falls through
    // to that part.
    if (density == AccompDensity::Sparse && !chords.empty()) return OuterNotes(chords);
    if (!song.pianoChart || song.pianoChart->notes.empty()) return WholeChords(chords, arpeggio);

    std::vector<NoteEv> notes = song.pianoChart->notes;
    std::erase_if(notes, [](const NoteEv& note) { return note.note.empty(); });
    return notes;
}

std::vector<Strike> Improvise(const SongDefinition& song,
                              const std::vector<Recording::PerformanceNote>& melody,
                              Guesswork guesswork) {
    std::vector<AutoChordGenerator::Note> notes;
    for (const auto& note : melody) {
        const int midi = MidiOf(note.AudioEvent);
        // Events whose name gives no pitch are left out, so they do not count towards the two
        // notes needed below.
        if (midi >= 0) notes.push_back({note.Time, note.Duration, midi});
    }
    if (notes.size() < 2) return {};

    // Strikes stay at least 1.2 s apart, however small the setting.
    const double interval = std::max<double>(guesswork.restrikeSeconds, 1.2);
    std::vector<Strike> strikes;
    for (const auto& segment :
         AutoChordGenerator::Generate(notes, WindowSeconds(song, guesswork.windowSeconds))) {
        const Voicing& voicing = *VoicingOf(segment.chord);
        for (int k = 0; k < MaxStrikes; ++k) {
            const double time = segment.time + k * interval;
            // The first strike always sounds; later ones stop 0.35 s before the segment ends, so
            // they do not run into the next chord. A segment of 4 s with an interval of 1.2 is
            // struck at 0, 1.2, 2.4 and 3.6.
            if (k > 0 && time > segment.time + segment.duration - 0.35) break;
            // The outer pair and the inner pair take turns.
            strikes.push_back({time, voicing[k % 2]});
            strikes.push_back({time, voicing[3 - k % 2]});
        }
    }
    return strikes;
}

}  // namespace Velmora::Audio::PianoPart
