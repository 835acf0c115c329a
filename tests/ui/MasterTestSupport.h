#pragma once

// Helpers shared by the master view's tests: a real registry with published instances, mouse
// events as JUCE hands them to a component, PNG output, and an X display for real windows.

#include "registry/SharedStatusManager.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

namespace MasterTest
{
using Snapshot = std::map<juce::String, InstanceStatus>;

// A freshly published record, as a processor's first tick would write it.
InstanceStatus published(const juce::String& name, float pan = 0.0f, float depth = 0.0f);

// Holds the process-wide registry for a test; it starts empty because no other holder lives.
class RegistryFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    // Publishes under the id, keeping the entry's flags when it exists already.
    void publish(const juce::String& id, const InstanceStatus& status)
    {
        registry->publishStatus(id, status);
    }
    void publish(const juce::String& id, const juce::String& name, float pan = 0.0f, float depth = 0.0f)
    {
        publish(id, published(name, pan, depth));
    }

    Snapshot snapshot() const { return registry->getSnapshot(); }
    std::vector<StatusCommand> takeCommands(const juce::String& id) { return registry->takeCommandsFor(id); }

    juce::SharedResourcePointer<SharedStatusManager> registry;
};

// Sends press, drag and release to one component the way JUCE's mouse dispatch calls it: local
// float positions, the button held in the modifiers while it is down.
class MouseDriver
{
public:
    explicit MouseDriver(juce::Component& target) : component(target) {}

    void press(juce::Point<float> at, juce::ModifierKeys keys = {},
               juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier);
    void drag(juce::Point<float> to, juce::ModifierKeys keys = {});
    void release(juce::Point<float> at, juce::ModifierKeys keys = {});
    void click(juce::Point<float> at, juce::ModifierKeys keys = {},
               juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier);

    static juce::ModifierKeys shift() { return juce::ModifierKeys(juce::ModifierKeys::shiftModifier); }

private:
    juce::MouseEvent makeEvent(juce::Point<float> at, juce::ModifierKeys mods) const;

    juce::Component& component;
    juce::Point<float> downPosition;
    int heldButton = 0;
    bool dragged = false;
};

// Paints the component on its own into an ARGB image of its size.
juce::Image render(juce::Component& component);

// Writes a PNG into $QUILLMAR_ARTIFACTS (or ./artifacts) and returns the file.
juce::File savePng(const juce::Image& image, const juce::String& fileName);

// Runs the message loop for a while, so that timers and posted messages are delivered.
void pumpMessages(int milliseconds = 30);

// True when real windows can be opened: uses $DISPLAY, or starts a private Xvfb when none is
// set. JUCE connects to the display when the first component is built, so this must come first.
bool windowsAvailable();

// A first base class for fixtures that open windows, so that the display is settled before any
// component of the fixture is constructed.
struct DisplayFirst
{
    const bool displayReady = windowsAvailable();
};
} // namespace MasterTest
