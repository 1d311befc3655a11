/*
 * Makes repeatable songs to share, and the text code of a song. SharedTake starts from the chart
 * that SharedChart makes and changes its kind and timing.
 */
#include "support/SharedSongs.h"

#include "engine/base/Random.h"
#include "game/songcode/SongCode.h"
#include "game/songcode/SongShare.h"

namespace Velmora::Testing {

using namespace Songs::Share;

SharedSong SharedChart(std::string name, int noteCount) {
    SharedSong song{.name = std::move(name), .kind = SharedSongKind::Chart, .bpm = 96};
    // The count is the seed, so a name does not alter the notes.
    SeededRandom random(noteCount);
    for (float beat = 0; noteCount-- > 0; beat += song.notes.back().length) {
        // Braces fix the order of the draws from left to right.
        song.notes.push_back({beat, 0.5f * float(random.RangeInt(1, 4)), random.RangeInt(0, 3),
                              random.RangeInt(0, 4), random.RangeInt(0, 2)});
    }
    return song;
}

SharedSong SharedTake(std::string name, int noteCount) {
    SharedSong song = SharedChart(std::move(name), noteCount);
    song.kind = SharedSongKind::Take;
    song.bpm = 0;
    // Needs at least one note, as `back()` of an empty list is undefined.
    song.seconds = song.notes.back().start + 3;
    return song;
}

std::string TextCodeOf(const SharedSong& song) {
    return SongShare::ToText(SongCode::Encode(song));
}

}  // namespace Velmora::Testing
