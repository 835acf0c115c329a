#include "ui/EditorLayout.h"
#include "ui/EditorTestSupport.h"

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

// Hosts may impose sizes outside the view's limits, such as Ardour forcing the size of the first
// opening onto an editor reopened in the master view. The layout stays legal, the editor asks for
// the nearest legal size, and neither the imposed nor the corrected size replaces the user's.
TEST_F(EditorTest, AnIllegalSizeFromTheHostIsLaidOutLegallyCorrectedAndNeverStored)
{
    struct Case
    {
        const char* name;
        int width, height;
        juce::Rectangle<int> legal;
    };
    const Case cases[] = {
        {"the single view's size", 500, 590, {1000, 640}},
        {"too wide and too short", 3000, 600, {2400, 640}},
        {"too tall", 1300, 1500, {1300, 1200}},
    };

    home.writeSettings(TemporaryHome::sizeSettings("1300", "690"));
    auto& p = addProcessor();
    auto editor = openEditor(p);
    EditorTestAccess access{*editor};
    access.toggleView();
    ASSERT_EQ(editor->getLocalBounds(), juce::Rectangle<int>(1300, 690));

    for (const auto& c : cases)
    {
        editor->setSize(c.width, c.height); // as a host's onSize reaches the editor
        const auto legalLayout = EditorLayout::computeMasterView(c.legal.getWidth(), c.legal.getHeight());
        EXPECT_EQ(access.component("masterPad").getBounds(), legalLayout.masterPad) << c.name;
        EXPECT_EQ(access.component("masterPanel").getBounds(), legalLayout.masterPanel) << c.name;
        EXPECT_EQ(storedSize(home), "1300x690") << c.name;

        EXPECT_TRUE(UiTest::waitFor([&] { return editor->getLocalBounds() == c.legal; }, 2000)) << c.name;
        EXPECT_EQ(storedSize(home), "1300x690") << c.name;
    }

    // Closing at the corrected size keeps the user's; the user's next resize is stored again.
    editor.reset();
    EXPECT_EQ(storedSize(home), "1300x690");
    editor = openEditor(p);
    EditorTestAccess{*editor}.toggleView();
    editor->setSize(1400, 800);
    EXPECT_EQ(storedSize(home), "1400x800");

    // The single view holds its one size the same way, and never stores.
    EditorTestAccess{*editor}.toggleView();
    editor->setSize(1200, 700);
    EXPECT_EQ(EditorTestAccess{*editor}.component("xyPad").getBounds(), juce::Rectangle<int>(500, 500));
    EXPECT_TRUE(UiTest::waitFor([&] { return editor->getLocalBounds() == juce::Rectangle<int>(500, 590); }));
    EXPECT_EQ(storedSize(home), "1400x800");
}
