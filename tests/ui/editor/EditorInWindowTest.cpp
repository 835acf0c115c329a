#include "ui/EditorTestSupport.h"
#include "ui/editor/EditorLayout.h"

// The editor on a real (private Xvfb) window, driven by real X input.
class EditorInWindow : public EditorTest
{
protected:
    void SetUp() override
    {
        auto& server = UiTest::PrivateXServer::get();
        ASSERT_TRUE(server.isRunning()) << server.getProblem();
    }
};

TEST_F(EditorInWindow, NameFieldIsNotOverwrittenWhileTheUserTypes)
{
    auto& p = addProcessor();
    auto editor = openEditor(p);
    EditorTestAccess access{*editor};
    UiTest::DesktopWindow window(*editor);
    waitUntilAllPublished();
    auto& name = access.nameLabel();
    const auto onName = name.getBounds().getCentre();

    window.click(onName);
    ASSERT_TRUE(UiTest::waitFor([&] { return name.getCurrentTextEditor() != nullptr; }));
    window.key("ctrl+a");
    window.type("Kick");

    p.setTrackName("Renamed elsewhere"); // as a rename from another editor's sidebar would
    UiTest::pump(100);
    ASSERT_NE(name.getCurrentTextEditor(), nullptr);
    EXPECT_EQ(name.getCurrentTextEditor()->getText(), "Kick");
    EXPECT_EQ(name.getText(), "Track");

    // Escape drops the typing; the next tick then shows the name from elsewhere.
    window.key("Escape");
    EXPECT_TRUE(UiTest::waitFor([&] { return name.getText() == "Renamed elsewhere"; }));

    // Typing and Return renames this instance.
    window.click(onName);
    ASSERT_TRUE(UiTest::waitFor([&] { return name.getCurrentTextEditor() != nullptr; }));
    window.key("ctrl+a");
    window.type("Snare");
    window.key("Return");
    EXPECT_TRUE(UiTest::waitFor([&] { return statusOf(p).trackName == "Snare"; }));
    EXPECT_EQ(p.getTrackName(), "Snare");
}

TEST_F(EditorInWindow, ClickingTheViewLabelSwitchesViews)
{
    auto& p = addProcessor();
    auto editor = openEditor(p);
    EditorTestAccess access{*editor};
    UiTest::DesktopWindow window(*editor);

    window.click(access.viewToggleLabel().getBounds().getCentre());
    ASSERT_TRUE(UiTest::waitFor([&] { return access.isMasterView(); }));
    EXPECT_EQ(editor->getBounds().getWidth(), 1200);
    EXPECT_EQ(editor->getBounds().getHeight(), 700);
    EXPECT_FALSE(home.settingsFile().exists());

    window.click(access.viewToggleLabel().getBounds().getCentre());
    ASSERT_TRUE(UiTest::waitFor([&] { return !access.isMasterView(); }));
    EXPECT_EQ(editor->getLocalBounds(), juce::Rectangle<int>(0, 0, 500, 590));
}

namespace
{
// A host's frame around the editor that answers every size change of the editor with the size it
// imposes, 5 ms later on a timer or through the message queue, as often as it is allowed to. Its
// own timer shows whether the message thread still gets round to it.
class ImposingHost : public juce::Component, private juce::Timer
{
public:
    enum class Answer
    {
        timer,
        queue
    };

    ImposingHost(juce::Component& editorToHold, Answer how, juce::Rectangle<int> size, int answers)
        : editor(editorToHold), answer(how), imposed(size), answersLeft(answers)
    {
        setBounds(0, 0, 1400, 900);
        addAndMakeVisible(editor);
    }

    ~ImposingHost() override { removeChildComponent(&editor); }

    void childBoundsChanged(juce::Component* child) override
    {
        if (child != &editor)
            return;
        ++editorSizeChanges;
        if (editor.getLocalBounds() == imposed || answersLeft == 0)
            return;
        --answersLeft;
        if (answer == Answer::timer)
            answerTimer.startTimer(5);
        else
            juce::MessageManager::callAsync(
                [this, alive = juce::Component::SafePointer(this)]
                {
                    if (alive != nullptr)
                        impose();
                });
    }

    void impose() { editor.setSize(imposed.getWidth(), imposed.getHeight()); }

    int editorSizeChanges = 0;
    int ticks = 0;

private:
    void timerCallback() override { ++ticks; }

    struct AnswerTimer : juce::Timer
    {
        explicit AnswerTimer(ImposingHost& h) : host(h) {}
        void timerCallback() override
        {
            stopTimer();
            host.impose();
        }
        ImposingHost& host;
    };

    juce::Component& editor;
    Answer answer;
    juce::Rectangle<int> imposed;
    int answersLeft;
    AnswerTimer answerTimer{*this};

public:
    void startTicking() { startTimer(10); }
};

// Far more answers than the editor asks for, yet few enough that an editor that never stops asking
// fails instead of holding the message thread for good.
constexpr int insisting = 20000;
} // namespace

// A window manager on a screen too small for the master view, or a tiling one, holds the window at
// a size below the limits whatever the editor asks. The editor asks a few times, then keeps a legal
// layout clipped by the window, stores nothing, and the message thread stays free.
TEST_F(EditorInWindow, AHostThatInsistsOnAnIllegalSizeIsAskedOnlyAFewTimes)
{
    const juce::Rectangle<int> imposed{1000, 600};
    const auto clipped = EditorLayout::computeMasterView(1000, 640);

    struct Case
    {
        const char* name;
        ImposingHost::Answer answer;
        int answers;
        juce::Rectangle<int> settled;
    };
    const Case cases[] = {
        {"once, timer", ImposingHost::Answer::timer, 1, {1300, 690}},
        {"insisting, timer", ImposingHost::Answer::timer, insisting, imposed},
        {"insisting, queue", ImposingHost::Answer::queue, insisting, imposed},
    };

    auto& p = addProcessor();
    for (const auto& c : cases)
    {
        home.writeSettings(TemporaryHome::sizeSettings("1300", "690"));
        auto editor = openEditor(p);
        EditorTestAccess access{*editor};
        access.toggleView();
        ASSERT_EQ(editor->getLocalBounds(), juce::Rectangle<int>(1300, 690));

        {
            ImposingHost host(*editor, c.answer, imposed, c.answers);
            UiTest::DesktopWindow window(host);
            host.startTicking();
            host.impose();
            UiTest::pump(1000);

            EXPECT_EQ(editor->getLocalBounds(), c.settled)
                << c.name << ": " << editor->getLocalBounds().toString();
            EXPECT_LE(host.editorSizeChanges, 2 * EditorSizing::requestsPerImposedSize + 2) << c.name;
            EXPECT_GT(host.ticks, 10) << c.name << ": the message thread was held";
        }
        if (c.settled == imposed)
        {
            EXPECT_EQ(access.component("masterPad").getBounds(), clipped.masterPad) << c.name;
            EXPECT_EQ(access.component("masterPanel").getBounds(), clipped.masterPanel) << c.name;
            EXPECT_TRUE(imposed.contains(access.viewToggleLabel().getBounds())) << c.name;
        }
        editor.reset();

        juce::PropertiesFile file(home.settingsFile(), MasterViewSettings::makeSettingsOptions());
        EXPECT_EQ(file.getValue("masterViewWidth") + "x" + file.getValue("masterViewHeight"), "1300x690")
            << c.name;
    }
}

// Ardour on a small screen holds the master view at 800 x 590 whatever it asks. The view stays laid
// out at its minimum, clipped, but "Single View" keeps to the window, and a click on it switches to
// the single view, which fits.
TEST_F(EditorInWindow, TheViewToggleStaysInReachWhileTheHostHoldsTheMasterViewNarrow)
{
    const juce::Rectangle<int> imposed{800, 590};

    auto& p = addProcessor();
    auto editor = openMasterView(p);
    EditorTestAccess access{*editor};
    ImposingHost host(*editor, ImposingHost::Answer::timer, imposed, insisting);
    UiTest::DesktopWindow window(host);
    host.impose();
    UiTest::pump(1000);
    ASSERT_EQ(editor->getLocalBounds(), imposed);
    ASSERT_EQ(access.component("masterPad").getBounds(),
              EditorLayout::computeMasterView(1000, 640).masterPad);

    const auto shownToggle = access.viewToggleLabel().getBounds().getIntersection(editor->getLocalBounds());
    ASSERT_EQ(shownToggle, access.viewToggleLabel().getBounds())
        << "the window hides the toggle at " << access.viewToggleLabel().getBounds().toString();

    window.click(shownToggle.getCentre());
    ASSERT_TRUE(UiTest::waitFor([&] { return !access.isMasterView(); }));
    UiTest::pump(500);
    EXPECT_EQ(editor->getLocalBounds(), imposed);
    EXPECT_EQ(access.component("xyPad").getBounds(), EditorLayout::computeSingleView(500, 590).xyPad);
    EXPECT_TRUE(imposed.contains(access.viewToggleLabel().getBounds()));
}
