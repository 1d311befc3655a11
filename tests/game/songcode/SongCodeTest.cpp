/*
 * Pins down the binary song code and its text form: exact bytes, rounding, limits and the error
 * that each kind of damage gives. Tests on values send a song through Encode and TryDecode and
 * compare what comes back. Broken codes are put together by Sealed and ChartOf, because the
 * decoder reaches the contents only behind a correct checksum. The last tests cover SongShare,
 * which wraps the bytes in text and turns a decoded take into a track.
 */
#include "game/songcode/SongCode.h"

#include <gmock/gmock.h>

#include <limits>

#include "game/songcode/SongShare.h"

namespace Velmora::Songs::Share {
namespace {

using Bytes = std::vector<uint8_t>;
using enum SharedSongKind;
using testing::HasSubstr;

const SharedSong Hi{"Hi", Chart, 60, 0, {{0, 1, 1, 2, 0}, {2, 4, 0, 0, 1}}};
// Fixed bytes, so a format change made alike in Encode and TryDecode is still noticed, which a
// round trip cannot do.
const Bytes HiCode{0x4B, 0x5A, 1, 1, 0x14, 2, 0x48, 0x69, 2, 0, 0x46, 4, 0x10, 8, 0xE1, 0x3F};

Bytes Sealed(Bytes bytes) {
    // The checksum covers all the bytes before it and is stored high byte first.
    const uint16_t crc = SongCode::Crc16(bytes);
    bytes.push_back(uint8_t(crc >> 8));
    bytes.push_back(uint8_t(crc));
    return bytes;
}

/// A chart named "A" with these bytes after its name.
Bytes ChartOf(const Bytes& notes) {
    Bytes bytes{'K', 'Z', 1, 1, 20, 1, 'A'};
    for (uint8_t byte : notes) bytes.push_back(byte);
    return Sealed(bytes);
}

SharedSong Decoded(const Bytes& code) {
    std::string error;
    // value() throws when the code is refused, so the calling test fails at once instead of
    // comparing an empty song.
    return SongCode::TryDecode(code, error).value();
}

SharedSong RoundTrip(const SharedSong& song) {
    return Decoded(SongCode::Encode(song));
}

std::string ErrorOf(const Bytes& code) {
    std::string error;
    EXPECT_FALSE(SongCode::TryDecode(code, error));
    return error;
}

TEST(SongCode, AKnownSongHasKnownBytesTextAndHash) {
    EXPECT_EQ(SongCode::Encode(Hi), HiCode);
    EXPECT_EQ(Decoded(HiCode), Hi);
    EXPECT_EQ(SongShare::ToText(HiCode), "KZ1:S1oBARQCSGkCAEYEEAjhPw==");
    EXPECT_EQ(SongCode::ContentHash(HiCode), "31c21a9d3ed90747");
}

TEST(SongCode, RoundsHalvesToEvenAndClampsTheTempo) {
    // 59.5 and 60.5 both go to the even 60. Tempos are held between 40 and 295, which is 256 whole
    // values, as many as one byte can tell apart.
    for (const auto& [bpm, stored] : {std::pair{59.5f, 60}, {60.5f, 60}, {20, 40}, {1e30f, 295}}) {
        const SharedSong song = RoundTrip({"A", Chart, bpm, 0, {{0, 0.25f}, {1, 0.75f}}});
        EXPECT_EQ(song, (SharedSong{"A", Chart, float(stored), 0, {{0, 0}, {1, 1}}}));
    }
    // A chart without a tempo comes back with its name and kind but without its notes.
    EXPECT_EQ(RoundTrip({"A", Chart, 0, 0, Hi.notes}), (SharedSong{"A", Chart}));
}

TEST(SongCode, ALongTakeKeepsItsEarliestNotesAndChordsKeepTheirOrder) {
    SharedSong take{"A", Take, 0, 3};
    // Notes go in latest first, four to each whole second, with holes 3, 2, 1, 0 inside a chord.
    // Sorting by start has to be stable to keep that order, which the hole check below relies on.
    // Of the 5000 notes 4096 stay, or 1024 chords, so the last one starts at 1023.
    for (int i = 4999; i >= 0; --i) take.notes.push_back({float(i / 4), 3, i % 3, i % 4, i % 2});
    const Bytes code = SongCode::Encode(take);
    const SharedSong song = Decoded(code);

    EXPECT_EQ(Bytes(code.begin() + 7, code.begin() + 11), (Bytes{0x80, 0x20, 0xAC, 0x02}));
    ASSERT_EQ(song.notes.size(), 4096u);
    EXPECT_FLOAT_EQ(song.notes.back().start, 1023);
    for (int i = 0; i < 4096; ++i) ASSERT_EQ(song.notes[i].hole, 3 - i % 4);
    EXPECT_EQ(SongCode::Encode(song), code);
}

TEST(SongCode, TimesThatAreNotFiniteStillMakeAValidCode) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    const SharedSong song =
        RoundTrip({"A", Take, 0, inf, {{inf, nan}, {1, inf}, {nan, -1}, {1e30f, 1}, {-inf, 1}}});
    ASSERT_EQ(song.notes.size(), 5u);
    EXPECT_TRUE(std::ranges::is_sorted(song.notes, {}, &SharedNote::start));
    EXPECT_EQ(song.notes.front().start, 0);
    // The ceiling is 2^31 - 1 hundredths of a second, about 21474836.47. Floats of this size lie 2
    // apart, hence the tolerance.
    EXPECT_NEAR(song.notes.back().start, 21474836, 2);
}

TEST(SongCode, NamesAreTrimmedCutBetweenCharactersAndRepaired) {
    std::string long32;
    for (int i = 0; i < 32; ++i) long32 += "歌";
    // 32 characters of three bytes fill the limit of 96. The leading space must be trimmed before
    // the cut, or just 31 of them would fit.
    EXPECT_EQ(RoundTrip({"\u3000" + long32 + "歌歌"}).name, long32);
    // A cut at 96 bytes would split the two-byte é, so the whole character goes.
    EXPECT_EQ(RoundTrip({std::string(95, 'a') + "é"}).name, std::string(95, 'a'));
    EXPECT_TRUE(SongCode::Encode({" \n"}).empty());
    // The odd kind byte and the bytes after the name do not make the code fail, and 0xFF, which is
    // never valid in UTF-8, becomes U+FFFD.
    EXPECT_EQ(Decoded(Sealed({'K', 'Z', 0, 0xFE, 9, 2, 'A', 0xFF, 1, 2, 3})),
              SharedSong{"A\uFFFD"});
}

TEST(SongCode, TheFirstFailingCheckNamesTheError) {
    // The order is length, mark, version, checksum, contents. The second entry has both a wrong
    // mark and a newer version, and the mark is what gets reported.
    const std::pair<Bytes, const char*> cases[] = {
        {{'K', 'Z', 1, 0, 0, 1, 'A'}, "does not contain any song data"},
        {{'K', 'X', 2, 0, 0, 1, 'A', 0, 0}, "not a harmonica song card"},
        {{'K', 'Z', 2, 0, 0, 1, 'A', 0, 0}, "newer version"},
        {Sealed({'K', 'Z', 1, 0, 0, 1}), "incomplete"},
        {Sealed({'K', 'Z', 1, 0, 0, 1, ' '}), "incomplete"},
        {ChartOf({0x81, 0x20}), "incomplete"},
        {ChartOf({1, 0}), "incomplete"},
        {ChartOf({1, 0, 0x0C}), "incomplete"},
        {ChartOf({1, 0, 0x0C, 9}), "unknown note"},
        {ChartOf({1, 0x80, 0x80, 0x80, 0x80, 0x80, 0, 0x20}), "incomplete"},
        {ChartOf({2, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0x20, 1, 0x20}), "incomplete"},
    };
    for (const auto& [code, error] : cases) {
        EXPECT_THAT(ErrorOf(code), HasSubstr(error)) << testing::PrintToString(code);
    }
    // Begins after the mark and the version, which have errors of their own, and runs on through
    // the two checksum bytes.
    for (size_t i = 3; i < HiCode.size(); ++i) {
        Bytes damaged = HiCode;
        damaged[i] ^= 0x10;
        EXPECT_THAT(ErrorOf(damaged), HasSubstr("checksum"));
    }
}

TEST(SongShare, KnowsATextCodeLongerThanAnyCardCarries) {
    const std::string longest(2220, 'A');  // 1663 bytes
    EXPECT_FALSE(SongShare::IsTooLongForACard("KZ1:" + longest));
    EXPECT_FALSE(SongShare::IsTooLongForACard("KZ1: " + longest + "\r\n \t"));
    // Without the KZ1: mark this is not a text code at all, so its length does not matter; the
    // next line adds the mark to the same characters.
    EXPECT_FALSE(SongShare::IsTooLongForACard(longest + "B"));
    EXPECT_TRUE(SongShare::IsTooLongForACard("look KZ1:" + longest + "B"));
}

TEST(SongShare, FindsATextCodeAtTheEndOfAMessage) {
    EXPECT_EQ(SongShare::FromText("try this KZ1: S1oBARQC\r\nSGkCAEYE\tEAjhPw==\u3000"), HiCode);
    // These bytes bring out + and /, the base64 characters that are neither letters nor digits,
    // and the first pair also needs padding.
    for (const Bytes& bytes : {Bytes{0xFB, 0xFF}, Bytes{0xFF, 0xEF, 0xFE}}) {
        EXPECT_EQ(SongShare::FromText(SongShare::ToText(bytes)), bytes);
    }
    for (const char* text :
         {"", "kz1:S1oB", "KZ1:S1oBAQ== nice", "KZ1:S1oBAQ", "KZ1:S1o-", "KZ1:S==="}) {
        EXPECT_FALSE(SongShare::FromText(text)) << text;
    }
}

TEST(SongShare, ATakeBecomesOneChapterThatOutlastsItsNotes) {
    const auto layout = HarmonicaLayoutSO::Default();
    const auto track =
        SongShare::ToTrack({"A", Take, 0, 3, {{3, 1, 9, 9, 1}, {1, -1, 0, 1, 5}}}, layout);
    using Note = Recording::PerformanceNote;
    // Notes come out in order of start. The 9 and 9 are held to 2 and 3, and the length of -1 is
    // raised to 0.
    EXPECT_THAT(track.Notes, testing::ElementsAre(Note{1, "Play_Harmonica_C4", "0:1:0", 0, 1},
                                                  Note{3, "Play_Harmonica_B6", "2:3:1", 1, 1}));
    // The song claims a length of 3, but its last note ends at 3 + 1.
    EXPECT_EQ(track.GetChapterDuration(0), 4);
    EXPECT_FALSE(SongShare::ToTrack(Hi, layout).IsChapterRecorded(0));
}

}  // namespace
}  // namespace Velmora::Songs::Share
