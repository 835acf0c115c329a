#include "ui/EditorTestSupport.h"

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
