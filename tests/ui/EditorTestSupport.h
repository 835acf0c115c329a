/*
 * Support for tests that open real editors on real processors and work them as a user would.
 * EditorTestAccess finds an editor's children by component id, searching every level. It casts
 * them to their widget types and reads the low-cut sync state through friend access. EditorTest
 * owns the temporary settings home, a holder for the shared registry and the processors, and has
 * helpers to open editors, wait until the processors have published and select one instance.
 * Members are destroyed in reverse order, so the processors go before the registry holder and the
 * temporary home.
 */
#pragma once

#include "engine/EngineTestHelpers.h"
#include "ui/RealWindow.h"
#include "ui/TemporaryHome.h"
#include "ui/editor/MasterViewSettings.h"
#include "ui/editor/QuillmarAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

// Finds the editor's children by their component ids and works them as the user would. Only the
// side-low-cut slider's hold state, which nothing outside shows, is read through the friend.
struct EditorTestAccess
{
    // Only a reference is stored, so the editor must outlive this object.
    QuillmarAudioProcessorEditor& e;

    // Searches depth first. A child is checked before its own children, and the first match is
    // returned, or null when there is none.
    static juce::Component* findById(juce::Component& parent, const juce::String& id)
    {
        for (auto* child : parent.getChildren())
        {
            if (child->getComponentID() == id)
                return child;
            if (auto* found = findById(*child, id))
                return found;
        }
        return nullptr;
    }

    // Calls the label's click callback directly, as a click on it would.
    void toggleView() { viewToggleLabel().onClick(); }
    // In the master view the toggle offers to go back to the single view, so this text marks that
    // view.
    bool isMasterView() { return viewToggleLabel().getText() == "Single View"; }

    // Every child that has an id, by id, however deep.
    std::map<std::string, juce::Component*> components()
    {
        std::map<std::string, juce::Component*> found;
        collect(e, found);
        return found;
    }

    // Children without an id are not recorded but are still searched. Where an id appears twice,
    // the one reached later replaces the earlier one.
    static void collect(juce::Component& parent, std::map<std::string, juce::Component*>& found)
    {
        for (auto* child : parent.getChildren())
        {
            if (child->getComponentID().isNotEmpty())
                found[child->getComponentID().toStdString()] = child;
            collect(*child, found);
        }
    }

    // Throws instead of returning null, so a missing id fails the test with its name in the
    // message.
    juce::Component& component(const std::string& name)
    {
        auto* found = findById(e, name);
        if (found == nullptr)
            throw std::out_of_range("no child with id " + name);
        return *found;
    }
    // dynamic_cast on a reference throws std::bad_cast when the child has another type.
    juce::Label& label(const std::string& name) { return dynamic_cast<juce::Label&>(component(name)); }
    juce::Slider& slider(const std::string& name) { return dynamic_cast<juce::Slider&>(component(name)); }

    EditableLabel& nameLabel() { return dynamic_cast<EditableLabel&>(component("nameLabel")); }
    ClickableLabel& viewToggleLabel() { return dynamic_cast<ClickableLabel&>(component("viewToggleLabel")); }
    ClickableLabel& listenMonoLabel() { return dynamic_cast<ClickableLabel&>(component("listenMonoLabel")); }
    ClickableLabel& aboutLabel() { return dynamic_cast<ClickableLabel&>(component("aboutLabel")); }
    AboutComponent& aboutCard() { return dynamic_cast<AboutComponent&>(component("aboutCard")); }
    juce::Slider& masterLowCutSlider() { return slider("masterLowCutSlider"); }

    // Reads the editor's private sync object, which this struct reaches as a friend.
    const MasterLowCutSync& lowCutSync() const { return e.masterLowCutSync; }
    const juce::String& selectedId() const { return lowCutSync().getSelectedId(); }
    const juce::String& lastSyncedId() const { return lowCutSync().getLastSyncedId(); }
    bool lowCutDragging() const { return lowCutSync().isDragging(); }
    bool lowCutPending() const { return lowCutSync().isPending(); }
    double lowCutPendingMs() const { return lowCutSync().getPendingMs(); }
};

inline juce::Colour textColour(juce::Label& label)
{
    return label.findColour(juce::Label::textColourId);
}

// Editors on real processors, with the settings file kept in a temporary home.
class EditorTest : public ::testing::Test
{
protected:
    // The processor is owned by the fixture. The unique_ptr keeps the returned reference valid as
    // more processors are added.
    QuillmarAudioProcessor& addProcessor()
    {
        processors.push_back(std::make_unique<QuillmarAudioProcessor>());
        return *processors.back();
    }

    // Takes ownership of the raw editor from createEditor. The pointer is null if the editor has
    // another type.
    std::unique_ptr<QuillmarAudioProcessorEditor> openEditor(QuillmarAudioProcessor& p)
    {
        return std::unique_ptr<QuillmarAudioProcessorEditor>(
            dynamic_cast<QuillmarAudioProcessorEditor*>(p.createEditor()));
    }

    // An editor in the master view, once every processor so far has published.
    std::unique_ptr<QuillmarAudioProcessorEditor> openMasterView(QuillmarAudioProcessor& p)
    {
        auto editor = openEditor(p);
        // Switches to the master view before waiting, so the view is open while the records
        // arrive.
        EditorTestAccess{*editor}.toggleView();
        waitUntilAllPublished();
        return editor;
    }

    // Selects one instance and waits until the editor's panel has taken it up.
    bool selectOnly(QuillmarAudioProcessor& target, EditorTestAccess& access)
    {
        // The selection is cleared first because setSelected adds to the existing selection.
        statusManager->clearSelection();
        statusManager->setSelected(target.getInstanceId());
        return UiTest::waitFor([&] { return access.selectedId() == target.getInstanceId(); });
    }

    SharedStatusManager& registry() { return *statusManager; }

    bool isPublished(const QuillmarAudioProcessor& p) const
    {
        return statusManager->getSnapshot().count(p.getInstanceId()) > 0;
    }

    void waitUntilAllPublished()
    {
        // A failed ASSERT here only returns from this helper. The calling test goes on, with the
        // failure recorded.
        ASSERT_TRUE(UiTest::waitFor(
            [this]
            {
                for (auto& p : processors)
                    if (!isPublished(*p))
                        return false;
                return true;
            }));
    }

    InstanceStatus statusOf(const QuillmarAudioProcessor& p) const
    {
        // at() throws if the processor has not published yet.
        return statusManager->getSnapshot().at(p.getInstanceId());
    }

    TemporaryHome home;
    // Holding the pointer for the whole test keeps the shared registry alive between editor
    // openings.
    juce::SharedResourcePointer<SharedStatusManager> statusManager;
    std::vector<std::unique_ptr<QuillmarAudioProcessor>> processors;
};
