#pragma once

#include <string_view>

namespace Velmora::Testing {

/// For `StartAsRegular`: every song is complete, and the last has a recording of a few seconds.
inline constexpr std::string_view FinishedGame = R"(
    "completed": ["happy_birthday", "twinkle_twinkle", "ode_to_joy", "jasmine_flower",
                  "auld_lang_syne"],
    "tracks": [{
        "songId": "auld_lang_syne",
        "notes": [{"time": 2.5, "audioEvent": "Play_Harmonica_G4", "inputId": "0:3:0",
                   "duration": 1}],
        "chapters": [{"index": 0, "duration": 5}, {"index": 1, "duration": 4},
                     {"index": 2, "duration": 4}, {"index": 3, "duration": 4}]}])";

}  // namespace Velmora::Testing
