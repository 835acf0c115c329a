#pragma once

// Helpers shared by the master view's tests: a real registry with published instances and mouse
// events whose modifier keys can change during a drag, as the group handle needs.

#include "registry/SharedStatusManager.h"
#include "ui/RealWindow.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace MasterTest
{
using UiTest::render;
using UiTest::savePng;

// A freshly published record, as a processor's first tick would write it.
InstanceStatus published(const juce::String& name, float pan = 0.0f, float depth = 0.0f);

inline void pumpMessages(int milliseconds = 30)
{
    UiTest::pump(milliseconds);
}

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

    std::vector<StatusCommand> takeCommands(const juce::String& id) { return registry->takeCommandsFor(id); }

    juce::SharedResourcePointer<SharedStatusManager> registry;
};

// Sends press, drag and release to one component the way the framework calls it: local
// positions, the button held in the modifiers while it is down, and keys that may change
// between events.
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
    juce::Component& component;
    juce::Point<float> downPosition;
    int heldButton = 0;
    bool dragged = false;
};
} // namespace MasterTest
