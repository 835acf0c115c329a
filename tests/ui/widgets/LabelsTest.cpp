/*
 * Tests ClickableLabel and EditableLabel, first with synthetic mouse events from
 * UiTest::MouseGesture and no window, then inside a real desktop window on a private X server
 * where focus moves and the framework's release rules apply. ClickableLabel must fire onClick once
 * per release, whatever the button or where the release lands, and it must never turn on or open
 * an editor. EditableLabel counts as armed when it is editable on both single and double click,
 * and as idle when it is editable on neither. A press arms it; Return or any focus loss disarms
 * it. In a window, a click opens the editor, Return commits, Escape discards and losing focus
 * keeps the typed text.
 */
#include "ui/RealWindow.h"
#include "ui/UiTestSupport.h"
#include "ui/widgets/ClickableLabel.h"
#include "ui/widgets/EditableLabel.h"

#include <gtest/gtest.h>

namespace
{
using juce::ModifierKeys;

// One row of the click table: the button modifier to press with, where the release lands, and
// whether a drag comes between press and release.
struct ClickCase
{
    const char* name;
    int button;
    juce::Point<float> releaseAt;
    bool dragBeforeRelease;
};

TEST(ClickableLabel, FiresOncePerReleaseWhateverTheButtonOrPosition)
{
    // Releases fall inside, far outside, and at negative coordinates of the 80x20 label, yet each
    // case expects exactly one click.
    const ClickCase cases[] = {
        {"left inside", ModifierKeys::leftButtonModifier, {20, 10}, false},
        {"right inside", ModifierKeys::rightButtonModifier, {20, 10}, false},
        {"middle inside", ModifierKeys::middleButtonModifier, {20, 10}, false},
        {"left released elsewhere", ModifierKeys::leftButtonModifier, {300, 200}, false},
        {"left after a drag", ModifierKeys::leftButtonModifier, {25, 12}, true},
        {"right after a drag outside", ModifierKeys::rightButtonModifier, {-40, 90}, true},
    };

    for (const auto& c : cases)
    {
        // A new label for each case keeps clicks and isOn from carrying over between rows.
        ClickableLabel label;
        label.setBounds(0, 0, 80, 20);
        int clicks = 0;
        label.onClick = [&] { ++clicks; };

        UiTest::MouseGesture mouse(label, ModifierKeys(c.button));
        mouse.press({20, 10});
        EXPECT_EQ(clicks, 0) << c.name << ": a press alone is no click";
        if (c.dragBeforeRelease)
            mouse.drag({60, 40});
        mouse.release(c.releaseAt);
        EXPECT_EQ(clicks, 1) << c.name;
        EXPECT_FALSE(label.isOn) << c.name;
        EXPECT_EQ(label.getCurrentTextEditor(), nullptr) << c.name;
    }
}

TEST(ClickableLabel, DoubleClickFiresTwiceAndEmptyCallbackIsIgnored)
{
    ClickableLabel label;
    label.setBounds(0, 0, 80, 20);
    int clicks = 0;
    label.onClick = [&] { ++clicks; };

    UiTest::MouseGesture mouse(label);
    // The click counts 1 and 2 each give a release, and the extra mouseDoubleClick must add none,
    // so the total is two.
    mouse.press({10, 10}, 1);
    mouse.release({10, 10}, 1);
    mouse.press({10, 10}, 2);
    mouse.release({10, 10}, 2);
    static_cast<juce::Component&>(label).mouseDoubleClick(
        UiTest::mouseEvent(label, {10, 10}, {10, 10}, ModifierKeys::leftButtonModifier, false, 2));
    EXPECT_EQ(clicks, 2);

    // With the callback cleared, a full click must neither call anything nor count.
    label.onClick = nullptr;
    mouse.click({10, 10});
    EXPECT_EQ(clicks, 2);
}

bool isArmed(const EditableLabel& label)
{
    return label.isEditableOnSingleClick() && label.isEditableOnDoubleClick();
}

bool isIdle(const EditableLabel& label)
{
    return !label.isEditableOnSingleClick() && !label.isEditableOnDoubleClick();
}

// Return with the given modifier flags and no text character.
juce::KeyPress returnKey(int modifiers = 0)
{
    return juce::KeyPress(juce::KeyPress::returnKey, ModifierKeys(modifiers), 0);
}

struct EditableLabelTest : ::testing::Test
{
    EditableLabelTest()
    {
        label.setBounds(0, 0, 200, 24);
        // dontSendNotification keeps the starting text out of textChanges, so the tests count only
        // edits.
        label.setText("Track", juce::dontSendNotification);
        label.onTextChange = [this] { ++textChanges; };
    }

    EditableLabel label;
    // Declared after label because members are built in declaration order and the gesture holds
    // the label.
    UiTest::MouseGesture mouse{label};
    int textChanges = 0;
};

TEST_F(EditableLabelTest, StartsIdleAndCentred)
{
    EXPECT_TRUE(isIdle(label));
    EXPECT_EQ(label.getJustificationType(), juce::Justification::centred);
    EXPECT_FALSE(label.doesLossOfFocusDiscardChanges());
    EXPECT_FALSE(label.getWantsKeyboardFocus());
}

// Without a window the framework never opens the text editor (a release needs a peer to count as
// inside), so these cover the press and key handling; the window tests below cover editing.
TEST_F(EditableLabelTest, PressArmsAndReturnDisarms)
{
    // The press arms the label and makes it want keyboard focus so that Return can reach it.
    mouse.press({50, 12});
    EXPECT_TRUE(isArmed(label));
    EXPECT_FALSE(label.doesLossOfFocusDiscardChanges());
    EXPECT_TRUE(label.getWantsKeyboardFocus());
    EXPECT_EQ(label.getCurrentTextEditor(), nullptr) << "the press itself opens nothing";
    mouse.drag({90, 14});
    mouse.release({90, 14});
    EXPECT_TRUE(isArmed(label));

    EXPECT_TRUE(label.keyPressed(returnKey()));
    EXPECT_TRUE(isIdle(label));
    EXPECT_FALSE(label.getWantsKeyboardFocus());
}

TEST_F(EditableLabelTest, ReturnWithAModifierIsNotConsumed)
{
    mouse.press({50, 12});
    mouse.drag({90, 14});
    mouse.release({90, 14});

    // Return with any of these modifiers is passed on, returns false and leaves the label armed.
    for (int modifier : {ModifierKeys::shiftModifier, ModifierKeys::ctrlModifier, ModifierKeys::altModifier,
                         ModifierKeys::commandModifier})
    {
        EXPECT_FALSE(label.keyPressed(returnKey(modifier))) << modifier;
        EXPECT_TRUE(isArmed(label)) << modifier;
    }
    EXPECT_FALSE(label.keyPressed(juce::KeyPress('a')));
    EXPECT_FALSE(label.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(isArmed(label));
}

TEST_F(EditableLabelTest, ReturnWhileIdleIsConsumedAndChangesNothing)
{
    // Return is taken even when idle, so a plain Return never travels past the label.
    EXPECT_TRUE(label.keyPressed(returnKey()));
    EXPECT_TRUE(isIdle(label));
}

TEST_F(EditableLabelTest, PressOnAnArmedLabelChangesNothing)
{
    mouse.press({50, 12});
    mouse.drag({90, 14});
    mouse.release({90, 14});
    // Losing "loss of focus keeps changes" or re-arming would show here.
    label.setEditable(true, true, true);
    mouse.press({50, 12});
    EXPECT_TRUE(isArmed(label));
    EXPECT_TRUE(label.doesLossOfFocusDiscardChanges());
    EXPECT_EQ(label.getCurrentTextEditor(), nullptr);
}

TEST_F(EditableLabelTest, FocusLossDisarmsWhateverTheCause)
{
    mouse.press({50, 12});
    // Both focus-change causes must disarm, so the label does not depend on how focus left.
    label.focusLost(juce::Component::focusChangedByMouseClick);
    EXPECT_TRUE(isIdle(label));

    label.focusLost(juce::Component::focusChangedDirectly);
    EXPECT_TRUE(isIdle(label));
}
// In a real window: focus moves, and the framework's release rules apply.
struct EditableLabelInWindow : ::testing::Test
{
    void SetUp() override
    {
        auto& server = UiTest::PrivateXServer::get();
        // When the X server is missing, the assert stops SetUp with the server's reported problem,
        // and the test body does not run.
        ASSERT_TRUE(server.isRunning()) << server.getProblem();

        label.setText("Track", juce::dontSendNotification);
        label.onTextChange = [this] { ++textChanges; };
        top.addAndMakeVisible(label);
        top.addAndMakeVisible(other);
        // onLabel (150, 22) lies inside these bounds and onOther (150, 72) inside the editor
        // below.
        label.setBounds(50, 10, 200, 24);
        other.setBounds(50, 60, 200, 24);
        top.setSize(300, 100);
        // The window is created last, after the children and sizes are set on top.
        window = std::make_unique<UiTest::DesktopWindow>(top);
    }

    // Resetting here destroys the window before top and the label it shows.
    void TearDown() override { window.reset(); }

    bool editorOpen() const { return label.getCurrentTextEditor() != nullptr; }

    juce::Component top;
    EditableLabel label;
    juce::TextEditor other; // something else that takes the focus
    std::unique_ptr<UiTest::DesktopWindow> window;
    int textChanges = 0;
    const juce::Point<int> onLabel{150, 22}, onOther{150, 72};
};

TEST_F(EditableLabelInWindow, ClickEditsReturnCommitsEscapeDiscards)
{
    window->click(onLabel);
    // The editor opens through the window's event handling, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(UiTest::waitFor([&] { return editorOpen(); }));
    EXPECT_TRUE(isIdle(label)) << "the editor took the focus, so the label is no longer editable";
    EXPECT_TRUE(label.getCurrentTextEditor()->hasKeyboardFocus(false));

    // Select-all makes the typing replace "Track" rather than add to it.
    window->key("ctrl+a");
    window->type("Lead Vocal");
    window->key("Return");
    ASSERT_TRUE(UiTest::waitFor([&] { return !editorOpen(); }));
    EXPECT_EQ(label.getText(), "Lead Vocal");
    EXPECT_EQ(textChanges, 1);
    EXPECT_TRUE(isIdle(label));

    // The cycle starts anew; Escape throws the typing away.
    window->click(onLabel);
    ASSERT_TRUE(UiTest::waitFor([&] { return editorOpen(); }));
    window->type("xyz");
    window->key("Escape");
    ASSERT_TRUE(UiTest::waitFor([&] { return !editorOpen(); }));
    EXPECT_EQ(label.getText(), "Lead Vocal");
    EXPECT_EQ(textChanges, 1);
}

TEST_F(EditableLabelInWindow, FocusLossWhileEditingKeepsTheText)
{
    window->click(onLabel);
    ASSERT_TRUE(UiTest::waitFor([&] { return editorOpen(); }));
    window->key("ctrl+a");
    window->type("Bass");
    // Clicking the other editor moves the focus away, and since focus loss keeps changes the typed
    // text is committed.
    window->click(onOther);
    ASSERT_TRUE(UiTest::waitFor([&] { return !editorOpen(); }));
    EXPECT_EQ(label.getText(), "Bass");
    EXPECT_EQ(textChanges, 1);
    EXPECT_TRUE(isIdle(label));
}

TEST_F(EditableLabelInWindow, DraggedPressArmsUntilReturnOrFocusLoss)
{
    // The release at onLabel plus 60 is still inside the label, yet the move turns it into a drag,
    // which arms without opening an editor.
    window->move(onLabel);
    window->press();
    window->move(onLabel + juce::Point<int>{60, 2});
    window->release();
    EXPECT_TRUE(isArmed(label));
    EXPECT_TRUE(label.hasKeyboardFocus(false));
    EXPECT_FALSE(editorOpen());

    window->key("shift+Return");
    EXPECT_TRUE(isArmed(label)) << "Shift+Return is not the label's";
    window->key("Return");
    EXPECT_TRUE(UiTest::waitFor([&] { return isIdle(label); }));
    EXPECT_FALSE(editorOpen());

    // A following click opens the editor at its release.
    window->click(onLabel);
    ASSERT_TRUE(UiTest::waitFor([&] { return editorOpen(); }));
    window->key("Escape");
    ASSERT_TRUE(UiTest::waitFor([&] { return !editorOpen(); }));

    // Armed, then the focus goes elsewhere: idle again.
    window->move(onLabel);
    window->press();
    window->move(onLabel + juce::Point<int>{60, 2});
    window->release();
    ASSERT_TRUE(isArmed(label));
    window->click(onOther);
    EXPECT_TRUE(UiTest::waitFor([&] { return isIdle(label); }));
    EXPECT_FALSE(editorOpen());
    // Neither arming nor disarming nor the discarded edit counts as a text change.
    EXPECT_EQ(textChanges, 0);
}
} // namespace
