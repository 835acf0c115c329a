/*
 * Holds the sidebar's fixed row geometry, the rule for which rows a column drag switches, and the
 * text and command used for renaming. All of it is stateless and depends only on its arguments.
 */
#include "ui/master/SidebarLayout.h"

namespace SidebarLayout
{
RowBounds rowBounds(int rowIndex)
{
    const auto y = firstRowY + rowStep * rowIndex;
    // For example, row 2 has y = 9 + 54 = 63: the dot sits at (6, 72), the label at (16, 63), mute
    // at x 120 and solo at x 144.
    return {{6, y + 9, 5, 5}, {16, y, 100, 23}, {120, y, 23, 23}, {144, y, 23, 23}};
}

int contentHeight(int rowCount)
{
    // Three rows: 9 + 81 + 10 = 100.
    return firstRowY + rowStep * rowCount + 10;
}

juce::FontOptions rowFont()
{
    return juce::FontOptions().withHeight(12.0f);
}

juce::String stateName(bool on)
{
    return on ? "on" : "off";
}

bool shouldToggleInGesture(bool alreadyToggled, bool currentlyOn, const juce::String& gestureTarget)
{
    // With a target of "off", a row that is still off and not yet switched returns true; a row
    // that is on returns false.
    return !alreadyToggled && stateName(currentlyOn) == gestureTarget;
}

juce::String renameFieldText(const juce::String& currentName)
{
    const auto trimmed = currentName.trim();
    return trimmed.isEmpty() ? juce::String("Track") : trimmed;
}

juce::String normaliseTrackName(const juce::String& typed)
{
    return normaliseCommandName(typed);
}

StatusCommand makeRenameCommand(const juce::String& id, const juce::String& name)
{
    StatusCommand command;
    command.targetId = id;
    command.hasPanDepth = false;
    command.pan = 0.0f;
    command.depth = 0.0f;
    command.sideLowCutHz = -1.0f;
    command.hasName = true;
    command.newName = name;
    command.postedAtMs = juce::Time::getMillisecondCounterHiRes();
    return command;
}
} // namespace SidebarLayout
