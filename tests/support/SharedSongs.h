#pragma once

#include "game/songcode/SharedSong.h"

namespace Velmora::Testing {

/// Each note takes two bytes of the song code; with a one-letter name, 826 fill the largest card.
Songs::Share::SharedSong SharedChart(std::string name, int noteCount);
Songs::Share::SharedSong SharedTake(std::string name, int noteCount);

std::string TextCodeOf(const Songs::Share::SharedSong& song);

}  // namespace Velmora::Testing
