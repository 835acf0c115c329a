/*
 * Keeps the master view's window size in a per-user XML properties file. openSettingsFile checks
 * an existing file's size, UTF-8 and plain-XML shape before JUCE parses it. A bad file is moved
 * aside, else deleted, and if both fail the settings live in memory only. readSize and writeSize
 * pass every size through clampSize.
 */
#include "ui/editor/MasterViewSettings.h"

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
    // Changes are written 300 ms after the last one unless saveIfNeeded runs first, as it does in
    // writeSize and the editor's destructor.
    options.millisecondsBeforeSaving = 300;
    return options;
}

namespace
{
constexpr juce::int64 maxBytes = 64 * 1024; // what we write is a few hundred bytes

// The size comes first, from the folder entry; the read is bounded too, in case the file grows.
bool isSafeSettingsFile(const juce::File& file)
{
    if (!file.existsAsFile() || file.getSize() > maxBytes)
        return false;
    juce::FileInputStream in(file);
    juce::MemoryBlock bytes;
    // Asking for one byte past the limit shows whether the file grew after the size check: reading
    // 65,537 bytes means it is too big.
    return in.openedOk() && in.readIntoMemoryBlock(bytes, maxBytes + 1) <= (size_t)maxBytes &&
           isSafeSettingsText(bytes);
}
} // namespace

bool isSafeSettingsText(const juce::MemoryBlock& bytes)
{
    const auto* text = static_cast<const char*>(bytes.getData());
    auto size = bytes.getSize();
    // The byte-order mark is dropped first, so the checks see the same text the reader will parse.
    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark(text))
        text += 3, size -= 3;

    constexpr int maxNesting = 16; // what we write nests two levels deep
    return size <= (size_t)maxBytes && StateBlob::isValidUtf8(text, size) &&
           PlainXml::isPlainDocument(juce::String::fromUTF8(text, (int)size), maxNesting);
}

juce::File asideFile(const juce::File& file)
{
    return file.getSiblingFile(file.getFileName() + ".corrupt");
}

std::unique_ptr<juce::PropertiesFile> openSettingsFile(const juce::File& file,
                                                       const juce::PropertiesFile::Options& options)
{
    // A safe or missing file is opened as it is. An unsafe one is moved aside and deleted only if
    // the move fails; the in-memory fallback comes only when both fail.
    if (file.exists() && !isSafeSettingsFile(file) && !file.moveFileTo(asideFile(file)) && !file.deleteFile())
    {
        auto inMemoryOnly = options;
        inMemoryOnly.doNotSave = true;
        return std::make_unique<juce::PropertiesFile>(juce::File(), inMemoryOnly);
    }
    return std::make_unique<juce::PropertiesFile>(file, options);
}

std::unique_ptr<juce::PropertiesFile> openSettingsFile(const juce::PropertiesFile::Options& options)
{
    return openSettingsFile(options.getDefaultFile(), options);
}

juce::Rectangle<int> clampSize(int width, int height)
{
    // For example, 800 x 1500 becomes 1000 x 1200.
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
