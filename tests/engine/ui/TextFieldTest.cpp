/*
 * Types, pastes and composes text in a single field and compares its value, label and caret with
 * what should result. The fixture taps the field as it is built, so each test begins with the
 * field selected and ready for input.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/UiTest.h"

namespace Velmora::Testing {
namespace {

using namespace testing;

class TextFieldTest : public UiTest {
protected:
    TextFieldTest() {
        SceneObject& object = Put(*canvas, "Field", {{0, 0}, {200, 50}}).Object();
        field = object.Add<TextField>();
        field->label = AddRect(object, "Label").Stretch().Object().Add<Text>();
        field->label->align = {0, 0.5f};
        field->caret = Put(field->label->Object(), "Caret", {{0, 0}, {2, 50}});
        ui.Tap("Field");
    }

    Ref<TextField> field;
};

TEST_F(TextFieldTest, EditsByCharacterWithinItsLimit) {
    field->characterLimit = 5;
    ui.Type("a口琴😀");
    // Left and Backspace remove 琴, Home and Delete remove the a, and Right leaves the caret
    // between the two characters that remain, where the paste goes in.
    for (Key key : {Key::Left, Key::Backspace, Key::Home, Key::Delete, Key::Right}) Hit(key);
    EXPECT_EQ(field->Value(), "口😀");

    // The escape character is dropped, the line break becomes a space and the invalid byte becomes
    // U+FFFD. Two characters were there, so three of the pasted ones fit the limit of 5.
    ui.device.clipboard = "\x1B猫\n\xFFtoo long";
    Hit(Key::Paste);
    EXPECT_EQ(field->Value(), "口猫 \uFFFD😀");
    ui.Type("x");
    EXPECT_EQ(field->Value(), "口猫 \uFFFD😀");
}

TEST_F(TextFieldTest, ShowsWhatIsBeingComposedButKeepsOnlyWhatIsCommitted) {
    int submits = 0;
    field->onSubmit.Add(*field, [&] { ++submits; });
    ui.Type("a");
    ui.device.Send(TextInput{"mao", true});
    // While text is being composed, neither key may act on the field: the a stays, and this Enter
    // is missing from the count of submits below.
    Hit(Key::Backspace);
    Hit(Key::Enter);
    EXPECT_EQ(field->label->text, "amao");
    EXPECT_EQ(field->Value(), "a");

    ui.Type("猫");
    Hit(Key::Enter);
    EXPECT_EQ(field->label->text, "a猫");
    EXPECT_EQ(submits, 1);
}

TEST_F(TextFieldTest, TheCaretGoesWhereItIsPutAndStaysInSight) {
    ui.Type("一二三");
    ui.Tap({40, 25});
    ui.Type("-");
    EXPECT_EQ(field->Value(), "一-二三");

    ui.Type("a very long name indeed");
    // The text is now wider than the field's 200, so it must shift left to keep the caret inside
    // the right edge.
    EXPECT_THAT(field->caret->GetRect().ScreenRect().max.x, AllOf(Gt(180), Le(200)));
    Hit(Key::Home);
    EXPECT_NEAR(field->caret->GetRect().ScreenRect().min.x, 0, 0.01);
}

TEST_F(TextFieldTest, HoldsTheInputMethodOnlyWhileSelected) {
    EXPECT_TRUE(ui.device.textInputOpen);
    // This point lies outside the field, so the tap deselects it.
    ui.Tap({300, 200});
    ui.Type("lost");
    EXPECT_FALSE(ui.device.textInputOpen);
    EXPECT_EQ(field->Value(), "");

    field->Focus();
    EXPECT_TRUE(EventSystem::Current()->IsTyping());
    field->Object().Destroy();
    EXPECT_FALSE(ui.device.textInputOpen);
    EXPECT_FALSE(EventSystem::Current()->IsTyping());
}

}  // namespace
}  // namespace Velmora::Testing
