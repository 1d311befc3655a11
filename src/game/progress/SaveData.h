#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The saved game. Field names and their order are those of the stored JSON.
namespace Velmora::Game {

struct SavedNote {
    double time = 0;  ///< seconds in the recording layout
    std::string audioEvent;
    std::string inputId;
    double duration = 0;
    float velocity = 1;
};

struct SavedChapter {
    int index = 0;
    double duration = 0;
};

struct SavedTrack {
    std::string songId;
    std::vector<SavedNote> notes;
    std::vector<SavedChapter> chapters;
};

struct SavedChartNote {
    float beat = 0;
    float beats = 0;
    int octave = 0;
    int hole = 0;
    int dir = 0;
};

struct SavedCustomSong {
    std::string id;  ///< "custom_7"
    std::string displayName;
    float bpm = 0;  ///< 0 without chart notes
    std::vector<SavedChartNote> chartNotes;
};

struct SaveData {
    int version = 2;
    std::vector<std::string> completed;
    int tutorialChapterDone = 0;
    int tutorialPageChapter = -1;  ///< -1 for none
    int tutorialPageIndex = 0;
    std::string lastSongId;
    std::vector<SavedTrack> tracks;
    std::vector<SavedCustomSong> customSongs;
    int customSongSeq = 0;  ///< how many custom songs were ever made
    bool openingSeen = false;
    bool creditsSeen = false;

    /// Nothing unless `json` is a JSON object. A member that is missing or of the wrong type takes
    /// its default, an unknown one is ignored, and a number is brought within what the game can
    /// use.
    static std::optional<SaveData> FromJson(std::string_view json);
    std::string ToJson() const;
};

}  // namespace Velmora::Game
