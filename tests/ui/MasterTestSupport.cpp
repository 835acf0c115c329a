/*
 * Implements the master view's test helpers: a record stamped with the current time, a check that
 * each test starts with an empty registry, and a mouse driver that keeps the pressed button in
 * every event until release.
 */
#include "ui/MasterTestSupport.h"

namespace MasterTest
{
InstanceStatus published(const juce::String& name, float pan, float depth)
{
    InstanceStatus s;
    s.trackName = name;
    s.pan = pan;
    s.depth = depth;
    // The current time keeps the record through any stale sweep with a positive limit.
    s.lastUpdateMs = juce::Time::getMillisecondCounterHiRes();
    return s;
}

void RegistryFixture::SetUp()
{
    // The registry is shared process-wide, so a leftover id means an earlier holder is still
    // alive.
    ASSERT_TRUE(registry->getInstanceIds().empty()) << "another holder kept the registry alive";
}

void MouseDriver::press(juce::Point<float> at, juce::ModifierKeys keys, juce::ModifierKeys::Flags button)
{
    // Later drags and the release give this point as the mouse-down position.
    downPosition = at;
    heldButton = button;
    dragged = false;
    component.mouseDown(UiTest::mouseEvent(component, at, at, keys.withFlags(heldButton), false));
}

void MouseDriver::drag(juce::Point<float> to, juce::ModifierKeys keys)
{
    dragged = true;
    component.mouseDrag(UiTest::mouseEvent(component, to, downPosition, keys.withFlags(heldButton), true));
}

void MouseDriver::release(juce::Point<float> at, juce::ModifierKeys keys)
{
    // Like the framework, the release carries the buttons that were down.
    component.mouseUp(UiTest::mouseEvent(component, at, downPosition, keys.withFlags(heldButton), dragged));
    // Clears the held button so the next press starts with none.
    heldButton = 0;
}

void MouseDriver::click(juce::Point<float> at, juce::ModifierKeys keys, juce::ModifierKeys::Flags button)
{
    press(at, keys, button);
    release(at, keys);
}
} // namespace MasterTest
