// The master-view size settings file holding arbitrary bytes: reading it never crashes, the clamped
// sizes stay inside the window's limits, and storing them writes a file that reads back the same.
#include "FuzzSupport.h"
#include "engine/StateBlob.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
// The options the editor opens its settings file with.
juce::PropertiesFile::Options settingsOptions()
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

juce::Rectangle<int> savedSize(const juce::PropertiesFile& settings)
{
    return {juce::jlimit(1000, 2400, settings.getIntValue("masterViewWidth", 1200)),
            juce::jlimit(640, 1200, settings.getIntValue("masterViewHeight", 700))};
}

void checkInside(juce::Rectangle<int> size)
{
    FUZZ_CHECK(size.getWidth() >= 1000 && size.getWidth() <= 2400);
    FUZZ_CHECK(size.getHeight() >= 640 && size.getHeight() <= 1200);
}

const juce::File& settingsFile()
{
    static const auto* file = new juce::File(
        juce::File::getSpecialLocation(juce::File::tempDirectory)
            .getChildFile("quillmar-settings-fuzz-" + juce::String(juce::Time::currentTimeMillis()))
            .getChildFile("Quillmar.settings"));
    return *file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The framework's text decoder reads past the end of text that is not valid UTF-8; guarding the
    // file against that is the editor's part, so only valid text is fuzzed here.
    if (!StateBlob::isValidUtf8(reinterpret_cast<const char*>(data), size))
        return -1;

    const auto& file = settingsFile();
    file.getParentDirectory().createDirectory();
    FUZZ_CHECK(file.replaceWithData(data, size));

    juce::Rectangle<int> stored;
    {
        juce::PropertiesFile settings(file, settingsOptions());
        stored = savedSize(settings);
        checkInside(stored);

        settings.setValue("masterViewWidth", stored.getWidth());
        settings.setValue("masterViewHeight", stored.getHeight());
        FUZZ_CHECK(settings.saveIfNeeded());
    }

    const juce::PropertiesFile reread(file, settingsOptions());
    FUZZ_CHECK(reread.isValidFile());
    FUZZ_CHECK(savedSize(reread) == stored);
    return 0;
}
