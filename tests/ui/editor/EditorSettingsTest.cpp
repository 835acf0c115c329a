#include "ui/editor/MasterViewSettings.h"

#include "ui/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace
{
std::unique_ptr<juce::PropertiesFile> openSettings()
{
    return MasterViewSettings::openSettingsFile(MasterViewSettings::makeSettingsOptions());
}
} // namespace

TEST(EditorSettings, FileLivesInTheMakersFolderUnderHome)
{
    TemporaryHome home;
    const auto options = MasterViewSettings::makeSettingsOptions();
    EXPECT_EQ(options.applicationName, "Quillmar");
    EXPECT_EQ(options.filenameSuffix, "settings");
    EXPECT_EQ(options.folderName, "Kestervane Audio");
    EXPECT_EQ(options.osxLibrarySubFolder, "Application Support");
    EXPECT_EQ(options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ(options.millisecondsBeforeSaving, 300);
    EXPECT_FALSE(options.commonToAllUsers);
    EXPECT_FALSE(options.ignoreCaseOfKeyNames);
    EXPECT_FALSE(options.doNotSave);
    EXPECT_EQ(options.processLock, nullptr);
    EXPECT_EQ(options.getDefaultFile(), home.settingsFile());
}

TEST(EditorSettings, ReadsDefaultsClampedValuesAndSurvivesBrokenFiles)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> fileText; // none: no file at all; raw bytes, not always UTF-8
        int width, height;
    };
    const auto sizes = [](const char* width, const char* height)
    { return TemporaryHome::sizeSettings(width, height).toStdString(); };
    const Case cases[] = {
        {"no file", {}, 1200, 700},
        {"in range", sizes("1500", "800"), 1500, 800},
        {"below and above", sizes("900", "1300"), 1000, 1200},
        {"above and below", sizes("3000", "500"), 2400, 640},
        {"not numbers", sizes("wide", ""), 1000, 640},
        {"huge numbers", sizes("99999999999999999999", "-99999999999"), -1, -1},
        {"only width", R"(<PROPERTIES><VALUE name="masterViewWidth" val="1300"/></PROPERTIES>)", 1300, 700},
        {"truncated xml", R"(<PROPERTIES><VALUE name="masterViewWidth" val="15)", 1200, 700},
        {"other root", R"(<SETTINGS><VALUE name="masterViewWidth" val="1500"/></SETTINGS>)", 1200, 700},
        {"binary junk", "\x01\x02\xff\xfe garbage \x80", 1200, 700},
        {"empty file", "", 1200, 700},
        // JUCE's XML reader never returns on this one (a second declaration inside the root).
        {"declaration inside the root",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n<?xml verso1i\"ncrding=\"UT\"?>e\n"
         "<PROPERTIES1i\"n=.AE name=\"masterViewWidth& va:l=\"wide\"/>\n</PROPERTIES>\n",
         1200, 700},
        {"doctype",
         "<!DOCTYPE x [<!ENTITY a \"b\">]><PROPERTIES><VALUE name=\"masterViewWidth\" val=\"1500\"/>"
         "</PROPERTIES>",
         1200, 700},
        // what the framework's reader handles safely: a byte-order mark, comments, line breaks
        {"comment", sizes("1500", "800") + "<!-- note -->", 1500, 800},
        {"byte-order mark", "\xef\xbb\xbf" + sizes("1500", "800"), 1500, 800},
        {"line breaks and comments",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- kept by hand -->\r\n<PROPERTIES>\r\n"
         "  <VALUE name=\"masterViewWidth\" val=\"1500\"/>\n  <!-- was 700 -->\n"
         "  <VALUE name=\"masterViewHeight\" val=\"800\"/>\r\n</PROPERTIES>\r\n",
         1500, 800},
    };

    for (const auto& c : cases)
    {
        TemporaryHome home;
        if (c.fileText)
            home.writeSettings(c.fileText->c_str());

        auto settings = openSettings();
        const auto size = MasterViewSettings::readSize(settings.get());
        if (c.width < 0)
        {
            // Whatever the digits wrap to, the result stays inside the limits.
            EXPECT_TRUE(juce::isPositiveAndNotGreaterThan(size.getWidth() - 1000, 1400)) << c.name;
            EXPECT_TRUE(juce::isPositiveAndNotGreaterThan(size.getHeight() - 640, 560)) << c.name;
            continue;
        }
        EXPECT_EQ(size, juce::Rectangle<int>(c.width, c.height)) << c.name << " " << size.toString();
    }

    EXPECT_EQ(MasterViewSettings::readSize(nullptr), juce::Rectangle<int>(1200, 700));
}

TEST(EditorSettings, WritesClampedValuesAtOnceAndOnlyWhenChanged)
{
    TemporaryHome home;
    {
        auto settings = openSettings();
        MasterViewSettings::writeSize(*settings, 1500, 800);
        ASSERT_TRUE(home.settingsFile().existsAsFile());

        auto reread = openSettings();
        EXPECT_EQ(reread->getValue("masterViewWidth"), "1500");
        EXPECT_EQ(reread->getValue("masterViewHeight"), "800");

        MasterViewSettings::writeSize(*settings, 5000, 10);
        EXPECT_EQ(MasterViewSettings::readSize(openSettings().get()), juce::Rectangle<int>(2400, 640));

        // The same size again leaves the file alone.
        const auto before = home.settingsFile().getLastModificationTime();
        home.settingsFile().setLastModificationTime(before - juce::RelativeTime::hours(1));
        const auto marked = home.settingsFile().getLastModificationTime();
        MasterViewSettings::writeSize(*settings, 2400, 640);
        EXPECT_EQ(home.settingsFile().getLastModificationTime(), marked);
    }

    // A corrupt file is replaced by a readable one on the next write.
    home.writeSettings("<PROPERTIES><VALUE");
    auto settings = openSettings();
    MasterViewSettings::writeSize(*settings, 1100, 900);
    EXPECT_EQ(MasterViewSettings::readSize(openSettings().get()), juce::Rectangle<int>(1100, 900));
}

// Whatever stands where the file should be and cannot be trusted to JUCE's reader is moved aside, its
// bytes kept, replacing an older one; the editor then starts from the defaults and saves anew.
TEST(EditorSettings, BadFileIsMovedAsideNotDeleted)
{
    const juce::String tooLarge = TemporaryHome::sizeSettings("1500", "800") +
                                  juce::String::repeatedString(" ", 64 * 1024); // over 64 KB: not read
    for (const char* bad : {"<PROPERTIES><VALUE", "\xff\xfe<\0P\0", tooLarge.toRawUTF8()})
    {
        TemporaryHome home;
        const auto aside = MasterViewSettings::asideFile(home.settingsFile());
        home.writeSettings("older");
        ASSERT_TRUE(home.settingsFile().moveFileTo(aside));
        home.writeSettings(bad);

        auto settings = openSettings();
        juce::MemoryBlock kept;
        EXPECT_TRUE(aside.loadFileAsData(kept));
        EXPECT_EQ(kept, juce::MemoryBlock(bad, std::strlen(bad))) << bad;
        EXPECT_FALSE(home.settingsFile().exists());
        EXPECT_EQ(MasterViewSettings::readSize(settings.get()), juce::Rectangle<int>(1200, 700));
        MasterViewSettings::writeSize(*settings, 1100, 900);
        EXPECT_EQ(MasterViewSettings::readSize(openSettings().get()), juce::Rectangle<int>(1100, 900));
    }
}

// A folder in place of the file cannot be read as one (a file without read permission cannot be made
// here: the tests run as root). An empty folder is moved aside like a bad file. A folder with something
// in it, with another such folder where it would be moved to, can be neither moved nor deleted: the
// settings then live on no file at all, never read or written, and both folders stay as they were.
TEST(EditorSettings, FolderInPlaceOfTheFile)
{
    {
        TemporaryHome home;
        ASSERT_TRUE(home.settingsFile().createDirectory());
        auto settings = openSettings();
        EXPECT_TRUE(MasterViewSettings::asideFile(home.settingsFile()).isDirectory());
        MasterViewSettings::writeSize(*settings, 1100, 900);
        EXPECT_EQ(MasterViewSettings::readSize(openSettings().get()), juce::Rectangle<int>(1100, 900));
    }

    TemporaryHome home;
    const auto aside = MasterViewSettings::asideFile(home.settingsFile());
    for (const auto& folder : {home.settingsFile(), aside})
        ASSERT_TRUE(folder.createDirectory() && folder.getChildFile("inside").replaceWithText("kept"));

    auto settings = openSettings();
    EXPECT_EQ(settings->getFile(), juce::File());
    EXPECT_EQ(MasterViewSettings::readSize(settings.get()), juce::Rectangle<int>(1200, 700));
    MasterViewSettings::writeSize(*settings, 1100, 900);
    EXPECT_EQ(MasterViewSettings::readSize(settings.get()), juce::Rectangle<int>(1100, 900));
    settings.reset();
    for (const auto& folder : {home.settingsFile(), aside})
    {
        EXPECT_EQ(folder.getChildFile("inside").loadFileAsString(), "kept");
        EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
    }
    EXPECT_EQ(
        home.settingsFile().getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories),
        2);
}
