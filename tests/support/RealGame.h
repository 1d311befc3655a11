#pragma once

#include <map>

#include "support/Desktop.h"

namespace Velmora::Testing {

/// `build/tolvane` itself, played with the mouse by someone who has finished the tutorial. Where
/// its controls are, and what they look like, is learnt from a rehearsal without a window; so it
/// waits for what it sees, and never for a length of time.
class RealGame {
public:
    /// Returns once the opening is over. `sharing` rehearses the share screen as well.
    explicit RealGame(bool sharing = false);
    /// With `saveMembers` in the save as well, as `GameDriver::StartAsRegular` takes them, on a
    /// screen of that size as Xvfb takes it.
    RealGame(std::string_view saveMembers, const std::string& screen);

    Desktop desktop;

    Process& Program() { return *_process; }
    std::string Saved() const;

    bool Shows(std::string_view control) const;
    void Await(std::string_view control) const;
    /// Clicks it, again if need be, until that has had its effect.
    void Click(std::string_view control, const std::function<bool()>& effect);
    /// Until `next` shows.
    void Click(std::string_view control, std::string_view next);
    void PointAt(std::string_view control);

    /// Makes a song of the player's own, typing its name.
    void NameNewSong(const std::string& name);

private:
    RealGame(bool sharing, std::string_view saveMembers, const std::string& screen);

    struct Landmark {
        Vec2 point;
        Bitmap look;
    };

    void Rehearse(bool sharing, std::string_view saveMembers);
    void Require(bool happened, std::string_view what) const;

    std::map<std::string_view, Landmark> _landmarks;
    std::unique_ptr<Process> _process;
};

}  // namespace Velmora::Testing
