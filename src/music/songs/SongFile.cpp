/*
 * Reads layouts, songs and the library list from JSON. ParseSong fills in the song's header and
 * then runs one ChapterReader per chapter, in which a Voice each for melody, chords and piano
 * gathers timed symbols bar by bar; these become notes, chord events and piano keys once the whole
 * chapter is read. Chapters must be read in order, since each takes its number from the segments
 * before it. Mistakes are thrown, so a caller gets a complete song or an exception.
 */
#include "music/songs/SongFile.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Math.h"

namespace Velmora::Songs::SongFile {

namespace {

using Json = nlohmann::json;
using Mistake = std::runtime_error;

/// The silence that sets a note apart from the same note after it, and the most of it that takes.
constexpr float TonguingSeconds = 0.1f;
constexpr float TonguingShare = 0.25f;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        // Empty parts are dropped, so several spaces in a row count as one.
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

Pitch ParsePitch(const std::string& name) {
    // -1 stands for a name that cannot be read. No pitch has that number, so bad names and notes
    // outside the enum end in the same error.
    const auto pitch = Instruments::Harmonica::PitchFromMidi(MidiFromNoteName(name).value_or(-1));
    if (!pitch) throw Mistake(fmt::format("\"{}\" is not a harmonica note", name));
    return *pitch;
}

/// One line of a chapter's music: the melody, the chords or the piano.
struct Voice {
    struct Symbol {
        std::string text;
        float beat = 0;
        // Moves on with each "-" that follows the symbol.
        float end = 0;
    };
    std::vector<Symbol> symbols;
    std::string source;
    // Carried from bar to bar, so a "-" that opens a bar goes on holding the last symbol of the
    // bar before. It starts as true, which makes a leading "-" a rest and keeps `symbols.back()`
    // from being called on an empty list.
    bool resting = true;

    /// Returns how many beats the bar has.
    int AddBar(const std::string& bar, int firstBeat) {
        source += bar + '\n';
        int beat = firstBeat;
        // Each word is one beat, and commas divide it evenly. From beat 0, "C4,D4 - ." gives C4
        // from 0 to 0.5, D4 from 0.5 to 2 and a rest on beat 2, three beats in all.
        for (const std::string& word : Split(bar, ' ')) {
            const std::vector<std::string> parts = Split(word, ',');
            const auto at = [&](size_t part) { return float(beat) + float(part) / parts.size(); };
            for (size_t i = 0; i < parts.size(); ++i) {
                // A "-" leaves `resting` as it was, so it prolongs a rest as well as a note.
                if (parts[i] != "-") resting = parts[i] == ".";
                if (resting) continue;
                if (parts[i] != "-") symbols.push_back({parts[i], at(i)});
                symbols.back().end = at(i + 1);
            }
            ++beat;
        }
        return beat - firstBeat;
    }
};

/// Adds one chapter to a song.
class ChapterReader {
public:
    // The segments already in the song give this chapter its index, so `Read` must add exactly
    // one.
    ChapterReader(SongDefinition& song, const HarmonicaLayoutSO& layout)
        : _song(song), _layout(layout), _chapter(int(song.segments.size())) {}

    void Read(const Json& chapter) {
        const Json& bars = chapter.at("bars");
        for (size_t i = 0; i < bars.size(); ++i) {
            // The first and the last bar may have fewer beats than the metre, as for an upbeat; a
            // bar in between must be full.
            if (!ReadBar(bars[i], /*mayBeShort=*/i == 0 || i + 1 == bars.size())) {
                throw Mistake(fmt::format("bar {} has the wrong number of beats", i + 1));
            }
        }
        AddMelody();
        AddChords();
        AddPiano();
        // Added last: `BarsWithTrailing` needs the beats and tempo changes that the bars brought,
        // and `ParseSong` counts on a failed chapter having no segment.
        _song.segments.push_back({.label = chapter.value("label", ""),
                                  .bars = BarsWithTrailing(),
                                  .gapAfterSeconds = chapter.value("gapAfterSeconds", 0.0f)});
    }

private:
    bool ReadBar(const Json& bar, bool mayBeShort) {
        if (bar.contains("bpm")) {
            // Recorded before `_beats` moves on, so the change falls on this bar's first beat.
            _song.tempoChanges.push_back({_chapter, float(_beats), bar["bpm"].get<float>()});
        }
        const int beats = _melody.AddBar(bar.at("melody"), _beats);
        const auto agrees = [&](Voice& voice, const char* name) {
            // A bar may leave a voice out. The voice's next bar still lands in the right place,
            // because `AddBar` is told the first beat.
            return !bar.contains(name) || voice.AddBar(bar[name], _beats) == beats;
        };
        const bool aligned = agrees(_chords, "chords") && agrees(_piano, "piano");
        _beats += beats;
        return aligned && (beats == _song.beatsPerBar || (mayBeShort && beats < _song.beatsPerBar));
    }

    void AddMelody() {
        _song.chart->source += _melody.source;
        const auto& symbols = _melody.symbols;
        for (auto note = symbols.begin(); note != symbols.end(); ++note) {
            const auto at = _layout.Find(ParsePitch(note->text));
            // A pitch can be in the enum and yet in no hole, as Cs4 is in the default layout.
            if (!at) throw Mistake(fmt::format("no hole sounds {}", note->text));

            float beats = note->end - note->beat;
            const auto next = note + 1;
            // Exact comparison works, because `AddBar` computes an end and the start that follows
            // it to the same value: beat 3 ends at 3 + 1 and the next word starts at 4.
            if (next != symbols.end() && next->text == note->text && next->beat == note->end) {
                // At 120 bpm the silence is 0.2 beats, so a note of one beat keeps 0.8. For half a
                // beat the share is smaller, 0.125, and leaves 0.375, so short notes do not
                // vanish.
                beats -= std::min(TonguingSeconds * _song.bpm / 60, beats * TonguingShare);
            }
            _song.chart->notes.push_back(
                {_chapter, note->beat, beats, at->octave, at->hole, at->direction});
        }
    }

    void AddChords() {
        using enum ChordChart::AccompPattern;
        _song.chordChart->source += _chords.source;
        for (const auto& [text, beat, end] : _chords.symbols) {
            // "[Am]" becomes the chord "Am" played as a block, and a plain "Am" is an arpeggio.
            // The symbol's end goes unused, since a chord event has no length.
            const bool block = text.starts_with('[') && text.ends_with(']');
            _song.chordChart->events.push_back({_chapter, beat,
                                                block ? text.substr(1, text.size() - 2) : text,
                                                block ? Block : Arp});
        }
    }

    void AddPiano() {
        _song.pianoChart->source += _piano.source;
        for (const auto& [text, beat, end] : _piano.symbols) {
            // "C2+G2" puts two notes on the same beat.
            for (const std::string& name : Split(text, '+')) {
                const auto midi = MidiFromNoteName(name);
                if (!midi || *midi < LowestPianoKey || *midi > HighestPianoKey) {
                    throw Mistake(fmt::format("\"{}\" is not a piano note", name));
                }
                // Naming the note from its MIDI number settles the spelling: "C#4" is stored as
                // "Cs4".
                _song.pianoChart->notes.push_back({_chapter, beat, NoteNameFromMidi(*midi)});
            }
        }
    }

    /// A take goes on for the trailing seconds after the music, and must end within its chapter.
    int BarsWithTrailing() const {
        const double end =
            _song.ChapterBeatSeconds(_chapter, float(_beats)) + _song.trailingSeconds;
        // At 120 bpm, 8 bars of 4 last 16 seconds; 3 trailing seconds lead to beat 38, and 38 / 4
        // = 9.5 gives 10 bars. An end exactly on a bar line still adds a bar, so the chapter
        // outlasts the take.
        return FloorToInt(_song.ChapterBeatAt(_chapter, end) / _song.beatsPerBar) + 1;
    }

    SongDefinition& _song;
    const HarmonicaLayoutSO& _layout;
    const int _chapter;
    int _beats = 0;
    Voice _melody, _chords, _piano;
};

template <class T>
void ReadOptional(const Json& json, const char* name, T& field) {
    // The field's present value is the default, so a missing key changes nothing, while a value of
    // the wrong type throws.
    field = json.value(name, field);
}

}  // namespace

HarmonicaLayoutSO ParseLayout(std::string_view text) {
    const Json json = Json::parse(text);
    HarmonicaLayoutSO layout;
    ReadOptional(json, "eventPrefix", layout.eventPrefix);
    ReadOptional(json, "releaseFadeMs", layout.releaseFadeMs);
    ReadOptional(json, "switchFadeMs", layout.switchFadeMs);
    ReadOptional(json, "capFadeMs", layout.capFadeMs);
    ReadOptional(json, "maxNoteSeconds", layout.maxNoteSeconds);
    for (int octave = 0; octave < HarmonicaLayoutSO::OctaveCount; ++octave) {
        // `at` throws when a row or a hole is missing, so a short table is an error and does not
        // leave holes at C4.
        const Json& row = json.at("octaves").at(octave);
        ReadOptional(row, "label", layout.octaves[octave].label);
        for (int hole = 0; hole < HarmonicaLayoutSO::HolesPerOctave; ++hole) {
            layout.octaves[octave].holes[hole] = {ParsePitch(row.at("blow").at(hole)),
                                                  ParsePitch(row.at("draw").at(hole))};
        }
    }
    return layout;
}

SongDefinition ParseSong(std::string_view text, const HarmonicaLayoutSO& layout) {
    const Json json = Json::parse(text);
    SongDefinition song;
    song.id = json.at("id");
    song.displayName = json.at("displayName");
    song.bpm = json.at("bpm");
    song.beatsPerBar = json.at("beatsPerBar");
    // Checked before any chapter is read, since the chapter arithmetic divides by both.
    // `SecondsPerBar` is 0 if either is not positive.
    if (song.SecondsPerBar() <= 0) throw Mistake("bpm and beatsPerBar must be positive");
    ReadOptional(json, "leadInSeconds", song.leadInSeconds);
    ReadOptional(json, "fallSeconds", song.fallSeconds);
    // Must be known before the chapters, because `BarsWithTrailing` uses it for each of them.
    ReadOptional(json, "trailingSeconds", song.trailingSeconds);

    // All three exist before the loop, as `ChapterReader` writes to them without a check. Chords
    // and piano are dropped again below if no chapter added any; the melody chart stays even when
    // empty.
    song.chart.emplace();
    song.chordChart.emplace();
    song.pianoChart.emplace();
    for (const Json& chapter : json.at("chapters")) {
        try {
            ChapterReader(song, layout).Read(chapter);
        } catch (const std::exception& mistake) {
            // The failed chapter has not added its segment, so the count plus 1 is its number,
            // counted from 1.
            throw Mistake(fmt::format("chapter {}: {}", song.segments.size() + 1, mistake.what()));
        }
    }
    if (song.chordChart->events.empty()) song.chordChart.reset();
    if (song.pianoChart->notes.empty()) song.pianoChart.reset();
    return song;
}

std::vector<std::string> ParseLibrary(std::string_view json) {
    // Throws unless the text is a JSON array of strings.
    return Json::parse(json).get<std::vector<std::string>>();
}

}  // namespace Velmora::Songs::SongFile
