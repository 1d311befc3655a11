#pragma once

#include "app/Widgets.h"
#include "game/tutorial/TutorialDirector.h"

// The kinds of page that the tutorial and the help are made of. A page is named by its `id`; its
// words are "tutorial.<id>.title" and "tutorial.<id>.text" in the table "Tutorial".
namespace Velmora::App {

/// A picture with a few words about it.
struct Topic {
    std::string id;
    std::string title;
    std::string text;

    Phrase Title() const { return {"tutorial." + id + ".title", title, "Tutorial"}; }
    Phrase Body() const { return {"tutorial." + id + ".text", text, "Tutorial"}; }
    std::string Sprite() const { return "tutorial/" + id; }
};

/// How to play, which both the tutorial and the help tell.
namespace Topics {
inline const Topic Lanes{"lanes", "Follow the notes",
                         "When a falling note reaches the line, press the hole below it. Hold on "
                         "until the note has passed."};
inline const Topic Blow{"blow", "White notes: blow",
                        "Blowing is breathing out.\nJust press the hole."};
inline const Topic Draw{
    "draw", "Green notes: draw",
    "Drawing is breathing in. Hold the round breath button or the space bar, then press the hole."};
}  // namespace Topics

inline constexpr Vec2 TopicPictureSize{640, 480};

/// A new page with a sheet of paper that pops up.
DialogParts SheetPage(SceneObject& panel, std::string name, Vec2 size);

/// One topic, and a button called "Next".
SceneObject& StoryPage(SceneObject& panel, const Topic& topic, Phrase next);

/// Topics side by side, and a button called "Next".
SceneObject& LessonPage(SceneObject& panel, const Topic& lesson, const std::vector<Topic>& topics,
                        Phrase next);

struct ActionLook {
    float radius = ButtonSize / 2;  ///< of the control's corners
    float inset = 0;                ///< how far inside its rectangle the control is drawn
    float halo = 10;                ///< the width of the ring around it
    float rippleReach = 34;         ///< beyond the ring
    /// Of a hand that points at its centre, from that centre; zero for no hand.
    Vec2 fingertip{0};
    Vec2 anchor = Center;  ///< a point of the control
    Vec2 at{0};            ///< the words' centre, from the anchor
};
/// The cat asks for a press, beside whichever control the director lights.
SceneObject& ActionPage(Tutorial::TutorialDirector& director, const Topic& topic,
                        const ActionLook& look);

/// A pointing hand that nods toward its fingertip, drawn over the lit control.
void PointingHand(SceneObject& holder, std::string_view sprite, Vec2 pointing);

}  // namespace Velmora::App
