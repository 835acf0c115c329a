#pragma once

#include "engine/QuillmarAudioProcessor.h"
#include "ui/MasterViewSettings.h"
#include "ui/QuillmarAudioProcessorEditor.h"
#include "ui/RealWindow.h"
#include "ui/TemporaryHome.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Reaches the editor's private parts the way its own callbacks do.
struct EditorTestAccess
{
    QuillmarAudioProcessorEditor& e;

    void toggleView() { e.toggleView(); }
    bool isMasterView() const { return e.isMasterView; }

    std::map<std::string, juce::Component*> components()
    {
        return {{"xyPad", e.xyPad.get()},
                {"masterPad", e.masterPad.get()},
                {"masterSidebar", e.masterSidebar.get()},
                {"panSlider", &e.panSlider},
                {"depthSlider", &e.depthSlider},
                {"leftLabel", &e.leftLabel},
                {"rightLabel", &e.rightLabel},
                {"nearLabel", &e.nearLabel},
                {"farLabel", &e.farLabel},
                {"viewToggleLabel", &e.viewToggleLabel},
                {"nameLabel", &e.nameLabel},
                {"listenMonoLabel", &e.listenMonoLabel},
                {"aboutLabel", &e.aboutLabel},
                {"masterPanel", &e.masterPanel},
                {"masterDepthReadout", &e.masterDepthReadout},
                {"masterPanReadout", &e.masterPanReadout},
                {"masterLowCutLabel", &e.masterLowCutLabel},
                {"masterLowCutSlider", &e.masterLowCutSlider},
                {"masterLowCutValueLabel", &e.masterLowCutValueLabel},
                {"depthReadout", &e.depthReadout},
                {"panReadout", &e.panReadout},
                {"lowCutLabel", &e.lowCutLabel},
                {"lowCutSlider", &e.lowCutSlider},
                {"lowCutValueLabel", &e.lowCutValueLabel},
                {"aboutCard", e.aboutCard.get()}};
    }

    juce::Component& component(const std::string& name) { return *components().at(name); }
    juce::Label& label(const std::string& name) { return dynamic_cast<juce::Label&>(component(name)); }
    juce::Slider& slider(const std::string& name) { return dynamic_cast<juce::Slider&>(component(name)); }

    EditableLabel& nameLabel() { return e.nameLabel; }
    ClickableLabel& viewToggleLabel() { return e.viewToggleLabel; }
    ClickableLabel& listenMonoLabel() { return e.listenMonoLabel; }
    ClickableLabel& aboutLabel() { return e.aboutLabel; }
    AboutComponent& aboutCard() { return *e.aboutCard; }
    juce::Slider& masterLowCutSlider() { return e.masterLowCutSlider; }

    const juce::String& selectedId() const { return e.selectedId; }
    const juce::String& lastSyncedId() const { return e.lastSyncedId; }
    bool lowCutDragging() const { return e.masterLowCutDragging; }
    bool lowCutPending() const { return e.masterLowCutPending; }
    double lowCutPendingMs() const { return e.masterLowCutPendingMs; }
};

inline juce::Colour textColour(juce::Label& label)
{
    return label.findColour(juce::Label::textColourId);
}

// Editors on real processors, with the settings file kept in a temporary home.
class EditorTest : public ::testing::Test
{
protected:
    QuillmarAudioProcessor& addProcessor()
    {
        processors.push_back(std::make_unique<QuillmarAudioProcessor>());
        return *processors.back();
    }

    std::unique_ptr<QuillmarAudioProcessorEditor> openEditor(QuillmarAudioProcessor& p)
    {
        return std::unique_ptr<QuillmarAudioProcessorEditor>(
            dynamic_cast<QuillmarAudioProcessorEditor*>(p.createEditor()));
    }

    // An editor in the master view, once every processor so far has published.
    std::unique_ptr<QuillmarAudioProcessorEditor> openMasterView(QuillmarAudioProcessor& p)
    {
        auto editor = openEditor(p);
        EditorTestAccess{*editor}.toggleView();
        waitUntilAllPublished();
        return editor;
    }

    // Selects one instance and waits until the editor's panel has taken it up.
    bool selectOnly(QuillmarAudioProcessor& target, EditorTestAccess& access)
    {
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
        return statusManager->getSnapshot().at(p.getInstanceId());
    }

    static void setParameter(QuillmarAudioProcessor& p, const char* id, float value)
    {
        auto* parameter = p.apvts.getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }

    static float parameterValue(QuillmarAudioProcessor& p, const char* id)
    {
        return p.apvts.getRawParameterValue(id)->load();
    }

    TemporaryHome home;
    juce::SharedResourcePointer<SharedStatusManager> statusManager;
    std::vector<std::unique_ptr<QuillmarAudioProcessor>> processors;
};
