#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// Points HOME at a fresh folder for the life of the object, so that settings files land there.
class TemporaryHome
{
public:
    TemporaryHome()
        // a fresh name, not the first free one: test programs run side by side
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("quillmar-home-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
        if (const char* old = std::getenv("HOME"))
            previousHome = old;
        ::setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (previousHome.isNotEmpty())
            ::setenv("HOME", previousHome.toRawUTF8(), 1);
        else
            ::unsetenv("HOME");
        folder.deleteRecursively();
    }

    juce::File settingsFile() const
    {
        return folder.getChildFile("Kestervane Audio").getChildFile("Quillmar.settings");
    }

    // A settings file as the framework writes it, holding the two size values as given.
    static juce::String sizeSettings(const juce::String& width, const juce::String& height)
    {
        return "<PROPERTIES><VALUE name=\"masterViewWidth\" val=\"" + width +
               "\"/><VALUE name=\"masterViewHeight\" val=\"" + height + "\"/></PROPERTIES>";
    }

    void writeSettings(const juce::String& text) const { writeSettings(text.toRawUTF8()); }

    void writeSettings(const char* text) const
    {
        settingsFile().getParentDirectory().createDirectory();
        settingsFile().replaceWithData(text, std::strlen(text));
    }

private:
    juce::File folder;
    juce::String previousHome;

    JUCE_DECLARE_NON_COPYABLE(TemporaryHome)
};
