#pragma once

#include "ui/MasterTestSupport.h"
#include "ui/master/MasterSidebarComponent.h"
#include "ui/master/SidebarLayout.h"

namespace SidebarTest
{
// Points inside the widgets of row k, in the sidebar's coordinates while the list is not scrolled.
inline juce::Point<float> labelOf(int row)
{
    return SidebarLayout::rowBounds(row).label.getCentre().toFloat();
}
inline juce::Point<float> muteOf(int row)
{
    return SidebarLayout::rowBounds(row).mute.getCentre().toFloat();
}
inline juce::Point<float> soloOf(int row)
{
    return SidebarLayout::rowBounds(row).solo.getCentre().toFloat();
}
inline juce::Point<float> dotOf(int row)
{
    return SidebarLayout::rowBounds(row).dot.getCentre().toFloat();
}

// A sidebar of the master view's size over a real registry. Presses on the rows reach the
// sidebar itself: nothing under them takes the mouse, which the driver checks with JUCE's own
// hit test before every press.
class SidebarFixture : public MasterTest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        sidebar.setSize(184, 400);
        sidebar.setVisible(true);
    }

    void refresh() { sidebar.updateFromSnapshot(registry->getSnapshot()); }

    void press(juce::Point<float> at, juce::ModifierKeys keys = {},
               juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
    {
        ASSERT_EQ(sidebar.getComponentAt(at), &sidebar) << at.toString();
        mouse.press(at, keys, button);
    }
    void click(juce::Point<float> at, juce::ModifierKeys keys = {},
               juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
    {
        press(at, keys, button);
        mouse.release(at);
    }

    juce::StringArray rowNames() const
    {
        juce::StringArray names;
        for (int i = 0; i < sidebar.getNumRows(); ++i)
            names.add(sidebar.getLabel(i).getText());
        return names;
    }

    InstanceStatus entry(const juce::String& id) const { return registry->getSnapshot()[id]; }

    MasterSidebarComponent sidebar;
    MasterTest::MouseDriver mouse{sidebar};
};
} // namespace SidebarTest
