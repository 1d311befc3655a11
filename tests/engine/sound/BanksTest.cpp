/*
 * Plays the sound banks and the credits clip through a running game and measures the mix that
 * comes out: pitch, loudness in decibels, peaks, and the largest step between samples, which gives
 * a click away. The fixture starts the game on an empty stage with one emitter; a test loads a
 * bank, posts events on that emitter and records while game time passes. All sounds go into one
 * mix, so a sound measured alone must be stopped, and its tail waited out, before the next. One
 * test leaves playback aside and compares what a bank hands out with its files.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Resources.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/SoundBank.h"
#include "music/songs/HarmonicaLayoutSO.h"
#include "support/Driver.h"
#include "support/Listening.h"

namespace Velmora::Testing {
namespace {

class Banks : public testing::Test {
protected:
    Banks() {
        game.Start();
        emitter = NewObject("Emitter").Add<SoundEmitter>();
    }

    // Events can be posted as soon as this returns. A bank that cannot be loaded ends the wait
    // too, which the test of the missing bank relies on.
    void Load(std::string_view bank) {
        Sound::LoadBank(bank);
        Sound::WaitForBanks();
    }
    std::vector<float> Hear(double seconds) {
        return game.Hear([&] { game.Wait(seconds); });
    }
    /// Leaves silence behind it.
    std::vector<float> HearEvent(const std::string& event, double seconds) {
        const PlayingId id = Sound::Post(event, *emitter);
        EXPECT_NE(id, 0u);
        auto mix = Hear(seconds);
        Sound::Stop(id, 0);
        // Stopping ends the voice but not the room's reverb, which would otherwise leak into the
        // next measurement.
        game.Wait(0.5);
        return mix;
    }

    Driver game{EmptyStage()};
    Ref<SoundEmitter> emitter;
};

TEST_F(Banks, EveryHarmonicaNoteIsInTuneEvenAndSustained) {
    Load("Harmonica");
    const auto layout = HarmonicaLayoutSO::Default();
    std::vector<float> levels;
    for (int i = 0; i < 24; ++i) {
        // Walks three octaves of four holes, each blown both ways: i = 13 gives octave 1, hole 6 %
        // 4 = 2 and breath direction 1.
        const Pitch pitch = layout.GetPitch(Octave(i / 8), i / 2 % 4, BreathDirection(i % 2));
        SCOPED_TRACE(NameOf(pitch));
        const auto mix = HearEvent(layout.GetEventName(pitch), 11);
        // A twentieth of a semitone either way. The first tenth of a second is left out, as the
        // pitch has yet to settle there.
        EXPECT_NEAR(PitchOf(Between(mix, 0.1, 0.6)), MidiOf(pitch), 0.05);
        levels.push_back(LevelOf(Between(mix, 0, 2)));
        EXPECT_NEAR(LevelOf(Between(mix, 10, 11)), levels.back(), 3);
        // A bad loop point would show as a jump larger than any in the note's own attack, which
        // lies in the first second.
        EXPECT_LE(LargestStepOf(Between(mix, 1, 11)), LargestStepOf(Between(mix, 0, 1)));
    }
    EXPECT_LT(std::ranges::max(levels) - std::ranges::min(levels), 3);
}

TEST_F(Banks, ThePianoHasEveryKeyInTuneAndEachEndsByItself) {
    Load("Piano");
    int ended = 0;
    for (int midi = 21; midi <= 108; ++midi) {
        // All the keys sound at once, so this is also the loudest the piano gets. From 21 to 108
        // there are 88 keys, and each must report its end within the four seconds heard below.
        Sound::Post("Play_Piano_" + NoteNameFromMidi(midi), *emitter, [&](PlayingId) { ++ended; });
    }
    EXPECT_LT(PeakOf(Hear(4)), 1);
    EXPECT_EQ(ended, 88);

    // Pitch can only be measured on one note at a time, so every fifth key is played again alone.
    for (int midi = 40; midi <= 100; midi += 5) {
        const auto mix = HearEvent("Play_Piano_" + NoteNameFromMidi(midi), 0.6);
        EXPECT_NEAR(PitchOf(mix), midi, 0.06);
    }
}

TEST_F(Banks, ThePianoRecedesWithTheListener) {
    Load("Piano");
    SceneObject& ear = NewObject("Ear");
    auto& listener = ear.Add<SoundListener>();
    const float near = LevelOf(HearEvent("Play_Piano_C3", 0.3));
    ear.SetPosition({0, 0, -50});
    EXPECT_NEAR(LevelOf(HearEvent("Play_Piano_C3", 0.3)), near - 13, 0.2);
    // The listener stays 50 away; the larger scaling factor alone wins back the 13 dB lost to
    // distance.
    listener.scalingFactor = 200;
    EXPECT_NEAR(LevelOf(HearEvent("Play_Piano_C3", 0.3)), near, 0.2);
}

TEST_F(Banks, EachPlaceLoopsQuietlyAndWithoutASeamAtTheLevelOfItsParameter) {
    Load("Ambience");
    const std::pair<std::string, double> loops[] = {{"Play_Ambient_Classroom", 26},
                                                    {"Play_Ambient_Rooftop", 31},
                                                    {"Play_Ambient_Grassland", 34}};
    for (const auto& [event, seconds] : loops) {
        SCOPED_TRACE(event);
        // The parameter is set before the event is posted, so that the loop starts in complete
        // silence and not at the level left by the round before.
        Sound::SetParameter("Ambient_Volume", 0);
        const PlayingId id = Sound::Post(event, *emitter);
        EXPECT_EQ(PeakOf(Hear(0.2)), 0);

        Sound::SetParameter("Ambient_Volume", 100);
        game.Wait(0.1);
        const auto mix = Hear(seconds + 2);
        // Some 15 dB under the music, and never gone.
        EXPECT_NEAR(LevelOf(mix), -41, 3);
        // Half-second windows catch a dropout or a swell that the average over the whole loop
        // would hide.
        for (double at = 0; at < seconds + 2; at += 0.5) {
            EXPECT_NEAR(LevelOf(Between(mix, at, at + 0.5)), LevelOf(mix), 6) << at;
        }
        EXPECT_LT(PeakOf(mix), 0.1f);
        // The loop began 0.3 s before what was heard, so that its seam passes 0.3 s before
        // `seconds`. Nothing happens there that does not happen elsewhere in it.
        EXPECT_LE(LargestStepOf(Between(mix, seconds - 0.5, seconds)),
                  LargestStepOf(Between(mix, 0.5, seconds - 0.5)));

        Sound::SetParameter("Ambient_Volume", 10);
        game.Wait(0.1);
        // The parameter scales amplitude: a tenth of it is 20 * log10(0.1) = -20 dB.
        EXPECT_NEAR(LevelOf(Hear(seconds)), LevelOf(mix) - 20, 1);
        Sound::Stop(id, 0);
        game.Wait(4);  // for the room to fall silent
    }
}

TEST_F(Banks, PlacesLoopsAndPianoNotesAreReadWhenPlayedAndLetGoOnceNothingHoldsThem) {
    struct Case {
        std::string bank;
        std::vector<std::string> events;
        bool loops;
    };
    for (const Case& test :
         {Case{"Ambience", {"Play_Ambient_Classroom", "Play_Ambient_Grassland"}, true},
          Case{"Piano", {"Play_Piano_A0", "Play_Piano_C4", "Play_Piano_C8"}, false}}) {
        const auto bank = std::make_shared<const SoundBank>(test.bank);
        const auto entries = nlohmann::json::parse(Assets::Read("banks/" + test.bank + ".json"));
        const SoundFile whole = SoundFile::Read(Assets::PathOf("banks/" + test.bank + ".wav"));
        for (const std::string& event : test.events) {
            SCOPED_TRACE(event);
            auto sound = SoundBank::Find(bank, event);
            ASSERT_NE(sound, nullptr);
            // Both are counted in frames, while the samples of the channels are interleaved. In a
            // stereo file, a start of 100 is sample 200.
            const int start = entries[event]["start"], frames = entries[event]["frames"];
            const size_t channels = whole.channels;
            EXPECT_EQ(sound->waveform.channels, whole.channels);
            EXPECT_TRUE(std::ranges::equal(
                sound->waveform.samples,
                std::span(whole.samples).subspan(start * channels, frames * channels)));
            EXPECT_EQ(sound->waveform.loopFrames, test.loops ? frames : 0);
            // A second voice shares what the first holds.
            auto again = SoundBank::Find(bank, event);
            EXPECT_EQ(again->waveform.samples.data(), sound->waveform.samples.data());
            // The bank is still alive here, so the sound expires only if the bank itself keeps no
            // strong pointer to it. Both voices' pointers have to go first.
            const std::weak_ptr<const SoundEvent> watched = sound;
            sound.reset();
            again.reset();
            EXPECT_TRUE(watched.expired());
        }
    }
    EXPECT_EQ(SoundBank::Find(std::make_shared<const SoundBank>("Ambience"), "Play_Ambient_Moon"),
              nullptr);

    // A note is held for as long as its bank is.
    const auto harmonica = std::make_shared<const SoundBank>("Harmonica");
    // The pointer that Find returns is gone at the end of this statement, which leaves the bank as
    // the holder.
    const std::weak_ptr<const SoundEvent> note =
        SoundBank::Find(harmonica, HarmonicaLayoutSO::Default().GetEventName(Pitch::C4));
    EXPECT_FALSE(note.expired());
}

TEST_F(Banks, AMissingBankIsLoggedAndItsEventsFail) {
    Load("Tuba");
    EXPECT_FALSE(Sound::IsBankLoaded("Tuba"));
    EXPECT_EQ(Sound::Post("Play_Tuba_C2", *emitter), 0u);
    EXPECT_THAT(game.log.Failures(), testing::ElementsAre(testing::HasSubstr("Tuba")));
}

TEST_F(Banks, TheCreditsMusicPlaysOnceAtItsVolume) {
    auto& source = NewObject("Credits").Add<AudioSource>();
    source.clip = Resources::Get<AudioClip>("credits");
    EXPECT_GT(source.clip->length, 50);
    source.Play();
    const float full = LevelOf(Hear(3));

    source.SetVolume(0.5f);
    // Playing again starts from the beginning, so the same three seconds are compared. Half the
    // amplitude is 20 * log10(0.5), about -6 dB.
    source.Play();
    EXPECT_NEAR(LevelOf(Hear(3)), full - 6, 0.3);
    EXPECT_TRUE(source.IsPlaying());
    // Three seconds have been heard already, so this ends 0.1 s past the end of the clip.
    game.Wait(source.clip->length - 2.9);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace Velmora::Testing
