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
    double duration = 0;  ///< seconds
    float velocity = 1;   ///< 0 to 1
};

struct SavedChapter {
    int index = 0;        ///< the chapter, from 0
    double duration = 0;  ///< seconds of its take
};

struct SavedTrack {
    std::string songId;
    std::vector<SavedNote> notes;
    std::vector<SavedChapter> chapters;
};

struct SavedChartNote {
    float beat = 0;   ///< from the start of the song, which has one chapter
    float beats = 0;  ///< its length
    int octave = 0;   ///< an `Octave`
    int hole = 0;     ///< 0 to 3 within the octave
    int dir = 0;      ///< a `BreathDirection`
};

struct SavedCustomSong {
    std::string id;  ///< "custom_7"
    std::string displayName;
    float bpm = 0;  ///< 0 without chart notes
    std::vector<SavedChartNote> chartNotes;
};

struct SaveData {
    int version = 2;  ///< written, and ignored when read
    std::vector<std::string> completed;
    int tutorialChapterDone = 0;   ///< how many tutorial chapters are finished; it only grows
    int tutorialPageChapter = -1;  ///< -1 for none
    int tutorialPageIndex = 0;     ///< within that chapter
    std::string lastSongId;
    std::vector<SavedTrack> tracks;
    std::vector<SavedCustomSong> customSongs;
    int customSongSeq = 0;  ///< how many custom songs were ever made
    bool openingSeen = false;
    bool creditsSeen = false;

    /// Nothing unless `json` is a JSON object. A member that is missing or of the wrong type takes
    /// its default, an unknown one is ignored, and a number is brought within what the game can
    /// use. What is of the wrong type, or a number beyond what a field can hold, is named in
    /// `unread`, such as "customSongs" or "tracks[0].notes[3]".
    static std::optional<SaveData> FromJson(std::string_view json,
                                            std::vector<std::string>* unread = nullptr);
    std::string ToJson() const;
};

}  // namespace Velmora::Game
