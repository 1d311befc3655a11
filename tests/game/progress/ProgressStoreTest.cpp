/*
 * Checks the progress store against the text it keeps in the preferences: the exact format, what
 * triggers a write, and what survives a damaged save. A store reads the text when it is
 * constructed, so a second Store stands for the next start of the game. Text gives the value held
 * by the preferences, while OnDisk reads the files and shows what really reached the folder. The
 * later tests fill the disk or store malformed values to prove that a save that cannot be read
 * whole is copied before anything replaces it.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/base/PerRun.h"
#include "engine/platform/Preferences.h"
#include "game/progress/PreferenceProgressStore.h"
#include "support/BareWorld.h"
#include "support/FullDisk.h"

namespace Velmora::Game {
namespace {

using Recording::InstrumentTrack;
using Store = PreferenceProgressStore;
using testing::HasSubstr;

class ProgressStore : public Testing::BareWorld {
protected:
    static std::string Text() { return Preferences::GetString(Store::SaveKey); }
    // The text has to be in place before the store is constructed, because that is when it is
    // read.
    static Store Load(std::string text) {
        Preferences::SetString(Store::SaveKey, std::move(text));
        return Store();
    }
    // Returns the raw file, or an empty string if there is none. Inside the preference file the
    // save is itself a JSON string, so its quotes appear escaped.
    std::string OnDisk(const char* file = "preferences.json") const {
        return Files::Read(device.dataFolder / file).value_or("");
    }
};

// Dividing by 7 gives most times a duration without a short decimal form, which tests exact
// storage. For 3.5 the results are round: the note lasts 0.5 and chapter 1 lasts 10.5.
InstrumentTrack OneNote(double time, float velocity = 0.5f) {
    InstrumentTrack track;
    track.LoadFrom({{time, "E", "1:2:0", time / 7, velocity}}, {{1, time * 3}});
    return track;
}

TEST_F(ProgressStore, WritesTheStoredFormat) {
    Store store;
    store.MarkCompleted("a");
    store.SaveTutorialPage(1, 4);
    // Finishing a chapter resets the saved page's chapter to -1 but leaves the page index at 4, as
    // the expected text shows.
    store.MarkTutorialChapterDone(2);
    store.SetLastSong("a");
    store.SaveTrack("a", OneNote(1));
    // A second track for the same song replaces the first. The velocity of -1 is out of range and
    // is stored as 1.
    store.SaveTrack("a", OneNote(3.5, -1));
    store.AddCustomSong("\"歌\"\n", 90, {{1.5f, 2, 1, 3, 1}});
    // With no chart notes the tempo has no use, so 90 is stored as 0.
    store.AddCustomSong("b", 90, {});
    store.MarkOpeningSeen();

    const std::string expected =
        R"({"version":2,"completed":["a"],"tutorialChapterDone":2,"tutorialPageChapter":-1,)"
        R"("tutorialPageIndex":4,"lastSongId":"a","tracks":[{"songId":"a","notes":[{"time":3.5,)"
        R"("audioEvent":"E","inputId":"1:2:0","duration":0.5,"velocity":1}],"chapters":[{"index":1,)"
        R"("duration":10.5}]}],"customSongs":[{"id":"custom_1","displayName":"\"歌\"\n","bpm":90,)"
        R"("chartNotes":[{"beat":1.5,"beats":2,"octave":1,"hole":3,"dir":1}]},{"id":"custom_2",)"
        R"("displayName":"b","bpm":0,"chartNotes":[]}],"customSongSeq":2,"openingSeen":true,)"
        R"("creditsSeen":false})";
    EXPECT_EQ(Text(), expected);
    // Reading and writing again must give the same bytes, which also fixes the order of the
    // members.
    EXPECT_EQ(SaveData::FromJson(expected)->ToJson(), expected);
    EXPECT_THAT(OnDisk(), HasSubstr(R"(\"openingSeen\":true)"));
}

TEST_F(ProgressStore, TimesComeBackExactly) {
    // These values need up to 17 significant digits, so rounding in the text would show. Saving
    // and loading use separate stores, which forces the track through the stored text.
    for (const double time : {0.1 + 0.2, 1e-9 / 3, 239.99999999999997, 3e9 + 0.1}) {
        const InstrumentTrack track = OneNote(time, 0.7f);
        Store().SaveTrack("a", track);
        InstrumentTrack loaded;
        ASSERT_TRUE(Store().LoadTrack("a", loaded));
        EXPECT_EQ(loaded.Notes, track.Notes);
        EXPECT_EQ(loaded.ChapterDurations(), track.ChapterDurations());
    }
}

TEST_F(ProgressStore, WhatChangesNothingWritesNothing) {
    // The spaces and the line break are not in the format the store writes, so even a rewrite with
    // equal content would be noticed.
    const std::string text = R"({"completed": ["a"], "tutorialChapterDone": 2, "openingSeen": true,
                                 "creditsSeen": true})";
    // The legacy list is ignored once a save exists, which is why "b" is not completed at the end.
    Preferences::SetString(Store::Key, "b");
    Store store = Load(text);
    store.MarkCompleted("a");
    store.MarkCompleted("");
    store.MarkTutorialChapterDone(1);
    store.SaveTutorialPage(-1, 0);
    store.MarkOpeningSeen();
    store.MarkCreditsSeen();
    store.SetLastSong("");
    store.RemoveCustomSong("custom_1");
    store.SaveTrack("", OneNote(1));
    EXPECT_EQ(Text(), text);
    EXPECT_FALSE(store.IsCompleted("b"));
}

TEST_F(ProgressStore, TakesOverTheLegacyListOfCompletedSongs) {
    // The empty item between the two semicolons is dropped. Constructing the store already writes
    // the new format, and the legacy value is left as it was.
    Preferences::SetString(Store::Key, "a;b;;c");
    EXPECT_TRUE(Store().IsCompleted("c"));
    EXPECT_THAT(Text(), HasSubstr(R"("completed":["a","b","c"])"));
    EXPECT_EQ(Preferences::GetString(Store::Key), "a;b;;c");
}

TEST_F(ProgressStore, ARemovedSongTakesItsTrackButNotItsId) {
    // Without a counter the next number follows from the ids in use, so custom_1 leads to
    // custom_2.
    Store store = Load(R"({"customSongs": [{"id": "custom_1"}]})");  // the counter is missing
    const SavedCustomSong& added = store.AddCustomSong("x", 0, {});
    ASSERT_EQ(added.id, "custom_2");
    store.SaveTrack("custom_2", OneNote(1));
    store.SaveTrack("z", OneNote(2));
    store.RemoveCustomSong(added.id);

    InstrumentTrack track;
    EXPECT_THAT(Text(), testing::Not(HasSubstr("custom_2")));
    ASSERT_TRUE(store.LoadTrack("z", track));
    EXPECT_EQ(track.Notes, OneNote(2).Notes);
    // The remaining custom_1 alone would give custom_2 again. The stored counter prevents that, so
    // a new song cannot share an id with a removed one.
    EXPECT_EQ(Store().AddCustomSong("y", 0, {}).id, "custom_3");
}

TEST_F(ProgressStore, ADamagedSaveIsKeptBeforeItIsOverwritten) {
    const std::string cutShort = R"({"completed":["a"],"tracks":[{"songId":"a","no)";
    Store store = Load(cutShort);
    EXPECT_FALSE(store.IsCompleted("a"));
    store.MarkOpeningSeen();
    EXPECT_TRUE(Store().OpeningSeen());

    // An empty array is valid JSON but not an object, so it counts as damaged too and gets the
    // next free number.
    Load("[]");
    EXPECT_EQ(OnDisk("save.damaged-1.json"), cutShort);
    EXPECT_EQ(OnDisk("save.damaged-2.json"), "[]");
    EXPECT_EQ(log.Count("damaged"), 2);
}

TEST_F(ProgressStore, ADamagedSaveIsCopiedOnce) {
    const std::string cutShort = R"({"completed":["a"],"tracks":[{"songId":"a","no)";
    // The same text is met at three starts but is copied once. A different damaged text afterwards
    // still gets its own copy.
    for (int start = 0; start < 3; ++start) Load(cutShort);
    Load("[]");
    EXPECT_EQ(OnDisk("save.damaged-1.json"), cutShort);
    EXPECT_EQ(OnDisk("save.damaged-2.json"), "[]");
    EXPECT_EQ(device.folder.FilesNamed("damaged").size(), 2u);
}

TEST_F(ProgressStore, ADamagedSaveThatCannotBeCopiedIsNotWrittenOver) {
    const std::string cutShort =
        R"({"completed":["a"],"tracks":[{"songId":"a","notes":[)" + std::string(20'000, ' ');
    Preferences::SetString(Store::SaveKey, cutShort);
    // The long text must be on disk before space runs out, so that the file can be compared
    // afterwards.
    ASSERT_TRUE(Preferences::Flush());
    const auto storedText = [&] {
        return nlohmann::json::parse(OnDisk()).value(Store::SaveKey, std::string());
    };
    {
        const Testing::FullDisk full(4096);  // room for a fresh save, but not for the copy
        Store store;
        // Changes still take effect in memory while the damaged text is protected. Both the
        // preference value and the file must keep the old text, since no copy of it exists yet.
        store.MarkOpeningSeen();
        store.SaveTrack("a", OneNote(1));
        EXPECT_TRUE(store.OpeningSeen());
    }
    EXPECT_EQ(Text(), cutShort);
    EXPECT_EQ(storedText(), cutShort);
    EXPECT_THAT(device.folder.FilesNamed("damaged"), testing::IsEmpty());
    EXPECT_EQ(log.Count("not written over"), 3);

    // The next start has room for it.
    Store().MarkOpeningSeen();
    EXPECT_EQ(OnDisk("save.damaged-1.json"), cutShort);
    EXPECT_TRUE(Store().OpeningSeen());
    EXPECT_NE(storedText(), cutShort);
}

TEST_F(ProgressStore, AfterAFailedWriteTheNextChangeWritesEverything) {
    Store store;
    {
        const Testing::FullDisk full;
        store.MarkCompleted("kept");
    }
    // The failed write is logged once, and the change stays in memory. The next change writes the
    // whole state, so "kept" reaches the disk along with it.
    EXPECT_EQ(log.Failures().size(), 1u);
    EXPECT_TRUE(store.IsCompleted("kept"));
    store.MarkCreditsSeen();
    EXPECT_THAT(OnDisk(), HasSubstr("kept"));
}

TEST_F(ProgressStore, AStrangeValueCostsOnlyItself) {
    // Nesting this deep would exhaust the stack of a reader that recurses once per level.
    const std::string nested = std::string(200'000, '[') + std::string(200'000, ']');
    Store store =
        Load(R"({"unknown": )" + nested + R"(, "completed": [1, null, "a", )" + nested + R"(],
        "tutorialPageChapter": "x", "openingSeen": 1, "customSongSeq": 1e300, "tracks": [null,
        {"songId": "a"}, {"songId": "a", "chapters": [{"duration": -1}],
                          "notes": [7, {"time": 1e308, "inputId": {}, "velocity": 0}]}],
        "customSongs": [{"id": "c", "bpm": 1e-44, "chartNotes": [{"octave": 99999999999, "dir": -3}]}]})");

    EXPECT_TRUE(store.IsCompleted("a"));
    EXPECT_EQ(store.TutorialPageChapter(), -1);
    EXPECT_FALSE(store.OpeningSeen());
    InstrumentTrack track;
    ASSERT_TRUE(store.LoadTrack("a", track));
    // The time is cut to 1e12, the object given as input id becomes empty, the velocity of 0
    // becomes 1 and the duration of -1 becomes 0. The bare entry for the same song does not hide
    // this track.
    EXPECT_THAT(track.Notes, testing::ElementsAre(Recording::PerformanceNote{1e12, "", "", 0, 1}));
    EXPECT_THAT(track.ChapterDurations(), testing::ElementsAre(testing::Pair(0, 0)));

    // The counter of 1e300 is capped at 1000000000, so the next id ends in 1000000001. The byte
    // 0xFF is not valid UTF-8 and comes back as the replacement character.
    EXPECT_EQ(store.AddCustomSong("\xFF", 0, {}).id, "custom_1000000001");
    EXPECT_THAT(
        Text(),
        HasSubstr(R"("bpm":1,"chartNotes":[{"beat":0,"beats":0,"octave":2,"hole":0,"dir":0}])"));
    EXPECT_EQ(Store().CustomSongs().at(1).displayName, "\uFFFD");
}

TEST_F(ProgressStore, ASaveThatCannotBeReadWholeIsCopiedOnceAndWhatCanBeReadIsLoaded) {
    // Four members have the wrong type somewhere: completed, tutorialChapterDone, customSongs and
    // the second note. The opening flag and the first note are still readable and must be loaded.
    const std::string wrongInside =
        R"({"completed": "happy_birthday", "tutorialChapterDone": "6", "openingSeen": true,)"
        R"( "customSongs": {"id": "custom_1"}, "tracks": [{"songId": "custom_1", "notes": [)"
        R"({"time": 1, "inputId": "1:2:0"}, "loud"]}]})";
    const struct {
        const char* stored;  ///< the member, in the preference file
        std::string copied;
        bool nothingRead;
    } cases[] = {
        {R"({"openingSeen": true, "tracks": [{"songId": "custom_1", "notes": [{"time": 1}]}]})",
         R"({"openingSeen":true,"tracks":[{"notes":[{"time":1}],"songId":"custom_1"}]})", false},
        {"42", "42", true},
        {R"(["a"])", R"(["a"])", true},
        {nullptr, wrongInside, false},
    };
    for (const auto& c : cases) {
        for (const Path& file : device.folder.FilesNamed("")) std::filesystem::remove(file);
        ResetPerRunState();  // the preference file is read again
        Device::Install(device);
        // Dumping the text as a JSON string adds the quotes and escapes that the preference file
        // needs.
        const std::string member = c.stored ? c.stored : nlohmann::json(c.copied).dump();
        Files::WriteAtomically(device.dataFolder / "preferences.json",
                               fmt::format(R"({{"Tolvane.Save": {}}})", member));
        // Both starts must report the same copy, since nothing has been written over the save in
        // between.
        for (int start = 0; start < 2; ++start) {
            Store store;
            ASSERT_TRUE(store.SetAside()) << member;
            EXPECT_EQ(store.SetAside()->copy, device.dataFolder / "save.damaged-1.json");
            EXPECT_EQ(store.SetAside()->nothingRead, c.nothingRead) << member;
            EXPECT_EQ(store.OpeningSeen(), !c.nothingRead) << member;
        }
        EXPECT_EQ(OnDisk("save.damaged-1.json"), c.copied);
        EXPECT_EQ(device.folder.FilesNamed("damaged").size(), 1u) << member;

        Store store;
        InstrumentTrack track;
        EXPECT_EQ(store.LoadTrack("custom_1", track), !c.nothingRead) << member;
        EXPECT_EQ(track.Notes.size(), c.nothingRead ? 0u : 1u);
        store.MarkCreditsSeen();
        EXPECT_FALSE(Store().SetAside()) << "a save that was written is read whole";
        EXPECT_TRUE(Store().CreditsSeen());
        EXPECT_EQ(OnDisk("save.damaged-1.json"), c.copied);
    }
    // Three starts each, before a change wrote the save.
    EXPECT_EQ(log.Count("not stored as a text but as 42."), 3);
    EXPECT_EQ(log.Count("cannot be read, and the rest is loaded: completed, tutorialChapterDone, "
                        "tracks[0].notes[1], customSongs."),
              3);
}

}  // namespace
}  // namespace Velmora::Game
