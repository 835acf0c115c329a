#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The track name in a sidebar row. It remembers which instance it stands for and whether that
// instance was shown when the row was built; the sidebar does all the mouse handling.
class InstanceLabel : public juce::Label
{
public:
    InstanceLabel(const juce::String& instanceId, bool shown);

    juce::String instanceId;
    bool shown;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(InstanceLabel)
};
