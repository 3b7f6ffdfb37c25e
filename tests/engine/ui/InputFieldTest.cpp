/*
 * Follows an input field from gaining the focus to losing it, with typed text fed in through the
 * static TextInput. The fixture places a field and, below it, a button that serves as somewhere
 * else to click. Platform hooks and field listeners write to one log, so the tests can check how
 * starting, changing, stopping and ending follow each other. Take hands over the log and empties
 * it, so a check sees just the events since the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiTestDriver.h"

using namespace engine;

namespace {

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        TextInput::SetPlatformHooks({[this] { log_.push_back("start"); }, [this] { log_.push_back("stop"); }});
        field_ = Place(UiFactory::CreateInputField(canvas_, "Code"), {0, 200}, {500, 100})->GetComponent<InputField>();
        Place(UiFactory::CreateButton(canvas_, "Other"), {0, -300}, {300, 100});
        field_->onValueChanged.AddListener([this](const std::string& s) { log_.push_back("changed " + s); });
        field_->onEndEdit.AddListener([this](const std::string& s) { log_.push_back("end " + s); });
        Frames(1);
    }
    std::vector<std::string> Take() { return std::exchange(log_, {}); }

    InputField* field_ = nullptr;
    std::vector<std::string> log_;
    UiTestDriver ui_;
};

TEST_F(InputFieldTest, FocusStartsAndStopsTextInput) {
    EXPECT_FALSE(TextInput::IsActive());
    TextInput::Feed("ignored");  // nobody has focus
    EXPECT_EQ(field_->text(), "");

    ASSERT_TRUE(ui_.Click("Canvas/Code"));
    EXPECT_TRUE(field_->isFocused());
    EXPECT_EQ(Take(), (std::vector<std::string>{"start"}));
    ASSERT_TRUE(ui_.Click("Canvas/Code"));  // pressing it again keeps the focus
    EXPECT_TRUE(Take().empty());

    TextInput::Feed("礼包");
    TextInput::Feed("A1");
    // Each Feed reports once, with the whole text and not just the added part.
    EXPECT_EQ(Take(), (std::vector<std::string>{"changed 礼包", "changed 礼包A1"}));
    EXPECT_EQ(field_->textComponent()->text(), "礼包A1");

    ASSERT_TRUE(ui_.Click("Canvas/Other"));  // focus elsewhere ends the edit
    EXPECT_FALSE(field_->isFocused());
    // Text input stops before the end-of-edit listener runs.
    EXPECT_EQ(Take(), (std::vector<std::string>{"stop", "end 礼包A1"}));
    TextInput::Feed("late");
    EXPECT_EQ(field_->text(), "礼包A1");
}

TEST_F(InputFieldTest, AFocusedFieldShowsABlinkingCaretAfterTheText) {
    // No caret exists until the field first has the focus.
    EXPECT_EQ(field_->caret(), nullptr);
    ASSERT_TRUE(ui_.Click("Canvas/Code"));
    Image* caret = field_->caret();
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->IsActiveAndEnabled());
    EXPECT_FALSE(caret->raycastTarget()) << "the caret takes no presses";
    // Reads the position anew at each call, so one lambda serves before and after typing.
    auto x = [&] { return dynamic_cast<RectTransform*>(caret->transform())->WorldCenter().x; };
    auto* textRect = dynamic_cast<RectTransform*>(field_->textComponent()->transform());
    const float emptyX = x();
    EXPECT_NEAR(emptyX, textRect->WorldBounds().x, 4.0f) << "at the start of an empty field";

    TextInput::Feed("AB12");
    Frames(1);
    const float typedX = x();
    EXPECT_GT(typedX, emptyX + 10) << "after the typed text";
    EXPECT_NEAR(typedX - textRect->WorldBounds().x, field_->textComponent()->preferredWidth() * 0.5f, 4.0f)
        << "at the end of the text (one screen pixel is two units)";
    // It blinks on the unscaled clock: hidden for the second half of each beat.
    Frames(36);  // 0.6 s
    EXPECT_FALSE(caret->enabled());
    Frames(30);  // 1.1 s
    EXPECT_TRUE(caret->enabled());
    Frames(30);
    EXPECT_FALSE(caret->enabled());
    // At about 1.6 s the caret is in a hidden half, so seeing it one frame later shows that the
    // edit, not the clock, turned it on.
    TextInput::Backspace();  // an edit shows it again at once
    Frames(1);
    EXPECT_TRUE(caret->enabled());
    EXPECT_LT(x(), typedX);

    ASSERT_TRUE(ui_.Click("Canvas/Other"));
    EXPECT_FALSE(caret->enabled()) << "no caret without the focus";
    Frames(40);
    EXPECT_FALSE(caret->enabled());
}

TEST_F(InputFieldTest, BackspacePasteLimitAndReturn) {
    // The limit counts characters, not bytes: the four that fit below take twelve bytes.
    field_->SetCharacterLimit(4);
    field_->ActivateInputField();
    // Drops the start entry that taking the focus has logged.
    Take();
    TextInput::Feed("服装");
    TextInput::Backspace();  // one character, all three bytes of it
    EXPECT_EQ(field_->text(), "服");
    Application::SetClipboardText("公司\n名字");
    // Without the break there are 服 and four pasted characters, five in all, so 字 is cut.
    TextInput::Paste();  // the line break goes; the limit cuts the rest
    EXPECT_EQ(field_->text(), "服公司名");
    TextInput::Feed("x");
    EXPECT_EQ(field_->text(), "服公司名");
    TextInput::Feed("\xFF");  // a broken byte becomes a replacement character, not garbage
    // The field was still full, so the broken byte added nothing and logged nothing; these two
    // remove 名 and then 司.
    TextInput::Backspace();
    TextInput::Backspace();
    // This is the first byte of a three-byte character on its own; with room for it now, it is
    // stored as U+FFFD, the bytes EF BF BD.
    TextInput::Feed("\xE5");
    EXPECT_EQ(field_->text(), "服公\xEF\xBF\xBD");
    EXPECT_EQ(Take(), (std::vector<std::string>{"changed 服装", "changed 服", "changed 服公司名", "changed 服公司",
                                                 "changed 服公", "changed 服公\xEF\xBF\xBD"}));
    TextInput::Submit();
    EXPECT_FALSE(TextInput::IsActive());
    EXPECT_EQ(Take(), (std::vector<std::string>{"stop", "end 服公\xEF\xBF\xBD"}));
}

TEST_F(InputFieldTest, PlaceholderCodeChangesAndMarkupInARichLabel) {
    Graphic* placeholder = field_->placeholder();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->enabled());
    field_->SetText("abc");
    EXPECT_FALSE(placeholder->enabled());
    // Silent for listeners, yet the placeholder still has to come back for the empty text.
    field_->SetTextWithoutNotify("");
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_EQ(Take(), (std::vector<std::string>{"changed abc"}));

    // Typed markup in a rich label is shown as typed.
    auto* rich = Place(CreateUiObject("Shown", field_->gameObject()), {0, 0}, {500, 100})->AddComponent<RichText>();
    field_->SetTextComponent(rich);
    field_->SetText("<color=red>x</color>");
    // A single run holding the tags as text means they were not parsed; the ASSERT also guards the
    // index below.
    ASSERT_EQ(rich->runs().size(), 1u);
    EXPECT_EQ(rich->runs()[0].text, "<color=red>x</color>");

    // A field that goes away while focused gives the focus back.
    field_->ActivateInputField();
    EXPECT_TRUE(TextInput::IsActive());
    field_->gameObject()->SetActive(false);
    EXPECT_FALSE(TextInput::IsActive());
    // The object is made active again first, so that the refusal below comes from not being
    // interactable.
    field_->gameObject()->SetActive(true);
    field_->SetInteractable(false);
    field_->ActivateInputField();
    EXPECT_FALSE(TextInput::IsActive());
}

}  // namespace
