#include "ui/SidebarTestSupport.h"

using namespace MasterTest;
using namespace SidebarTest;

namespace
{
void typeInto(juce::Component& target, const juce::String& text)
{
    for (auto c : text)
        target.keyPressed(juce::KeyPress((int)c, juce::ModifierKeys(), c));
}

class SidebarRename : public SidebarFixture
{
protected:
    void SetUp() override
    {
        SidebarFixture::SetUp();
        publish("a", "Vocal");
        publish("b", "Drums");
        publish("c", "Bass");
        refresh();
    }

    void openRename(int row) { click(labelOf(row), {}, juce::ModifierKeys::rightButtonModifier); }

    // Return and Escape reach the field's callbacks through the message loop.
    void pressKey(int keyCode)
    {
        sidebar.getRenameEditor().keyPressed(juce::KeyPress(keyCode));
        pumpMessages();
    }

    // Every command in the queue must be a rename; returns the names per id.
    std::vector<juce::String> renamesFor(const juce::String& id)
    {
        std::vector<juce::String> names;
        for (const auto& c : takeCommands(id))
        {
            EXPECT_TRUE(c.hasName);
            EXPECT_FALSE(c.hasPanDepth);
            EXPECT_LT(c.sideLowCutHz, 0.0f);
            EXPECT_GT(c.postedAtMs, 0.0);
            names.push_back(c.newName);
        }
        return names;
    }

    using Names = std::vector<juce::String>;
};
} // namespace

TEST_F(SidebarRename, RightClickOpensTheFieldOverTheNameWithEverythingSelected)
{
    openRename(1);
    auto& field = sidebar.getRenameEditor();
    ASSERT_TRUE(sidebar.isRenaming());
    EXPECT_TRUE(field.isVisible());
    EXPECT_EQ(field.getText(), "Drums");
    EXPECT_EQ(field.getHighlightedRegion(), juce::Range<int>(0, 5));
    EXPECT_EQ(field.getBounds(), SidebarLayout::rowBounds(1).label);
    EXPECT_FALSE(sidebar.getLabel(1).isVisible());

    // Rebuilds keep the field over its row and what was typed.
    typeInto(field, "Kit");
    refresh();
    EXPECT_FALSE(sidebar.getLabel(1).isVisible());
    EXPECT_EQ(field.getText(), "Kit");
    EXPECT_TRUE(renamesFor("b").empty());
    savePng(render(sidebar), "master-sidebar-rename.png");
}

TEST_F(SidebarRename, ReturnCommitsTheTrimmedNameOnce)
{
    openRename(0);
    typeInto(sidebar.getRenameEditor(), "  Lead Vox  ");
    pressKey(juce::KeyPress::returnKey);

    EXPECT_FALSE(sidebar.isRenaming());
    EXPECT_FALSE(sidebar.getRenameEditor().isVisible());
    EXPECT_EQ(renamesFor("a"), Names{"Lead Vox"});
    EXPECT_EQ(entry("a").trackName, "Vocal"); // the row shows the new name once the instance publishes it
}

TEST_F(SidebarRename, CommittedNamesAreNeverEmptyAndAtMost64Characters)
{
    const juce::String nonAscii =
        juce::String::repeatedString(juce::String(juce::CharPointer_UTF8("\xc3\xa9")), 64);
    struct Case
    {
        juce::String typed, sent;
    } cases[] = {{"", "Track"},
                 {"    ", "Track"},
                 {juce::String::repeatedString("x", 70), juce::String::repeatedString("x", 64)},
                 {nonAscii + "zz", nonAscii},
                 {"Unchanged", "Unchanged"}};

    for (const auto& c : cases)
    {
        openRename(2);
        auto& field = sidebar.getRenameEditor();
        field.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)); // clears the selected name
        typeInto(field, c.typed);
        EXPECT_LE(field.getText().length(), 64);
        pressKey(juce::KeyPress::returnKey);
        EXPECT_EQ(renamesFor("c"), Names{c.sent}) << c.typed;
    }
    EXPECT_EQ(nonAscii.getNumBytesAsUTF8(), 128u);
}

TEST_F(SidebarRename, BlankNameOpensWithTrack)
{
    publish("a", "   ");
    refresh();
    openRename(0);
    EXPECT_EQ(sidebar.getRenameEditor().getText(), "Track");
}

TEST_F(SidebarRename, EscapePostsNothing)
{
    openRename(0);
    typeInto(sidebar.getRenameEditor(), "Nope");
    pressKey(juce::KeyPress::escapeKey);
    EXPECT_FALSE(sidebar.isRenaming());
    EXPECT_FALSE(sidebar.getRenameEditor().isVisible());
    pumpMessages();
    EXPECT_TRUE(renamesFor("a").empty());
}

TEST_F(SidebarRename, APressElsewhereOnlyCommits)
{
    openRename(0);
    typeInto(sidebar.getRenameEditor(), "Lead");

    // A press inside the field is the field's own business.
    sidebar.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), labelOf(0), {},
                                       1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &sidebar, &sidebar, juce::Time(),
                                       labelOf(0), juce::Time(), 1, false));
    EXPECT_TRUE(sidebar.isRenaming());

    click(muteOf(1));
    EXPECT_FALSE(sidebar.isRenaming());
    EXPECT_FALSE(entry("b").mute);
    EXPECT_EQ(renamesFor("a"), Names{"Lead"});

    // A right-press on another name while one is open commits; the next one opens.
    openRename(1);
    openRename(2);
    EXPECT_FALSE(sidebar.isRenaming());
    EXPECT_EQ(renamesFor("b"), Names{"Drums"});
    openRename(2);
    EXPECT_TRUE(sidebar.isRenaming());
    EXPECT_EQ(sidebar.getRenameEditor().getText(), "Bass");
}

TEST_F(SidebarRename, FieldFollowsItsRowAndClosesWhenTheInstanceLeaves)
{
    openRename(2);
    typeInto(sidebar.getRenameEditor(), "Sub");

    registry->removeInstance("a");
    refresh();
    EXPECT_EQ(sidebar.getRenameEditor().getBounds(), SidebarLayout::rowBounds(1).label);

    registry->removeInstance("c");
    refresh();
    EXPECT_FALSE(sidebar.isRenaming());
    EXPECT_FALSE(sidebar.getRenameEditor().isVisible());
    pumpMessages();
    EXPECT_TRUE(renamesFor("c").empty());
}

TEST_F(SidebarRename, TheNameUnderTheFieldStaysHiddenUntilTheRefreshAfterTheCommit)
{
    openRename(1);
    typeInto(sidebar.getRenameEditor(), "Kick");
    publish("b", "Drums"); // ticks go on while the user types
    refresh();
    refresh();
    EXPECT_TRUE(sidebar.isRenaming());
    EXPECT_EQ(sidebar.getRenameEditor().getText(), "Kick");
    EXPECT_FALSE(sidebar.getLabel(1).isVisible());
    EXPECT_TRUE(sidebar.getLabel(0).isVisible());

    pressKey(juce::KeyPress::returnKey);
    EXPECT_FALSE(sidebar.isRenaming());
    EXPECT_FALSE(sidebar.getLabel(1).isVisible()); // until the next refresh
    refresh();
    EXPECT_TRUE(sidebar.getLabel(1).isVisible());
    EXPECT_EQ(sidebar.getLabel(1).getText(), "Drums"); // the new name shows once b has applied it
    EXPECT_EQ(renamesFor("b"), Names{"Kick"});
}

TEST_F(SidebarRename, FieldMovesWithTheScrolledList)
{
    for (int i = 0; i < 20; ++i)
        publish("z" + juce::String(i), "More " + juce::String(i));
    refresh();

    openRename(2);
    const_cast<juce::Viewport&>(sidebar.getViewport()).setViewPosition(0, 27);
    refresh();
    EXPECT_EQ(sidebar.getRenameEditor().getBounds(), SidebarLayout::rowBounds(1).label);
}

//==============================================================================
namespace
{
// The sidebar in a real window on the private X server, for what depends on keyboard focus.
// Mouse and keys come from xdotool, as from a user.
class SidebarRenameInWindow : public SidebarRename
{
protected:
    void SetUp() override
    {
        auto& server = UiTest::PrivateXServer::get();
        ASSERT_TRUE(server.isRunning()) << server.getProblem();
        SidebarRename::SetUp();

        top.setSize(320, 400);
        top.addAndMakeVisible(sidebar);
        other.setBounds(200, 10, 100, 24);
        top.addAndMakeVisible(other);
        window = std::make_unique<UiTest::DesktopWindow>(top);
    }

    void TearDown() override { window.reset(); }

    void rightClick(juce::Point<float> at) { window->click(at.roundToInt(), 3); }

    // A real right-click on the row's label and typing, each step waited for.
    void typeIntoRename(int row, const juce::String& text)
    {
        rightClick(labelOf(row));
        ASSERT_TRUE(UiTest::waitFor([this] { return sidebar.getRenameEditor().hasKeyboardFocus(true); }));
        window->type(text);
        ASSERT_TRUE(UiTest::waitFor([&] { return sidebar.getRenameEditor().getText().endsWith(text); }));
    }
    void leftClick(juce::Point<float> at) { window->click(at.roundToInt()); }

    // Straight into the window's peer, without running the message loop in between: the order
    // in which a quick user's events can meet messages that are still queued.
    void clickWithoutPumping(juce::Point<float> at, juce::ModifierKeys::Flags button)
    {
        auto* peer = top.getPeer();
        ASSERT_NE(peer, nullptr);
        for (auto mods : {juce::ModifierKeys(), juce::ModifierKeys(button), juce::ModifierKeys()})
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, ++eventTime);
    }

    juce::Component top;
    juce::TextEditor other; // something else that takes the focus
    std::unique_ptr<UiTest::DesktopWindow> window;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F(SidebarRenameInWindow, TypingGoesToTheOpenFieldAndReturnPostsExactlyOneCommand)
{
    rightClick(labelOf(1));
    ASSERT_TRUE(UiTest::waitFor([this] { return sidebar.isRenaming(); }));
    EXPECT_TRUE(sidebar.getRenameEditor().hasKeyboardFocus(true));

    window->type("Kit");
    window->key("Return");
    ASSERT_TRUE(UiTest::waitFor([this] { return !sidebar.isRenaming(); }));
    pumpMessages(100); // the focus loss from hiding the field comes after
    EXPECT_EQ(renamesFor("b"), Names{"Kit"});
}

// Under a window manager the click that opens the field can also activate the window: the X focus
// goes out to the host's window and comes back, and the framework then gives the focus back to the
// component that had it before, without telling the field. The field takes it back, also when a
// slow window manager (or a remote display) hands the focus around long after the click.
TEST_F(SidebarRenameInWindow, TheFieldTakesBackAFocusTheWindowManagerMovedAway)
{
    auto* peer = top.getPeer();
    ASSERT_NE(peer, nullptr);
    for (const int focusBackAfterMs : {0, 1500})
    {
        SCOPED_TRACE(focusBackAfterMs);
        leftClick({250.0f, 22.0f});
        ASSERT_TRUE(other.hasKeyboardFocus(false));

        peer->handleFocusLoss(); // the window manager activates the host's window
        clickWithoutPumping(labelOf(1), juce::ModifierKeys::rightButtonModifier);
        if (focusBackAfterMs > 0)
            pumpMessages(focusBackAfterMs);
        peer->handleFocusGain(); // and the focus comes back to the plug-in's window
        EXPECT_FALSE(sidebar.getRenameEditor().hasKeyboardFocus(false));

        ASSERT_TRUE(
            UiTest::waitFor([this] { return sidebar.getRenameEditor().hasKeyboardFocus(false); }, 2000));
        window->type("Kit");
        window->key("Return");
        ASSERT_TRUE(UiTest::waitFor([this] { return !sidebar.isRenaming(); }));
        pumpMessages(100);
        EXPECT_EQ(renamesFor("b"), Names{"Kit"});
        EXPECT_TRUE(other.getText().isEmpty());
    }
}

// A focus that really went, moments after the field opened, stays gone: no focus change that
// follows brings it back to the closed field.
TEST_F(SidebarRenameInWindow, ARealFocusLossRightAfterOpeningEndsTheRename)
{
    rightClick(labelOf(0));
    ASSERT_TRUE(UiTest::waitFor([this] { return sidebar.getRenameEditor().hasKeyboardFocus(false); }));
    sidebar.getRenameEditor().insertTextAtCaret("Lead");
    clickWithoutPumping({250.0f, 22.0f}, juce::ModifierKeys::leftButtonModifier); // into the other field
    EXPECT_TRUE(other.hasKeyboardFocus(false));

    auto* peer = top.getPeer();
    ASSERT_NE(peer, nullptr);
    peer->handleFocusLoss();
    peer->handleFocusGain();
    pumpMessages(300);
    EXPECT_FALSE(sidebar.isRenaming());
    EXPECT_TRUE(other.hasKeyboardFocus(false));
    EXPECT_EQ(renamesFor("a"), Names{"Lead"});

    window->type("x");
    EXPECT_TRUE(UiTest::waitFor([this] { return other.getText() == "x"; }));
}

TEST_F(SidebarRenameInWindow, LosingTheFocusCommits)
{
    typeIntoRename(0, "Lead");
    leftClick({250.0f, 22.0f}); // into the other field
    ASSERT_TRUE(UiTest::waitFor([this] { return !sidebar.isRenaming(); }));
    EXPECT_TRUE(other.hasKeyboardFocus(false));
    EXPECT_EQ(renamesFor("a"), Names{"Lead"});
}

TEST_F(SidebarRenameInWindow, EscapeStaysACancelAfterTheFocusGoes)
{
    typeIntoRename(0, "Nope");
    window->key("Escape");
    ASSERT_TRUE(UiTest::waitFor([this] { return !sidebar.isRenaming(); }));
    leftClick({250.0f, 22.0f});
    pumpMessages(100);
    EXPECT_TRUE(renamesFor("a").empty());
}

TEST_F(SidebarRenameInWindow, APressOnAnotherRowsMuteOnlyCommits)
{
    typeIntoRename(0, "Lead");
    leftClick(muteOf(1));
    ASSERT_TRUE(UiTest::waitFor([this] { return !sidebar.isRenaming(); }));
    pumpMessages(100);
    EXPECT_FALSE(entry("b").mute);
    EXPECT_EQ(renamesFor("a"), Names{"Lead"});
}

TEST_F(SidebarRenameInWindow, ALateFocusLossDoesNotCloseTheNextRename)
{
    typeIntoRename(0, "Lead");

    // Commit by a press elsewhere and open the next rename before the loop reports the focus
    // loss caused by hiding the first field.
    clickWithoutPumping({66.0f, 300.0f}, juce::ModifierKeys::leftButtonModifier);
    clickWithoutPumping(labelOf(1), juce::ModifierKeys::rightButtonModifier);
    pumpMessages(100);

    EXPECT_TRUE(sidebar.isRenaming());
    EXPECT_EQ(renamesFor("a"), Names{"Lead"});
    EXPECT_TRUE(renamesFor("b").empty());
}

TEST_F(SidebarRenameInWindow, RealClicksAndDragsSwitchEachRowOnce)
{
    leftClick(muteOf(0));
    EXPECT_TRUE(entry("a").mute);

    window->move(soloOf(0).roundToInt());
    window->press();
    for (int row : {1, 2, 1})
        window->move(soloOf(row).roundToInt());
    window->release();
    EXPECT_TRUE(entry("a").solo);
    EXPECT_TRUE(entry("b").solo);
    EXPECT_TRUE(entry("c").solo);

    // The selection dot takes the mouse itself; a press on it changes nothing.
    const auto before = registry->getSnapshot();
    leftClick(dotOf(1));
    const auto after = registry->getSnapshot();
    EXPECT_EQ(after.at("b").shown, before.at("b").shown);
    EXPECT_EQ(after.at("b").mute, before.at("b").mute);
    EXPECT_EQ(after.at("b").solo, before.at("b").solo);
}

//==============================================================================
namespace
{
// A second window beside the first, with a sidebar and a text field of its own, as a second
// editor of the process would have.
class SidebarRenameBesideAnotherInWindow : public SidebarRenameInWindow
{
protected:
    void SetUp() override
    {
        SidebarRenameInWindow::SetUp();
        if (HasFatalFailure())
            return;
        secondSidebar.setSize(184, 400);
        secondSidebar.updateFromSnapshot(registry->getSnapshot());
        secondTop.setSize(320, 400);
        secondTop.addAndMakeVisible(secondSidebar);
        secondOther.setBounds(200, 10, 100, 24);
        secondTop.addAndMakeVisible(secondOther);
        secondWindow = std::make_unique<UiTest::DesktopWindow>(secondTop, juce::Point<int>(400, 0));
    }

    void TearDown() override
    {
        secondWindow.reset();
        SidebarRenameInWindow::TearDown();
    }

    juce::Component secondTop;
    MasterSidebarComponent secondSidebar;
    juce::TextEditor secondOther;
    std::unique_ptr<UiTest::DesktopWindow> secondWindow;
};
} // namespace

// The user goes to the other window while the field has just opened, and that window gets back the
// focus it had, without the field being told. The field must not take the focus out of that window:
// the rename ends as with any loss of focus, and the other window's own rename works as usual.
TEST_F(SidebarRenameBesideAnotherInWindow, AnOpenFieldNeverTakesTheFocusFromAnotherWindow)
{
    auto* secondPeer = secondTop.getPeer();
    ASSERT_NE(secondPeer, nullptr);
    secondWindow->click({250, 22});
    ASSERT_TRUE(UiTest::waitFor([this] { return secondOther.hasKeyboardFocus(false); }));
    secondPeer->handleFocusLoss(); // the first window is activated

    typeIntoRename(0, "Lead");
    secondPeer->handleFocusGain(); // and the second one again
    pumpMessages(300);
    EXPECT_TRUE(secondOther.hasKeyboardFocus(false));
    EXPECT_FALSE(sidebar.isRenaming());
    EXPECT_EQ(renamesFor("a"), Names{"Lead"});

    secondWindow->click(labelOf(1).roundToInt(), 3);
    ASSERT_TRUE(UiTest::waitFor([this] { return secondSidebar.getRenameEditor().hasKeyboardFocus(false); }));
    secondWindow->type("Kit");
    secondWindow->key("Return");
    ASSERT_TRUE(UiTest::waitFor([this] { return !secondSidebar.isRenaming(); }));
    pumpMessages(100);
    EXPECT_EQ(renamesFor("b"), Names{"Kit"});
    EXPECT_FALSE(sidebar.isRenaming());
    EXPECT_TRUE(secondOther.getText().isEmpty());
    EXPECT_TRUE(other.getText().isEmpty());
}
