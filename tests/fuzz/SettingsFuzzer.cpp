// The master-view size settings file holding arbitrary bytes: reading it never crashes, the bytes stay
// in the file or are moved aside whole, the clamped sizes stay inside the window's limits, and storing
// them writes a file that reads back the same.
#include "FuzzSupport.h"
#include "ui/editor/MasterViewSettings.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
juce::Rectangle<int> savedSize(const juce::PropertiesFile& settings)
{
    return MasterViewSettings::readSize(&settings);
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
    static const auto options = MasterViewSettings::makeSettingsOptions();
    const auto& file = settingsFile();
    file.getParentDirectory().createDirectory();
    FUZZ_CHECK(file.replaceWithData(data, size));

    const auto aside = MasterViewSettings::asideFile(file);
    aside.deleteFile();

    juce::Rectangle<int> stored;
    {
        const auto settings = MasterViewSettings::openSettingsFile(file, options);
        juce::MemoryBlock kept;
        if (size > 0) // no bytes are written as no file
            FUZZ_CHECK((file.loadFileAsData(kept) || aside.loadFileAsData(kept)) && kept.matches(data, size));

        stored = savedSize(*settings);
        checkInside(stored);

        settings->setValue("masterViewWidth", stored.getWidth());
        settings->setValue("masterViewHeight", stored.getHeight());
        FUZZ_CHECK(settings->saveIfNeeded());
    }

    const auto reread = MasterViewSettings::openSettingsFile(file, options);
    FUZZ_CHECK(reread->isValidFile());
    FUZZ_CHECK(savedSize(*reread) == stored);
    return 0;
}
