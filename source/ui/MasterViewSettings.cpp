#include "ui/MasterViewSettings.h"

namespace MasterViewSettings
{
juce::PropertiesFile::Options makeSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Quillmar";
    options.filenameSuffix = "settings";
    options.folderName = "Kestervane Audio";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = 300;
    return options;
}

juce::Rectangle<int> clampSize(int width, int height)
{
    return {juce::jlimit(minWidth, maxWidth, width), juce::jlimit(minHeight, maxHeight, height)};
}

juce::Rectangle<int> readSize(const juce::PropertiesFile* settings)
{
    if (settings == nullptr)
        return {defaultWidth, defaultHeight};
    return clampSize(settings->getIntValue(widthKey, defaultWidth),
                     settings->getIntValue(heightKey, defaultHeight));
}

void writeSize(juce::PropertiesFile& settings, int width, int height)
{
    const auto size = clampSize(width, height);
    settings.setValue(widthKey, size.getWidth());
    settings.setValue(heightKey, size.getHeight());
    settings.saveIfNeeded();
}
} // namespace MasterViewSettings
