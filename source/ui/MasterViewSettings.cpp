/*
 * Opens, checks and reads the master view's stored window size from a per-user XML properties
 * file. openSettingsFile deletes an existing file that cannot be loaded or fails
 * isSafeSettingsText before opening it, so a bad file starts over empty. readSize and writeSize
 * clamp every size to the view's limits on the way in and on the way out.
 */
#include "ui/MasterViewSettings.h"

#include "engine/PlainXml.h"
#include "engine/StateBlob.h"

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
    // After a change, the file saves itself once this delay has passed, but writeSize saves at
    // once anyway.
    options.millisecondsBeforeSaving = 300;
    return options;
}

bool isSafeSettingsText(const juce::MemoryBlock& bytes)
{
    // Size and UTF-8 are checked on the raw bytes before anything is parsed.
    constexpr size_t maxBytes = 64 * 1024; // what we write is a few hundred bytes
    if (bytes.getSize() > maxBytes ||
        !StateBlob::isValidUtf8(static_cast<const char*>(bytes.getData()), bytes.getSize()))
        return false;

    constexpr int maxNesting = 16; // what we write nests two levels deep
    return PlainXml::isPlainDocument(bytes.toString(), maxNesting);
}

std::unique_ptr<juce::PropertiesFile> openSettingsFile(const juce::File& file,
                                                       const juce::PropertiesFile::Options& options)
{
    if (file.existsAsFile())
    {
        juce::MemoryBlock bytes;
        // A file that fails to load or fails the checks is deleted, so the properties file opens
        // empty and readSize falls back to the defaults.
        if (!file.loadFileAsData(bytes) || !isSafeSettingsText(bytes))
            file.deleteFile();
    }
    return std::make_unique<juce::PropertiesFile>(file, options);
}

std::unique_ptr<juce::PropertiesFile> openSettingsFile(const juce::PropertiesFile::Options& options)
{
    return openSettingsFile(options.getDefaultFile(), options);
}

juce::Rectangle<int> clampSize(int width, int height)
{
    return {juce::jlimit(minWidth, maxWidth, width), juce::jlimit(minHeight, maxHeight, height)};
}

juce::Rectangle<int> readSize(const juce::PropertiesFile* settings)
{
    // Without a settings file the defaults are returned unclamped.
    if (settings == nullptr)
        return {defaultWidth, defaultHeight};
    // Stored values are clamped, so a width stored below minWidth comes back as minWidth.
    return clampSize(settings->getIntValue(widthKey, defaultWidth),
                     settings->getIntValue(heightKey, defaultHeight));
}

void writeSize(juce::PropertiesFile& settings, int width, int height)
{
    const auto size = clampSize(width, height);
    settings.setValue(widthKey, size.getWidth());
    settings.setValue(heightKey, size.getHeight());
    // Saves now if anything changed, instead of waiting for the delay.
    settings.saveIfNeeded();
}
} // namespace MasterViewSettings
