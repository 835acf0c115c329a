#include "ui/EditorTestSupport.h"
#include "ui/editor/EditorLayout.h"

#include <optional>

namespace
{
juce::String storedSize(const TemporaryHome& home)
{
    juce::PropertiesFile file(home.settingsFile(), MasterViewSettings::makeSettingsOptions());
    return file.getValue("masterViewWidth") + "x" + file.getValue("masterViewHeight");
}
} // namespace

TEST_F(EditorTest, MasterViewOpensAtTheStoredSize)
{
    struct Case
    {
        const char* name;
        std::optional<juce::String> fileText; // none: no file
        int width, height;
    };
    const Case cases[] = {
        {"no file", {}, 1200, 700},
        {"too small and too tall", TemporaryHome::sizeSettings("900", "1300"), 1000, 1200},
        {"too wide and too short", TemporaryHome::sizeSettings("3000", "500"), 2400, 640},
        {"corrupt", R"(<PROPERTIES><VALUE name="masterViewWidth" val="15)", 1200, 700},
    };

    auto& p = addProcessor();
    for (const auto& c : cases)
    {
        home.settingsFile().deleteFile();
        if (c.fileText)
            home.writeSettings(*c.fileText);

        auto editor = openEditor(p);
        EditorTestAccess access{*editor};
        access.toggleView();
        EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, c.width, c.height)) << c.name;

        // Going back to the single view restores the fixed window.
        access.toggleView();
        EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 500, 590)) << c.name;
    }
}

TEST_F(EditorTest, OnlyRealMasterViewResizesAndClosingInTheMasterViewAreStored)
{
    auto& p = addProcessor();
    {
        auto editor = openEditor(p);
        EditorTestAccess access{*editor};

        access.toggleView();
        access.toggleView();
        access.toggleView();
        EXPECT_FALSE(home.settingsFile().exists()) << "the switch itself stores nothing";

        editor->setSize(1500, 800); // as the host or the corner resizer would
        EXPECT_EQ(storedSize(home), "1500x800") << "stored at once, without waiting for the delayed save";

        access.toggleView();
        editor->setSize(600, 600); // the single view never stores
        EXPECT_EQ(storedSize(home), "1500x800");

        access.toggleView();
        EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 1500, 800));
    }

    // A stored size outside the limits is clamped on entry but only written back when the window closes.
    {
        home.writeSettings(TemporaryHome::sizeSettings("900", "1300"));
        auto editor = openEditor(p);
        EditorTestAccess{*editor}.toggleView();
        EXPECT_EQ(storedSize(home), "900x1300");
        editor.reset();
        EXPECT_EQ(storedSize(home), "1000x1200");
    }

    // Closing in the single view leaves the file alone.
    {
        auto editor = openEditor(p);
        home.writeSettings("<PROPERTIES/>");
        editor.reset();
        EXPECT_EQ(storedSize(home), "x");
    }
}

// Hosts may impose sizes outside the view's limits: Ardour applies the single view's size to a
// master view it reopens, and after the switch. The layout stays legal, the editor asks for the size
// it had before, and neither the imposed nor the corrected size replaces the stored one.
TEST_F(EditorTest, AnIllegalSizeFromTheHostIsLaidOutLegallyCorrectedAndNeverStored)
{
    const juce::Rectangle<int> imposed[] = {{500, 590}, {3000, 600}, {1300, 1500}};
    const juce::Rectangle<int> user{1300, 690};
    const auto userLayout = EditorLayout::computeMasterView(user.getWidth(), user.getHeight());

    home.writeSettings(TemporaryHome::sizeSettings("1300", "690"));
    auto& p = addProcessor();
    auto editor = openEditor(p);
    EditorTestAccess access{*editor};
    access.toggleView();
    ASSERT_EQ(editor->getLocalBounds(), user);

    for (const auto& size : imposed)
    {
        editor->setSize(size.getWidth(), size.getHeight()); // as a host's onSize reaches the editor
        EXPECT_EQ(access.component("masterPad").getBounds(), userLayout.masterPad) << size.toString();
        EXPECT_EQ(access.component("masterPanel").getBounds(), userLayout.masterPanel) << size.toString();
        EXPECT_EQ(storedSize(home), "1300x690") << size.toString();

        EXPECT_TRUE(UiTest::waitFor([&] { return editor->getLocalBounds() == user; }, 2000))
            << size.toString();
        EXPECT_EQ(storedSize(home), "1300x690") << size.toString();
    }

    // The single view holds its one size the same way; a corrected master view stores nothing when
    // the window closes.
    home.writeSettings(TemporaryHome::sizeSettings("1500", "800"));
    editor = openEditor(p);
    EditorTestAccess second{*editor};
    editor->setSize(1200, 700); // the single view's only legal size is its own
    EXPECT_EQ(second.component("xyPad").getBounds(), juce::Rectangle<int>(500, 500));
    EXPECT_TRUE(UiTest::waitFor([&] { return editor->getLocalBounds() == juce::Rectangle<int>(500, 590); }));
    second.toggleView();
    editor->setSize(900, 600);
    EXPECT_TRUE(UiTest::waitFor([&] { return editor->getLocalBounds() == juce::Rectangle<int>(1500, 800); }));
    editor.reset();
    EXPECT_EQ(storedSize(home), "1500x800");

    // The user's next resize is stored again.
    editor = openEditor(p);
    EditorTestAccess{*editor}.toggleView();
    editor->setSize(1400, 750);
    EXPECT_EQ(storedSize(home), "1400x750");
}
