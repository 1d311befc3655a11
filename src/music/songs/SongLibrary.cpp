/*
 * Finds built-in songs by position or by pointer and lends raw pointers without sharing ownership.
 * All skips gaps, so a position in its result need not be the song's chain index.
 */
#include "music/songs/SongLibrary.h"

namespace Velmora::Songs {

std::vector<SongDefinition*> SongLibrary::All() const {
    std::vector<SongDefinition*> present;
    for (const auto& song : songs) {
        if (song) present.push_back(song.get());
    }
    return present;
}

int SongLibrary::ChainIndexOf(const SongDefinition* song) const {
    for (size_t i = 0; song && i < songs.size(); ++i) {
        if (songs[i].get() == song) return int(i);
    }
    return -1;
}

SongDefinition* SongLibrary::At(int index) const {
    return index >= 0 && size_t(index) < songs.size() ? songs[index].get() : nullptr;
}

}  // namespace Velmora::Songs
