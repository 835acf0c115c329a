#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

// The settings file that remembers the master view's window size.
namespace MasterViewSettings
{
constexpr int minWidth = 1000, maxWidth = 2400, defaultWidth = 1200;
constexpr int minHeight = 640, maxHeight = 1200, defaultHeight = 700;

inline const char* const widthKey = "masterViewWidth";
inline const char* const heightKey = "masterViewHeight";

juce::PropertiesFile::Options makeSettingsOptions();

// Opens the settings file at the options' default place (or at file). Anything there that JUCE's
// XML reader cannot be trusted with (over 64 KB, unreadable, not UTF-8, not the plain well-formed XML
// that JUCE writes) is first moved aside to "<name>.corrupt", replacing an older one, or deleted if it
// cannot be moved: reading it could hang, over-read or overflow the stack. If it can be neither, the
// settings live in memory only, on no file, and nothing is saved.
std::unique_ptr<juce::PropertiesFile> openSettingsFile(const juce::PropertiesFile::Options& options);
std::unique_ptr<juce::PropertiesFile> openSettingsFile(const juce::File& file,
                                                       const juce::PropertiesFile::Options& options);

// Where a bad settings file is moved.
juce::File asideFile(const juce::File& file);

// Whether the bytes of a settings file are safe to hand to JUCE's XML reader; like the reader, this
// skips a UTF-8 byte-order mark.
bool isSafeSettingsText(const juce::MemoryBlock& bytes);

// Any size, clamped into the master view's resize limits.
juce::Rectangle<int> clampSize(int width, int height);

// The stored size, clamped; the default size when there is no file object.
juce::Rectangle<int> readSize(const juce::PropertiesFile* settings);

// Stores the clamped size and writes the file at once if anything changed.
void writeSize(juce::PropertiesFile& settings, int width, int height);
} // namespace MasterViewSettings
