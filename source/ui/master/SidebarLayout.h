#pragma once

#include "registry/StatusCommand.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Row geometry, gesture rules and rename commands of the master view's sidebar.
namespace SidebarLayout
{
constexpr int firstRowY = 9;
constexpr int rowStep = 27;
constexpr int scrollBarThickness = 10;
constexpr int maxNameLength = 64;

struct RowBounds
{
    juce::Rectangle<int> dot;
    juce::Rectangle<int> label;
    juce::Rectangle<int> mute;
    juce::Rectangle<int> solo;
};

// Bounds of the widgets of the k-th row, in the scrolled content's coordinates.
RowBounds rowBounds(int rowIndex);

// Height of the scrolled content for the given number of rows: a margin of 9 above, 10 below.
int contentHeight(int rowCount);

// The font of a row's name, and of the field that renames it in place.
juce::FontOptions rowFont();

juce::String stateName(bool on);

// During a drag across a column, a row is switched once at most, and only while it is still in
// the state that the first row had before the press switched it.
bool shouldToggleInGesture(bool alreadyToggled, bool currentlyOn, const juce::String& gestureTarget);

// The text a rename field opens with.
juce::String renameFieldText(const juce::String& currentName);

// Trimmed, "Track" when empty, at most 64 characters.
juce::String normaliseTrackName(const juce::String& typed);

StatusCommand makeRenameCommand(const juce::String& id, const juce::String& name);
} // namespace SidebarLayout
