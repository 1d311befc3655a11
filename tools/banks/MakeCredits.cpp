// Records a whole song, harmonica and piano, with the game's own banks and mixer.

#include <iostream>
#include <map>

#include "BankWriter.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/SoundBank.h"
#include "music/songs/SongFile.h"
#include "music/tracks/ChapterTiming.h"
#include "music/tracks/PianoPart.h"

using namespace Velmora;
using namespace Velmora::Tools;

namespace {

constexpr double LeadInSeconds = 0.8;  // the credits fade the music in
constexpr double RingOutSeconds = 3;
// As a playback is heard in the overview, where the game turns the harmonica down by 10 dB and the
// piano is 13 dB quieter for the distance than in a take.
constexpr float HarmonicaGain = 0.316f;
constexpr float PianoGain = 0.224f;
constexpr float Roominess = 1.5f;  // times what the game sends to the room
constexpr int ReleaseFrames = FramesIn(0.14);

struct Cue {
    std::shared_ptr<const SoundEvent> event;
    float gain;
    double heldSeconds = 0;  ///< 0 lets it ring
};
using Cues = std::multimap<double, Cue>;

/// Holds the event's samples, which a bank that reads them when played does not.
std::shared_ptr<const SoundEvent> EventOf(const std::shared_ptr<const SoundBank>& bank,
                                          const std::string& name) {
    if (auto event = SoundBank::Find(bank, name)) return event;
    throw std::runtime_error("no bank has " + name);
}

/// At the song's own tempo, each chapter running on from the last note of the one before.
Cues Arrange(const Songs::SongDefinition& song, const HarmonicaLayoutSO& layout,
             const std::shared_ptr<const SoundBank>& harmonica,
             const std::shared_ptr<const SoundBank>& piano) {
    const auto accompaniment = Audio::PianoPart::ExpandNotes(song, Audio::AccompDensity::Full, {});
    Cues cues;
    double start = LeadInSeconds;
    for (int chapter = 0; chapter < song.SegmentCount(); ++chapter) {
        const auto timeOf = [&, start](float beat) {
            return start + Recording::ChapterTiming{song, chapter}.Factor() *
                               song.ChapterBeatSeconds(chapter, beat);
        };
        for (const auto& note : accompaniment) {
            if (note.chapter != chapter) continue;
            cues.insert(
                {timeOf(note.beat), {EventOf(piano, "Play_Piano_" + note.note), PianoGain}});
        }
        for (const auto& note : song.chart.value().notes) {
            if (note.chapter != chapter) continue;
            const auto name =
                layout.GetEventName(layout.GetPitch(note.octave, note.hole, note.dir));
            const double from = timeOf(note.beat), to = timeOf(note.beat + note.beats);
            cues.insert({from, {EventOf(harmonica, name), HarmonicaGain, to - from}});
            start = std::max(start, timeOf(std::ceil(note.beat + note.beats)));
        }
    }
    return cues;
}

Samples Perform(const Cues& cues) {
    const auto mixer = std::make_unique<Mixer>();
    const Cue& last = cues.rbegin()->second;
    const double length = cues.rbegin()->first + last.heldSeconds + RingOutSeconds;

    Samples mix;
    std::multimap<double, uint32_t> releases;
    auto next = cues.begin();
    for (double now = 0; now < length; now += double(SoundBlockFrames) / Rate) {
        for (; next != cues.end() && next->first <= now; ++next) {
            const auto& [event, gain, heldSeconds] = next->second;
            const uint32_t id = mixer->Play(
                event->waveform,
                VoiceLevels::Panned(gain, event->pan, event->reverb * Roominess * gain));
            if (heldSeconds > 0) releases.insert({next->first + heldSeconds, id});
        }
        while (!releases.empty() && releases.begin()->first <= now) {
            mixer->Stop(releases.extract(releases.begin()).mapped(), ReleaseFrames);
        }
        std::array<float, SoundBlockFrames * 2> block;
        mixer->Mix(block);
        mix.insert(mix.end(), block.begin(), block.end());
        while (mixer->TakeEnded()) {
        }
    }
    return mix;
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 4) throw std::runtime_error("usage: make_credits LAYOUT SONG OUTPUT");
    const auto layout = Songs::SongFile::ParseLayout(Files::Read(argv[1]).value());
    const auto song = Songs::SongFile::ParseSong(Files::Read(argv[2]).value(), layout);
    const auto harmonica = std::make_shared<const SoundBank>("Harmonica");
    const auto piano = std::make_shared<const SoundBank>("Piano");
    WriteWav(argv[3], Perform(Arrange(song, layout, harmonica, piano)), 2);
} catch (const std::exception& exception) {
    std::cerr << "make_credits: " << exception.what() << '\n';
    return 1;
}
