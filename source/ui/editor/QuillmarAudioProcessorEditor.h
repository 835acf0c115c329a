/*
 * Declares the plug-in window, which switches between a fixed single view of its own processor and
 * a resizable master view of every instance. The master view reads a shared status registry
 * through a SharedStatusManager that is held by a juce::SharedResourcePointer, so all editors in
 * the process use one manager while any of them exists. The private set-up steps build the
 * children in the order listed beside them. The master low-cut slider's hold and drag state lives
 * in masterLowCutSync. Window sizes come from EditorSizing, and the editor also keeps a settings
 * file and a saved master-view size.
 */
#pragma once

#include "engine/QuillmarAudioProcessor.h"
#include "registry/SharedStatusManager.h"
#include "ui/editor/EditorSizing.h"
#include "ui/master/MasterLowCutSync.h"
#include "ui/master/MasterSidebarComponent.h"
#include "ui/master/MasterXYPadComponent.h"
#include "ui/single/XYPadComponent.h"
#include "ui/widgets/AboutComponent.h"
#include "ui/widgets/CentreFillSliderLookAndFeel.h"
#include "ui/widgets/ClickableLabel.h"
#include "ui/widgets/EditableLabel.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's window: a fixed single view of this instance and a resizable master view of every
// instance in the process.
class QuillmarAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public juce::Slider::Listener,
                                     public juce::Timer
{
public:
    explicit QuillmarAudioProcessorEditor(QuillmarAudioProcessor&);
    ~QuillmarAudioProcessorEditor() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    void sliderValueChanged(juce::Slider*) override;
    void timerCallback() override;

    juce::Rectangle<int> getSavedMasterViewSize() const;
    void saveMasterViewSize();

private:
    friend struct EditorTestAccess; // reads masterLowCutSync, whose hold state nothing shows

    // Shared by the single-view and master-view readouts, so all of them differ only in the alpha
    // passed here.
    static void styleReadoutLabel(juce::Label&, float alpha);

    // Construction steps, in this order; children are added back to front.
    void createPadsAndSidebar();
    void setUpBars();
    void setUpTopLabels();
    void setUpMasterPanel();
    void setUpSingleViewRows();
    void attachParameters();
    void createAboutCard();
    void setComponentIds();
    void keepMasterLabelsInImages();

    void toggleView();
    void enterView();
    void requestLegalSize();
    void applyLegalSize();
    void layoutSingleView(int w, int h);
    void layoutMasterView(int w, int h);

    void refreshMasterView(const StatusSnapshot& snapshot);
    void hideMasterPanel();
    void refreshSingleViewReadouts();
    void setListenMonoIndicator(bool on);

    StatusCommand makeLowCutCommand() const;
    void masterLowCutDragStarted();
    void masterLowCutDragEnded();
    void listenMonoClicked();
    void nameEdited();

    void showAboutOverlay();
    void hideAboutOverlay();
    void layoutAboutOverlay();

    // Starts false, so a new editor always opens in the single view. toggleView flips between the
    // views.
    bool isMasterView = false;
    QuillmarAudioProcessor& processorRef;
    CentreFillSliderLookAndFeel centreFillLookAndFeel;
    juce::Slider panSlider, depthSlider;
    juce::Label leftLabel, rightLabel, nearLabel, farLabel;
    ClickableLabel viewToggleLabel, listenMonoLabel, aboutLabel;
    std::unique_ptr<XYPadComponent> xyPad;
    std::unique_ptr<MasterXYPadComponent> masterPad;
    std::unique_ptr<MasterSidebarComponent> masterSidebar;
    std::unique_ptr<AboutComponent> aboutCard;
    // Declared after the sliders they bind, so they are destroyed first. No attachment outlives
    // its slider.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> panAttachment, depthAttachment;
    // A juce::SharedResourcePointer, so every editor in the process reaches the same registry
    // instance. That instance is destroyed when the last holder goes.
    juce::SharedResourcePointer<SharedStatusManager> statusManager;
    StatusSnapshot tickSnapshot; // the registry as of this tick; kept only so its storage is reused
    EditableLabel nameLabel;
    juce::Label depthReadout, panReadout;
    juce::Component masterPanel;
    juce::Label masterDepthReadout, masterPanReadout;
    juce::Label masterLowCutLabel;
    juce::Slider masterLowCutSlider;
    juce::Label masterLowCutValueLabel;
    // Decides whether changes to masterLowCutSlider go to the selected instance as commands, and
    // when the slider follows the registry instead.
    MasterLowCutSync masterLowCutSync;
    juce::Label lowCutLabel;
    juce::Slider lowCutSlider;
    juce::Label lowCutValueLabel;
    // Declared after lowCutSlider for the same teardown order as the pan and depth attachments.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> lowCutAttachment;
    EditorSizing sizing;
    std::unique_ptr<juce::PropertiesFile> settingsFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuillmarAudioProcessorEditor)
};
