/*
 * Builds the plugin's editor with two views. The single view shows an XY pad, pan and depth bars
 * and a low-cut slider, all bound to this instance's parameters. The master view shows every
 * instance from statusManager's snapshot and sends commands to a single selected one. A 16 ms
 * timer refreshes pads, readouts, the track name and the listen-mono indicator. Every size change
 * goes through the sizing member, which gives the layout size, whether to ask the host for a legal
 * size later, and whether the master-view size may be saved through MasterViewSettings.
 */
#include "ui/editor/QuillmarAudioProcessorEditor.h"

#include "engine/ParameterIds.h"
#include "ui/editor/EditorLayout.h"
#include "ui/editor/EditorReadouts.h"
#include "ui/editor/MasterViewSettings.h"
#include "ui/paint/ExactImageCache.h"
#include "ui/paint/Palette.h"
#include "ui/widgets/ProductInfo.h"

namespace
{
const juce::Colour listenMonoOnColour = Palette::orange();
const juce::Colour listenMonoOffColour{0xffffffff};
const juce::Colour violet = Palette::violet();

// Passed to removeStaleInstances each tick, in milliseconds, so an instance silent for 10 s drops
// out of the views.
constexpr double staleAfterMs = 10000.0;

juce::Font fontOfHeight(float height)
{
    return juce::Font(juce::FontOptions().withHeight(height));
}

void styleCaptionLabel(juce::Label& label)
{
    label.setText("Bass to Center", juce::dontSendNotification);
    label.setJustificationType(juce::Justification::centredLeft);
    label.setInterceptsMouseClicks(false, false);
    label.setColour(juce::Label::textColourId, juce::Colours::white.withAlpha(0.85f));
    label.setFont(fontOfHeight(12.0f));
}

void styleLowCutSlider(juce::Slider& slider)
{
    slider.setSliderStyle(juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    // JUCE takes this as the pixels of drag that cover the whole range, so the low cut moves more
    // finely than a default slider.
    slider.setMouseDragSensitivity(280);
}

// Absent components (null) are skipped.
void setVisibility(std::initializer_list<juce::Component*> components, bool visible)
{
    for (auto* component : components)
        if (component != nullptr)
            component->setVisible(visible);
}

void colourLowCutSlider(juce::Slider& slider)
{
    slider.setColour(juce::Slider::thumbColourId, violet);
    slider.setColour(juce::Slider::trackColourId, violet.withAlpha(0.55f));
    slider.setColour(juce::Slider::backgroundColourId, juce::Colours::white.withAlpha(0.15f));
}
} // namespace

QuillmarAudioProcessorEditor::QuillmarAudioProcessorEditor(QuillmarAudioProcessor& p)
    : juce::AudioProcessorEditor(p), processorRef(p)
{
    // Turns accessibility off for the editor and, in JUCE, for its children as well.
    setAccessible(false);
    // Timer callbacks run on the message thread after the constructor returns, so the first tick
    // always sees a fully built editor.
    startTimer(16);

    // openSettingsFile always returns an object, though it may keep values in memory only and
    // never save them.
    settingsFile = MasterViewSettings::openSettingsFile(MasterViewSettings::makeSettingsOptions());

    createPadsAndSidebar();
    setUpBars();
    setUpTopLabels();
    setUpMasterPanel();
    setUpSingleViewRows();

    // The editor keeps its own constrainer, so that changing the limits with the view never makes
    // JUCE tell the host the editor is not resizable.
    setConstrainer(&sizing.getConstrainer());
    // enterView's setSize runs resized before the parameters are attached and before aboutCard
    // exists, which is why resized and layoutAboutOverlay check aboutCard for null.
    enterView();

    attachParameters();
    createAboutCard();
    setComponentIds();
    keepMasterLabelsInImages();

    layoutAboutOverlay();
    // Needed even after enterView: setSize calls resized only when the size changes, and this pass
    // lays out the about card, which now exists.
    resized();
}

QuillmarAudioProcessorEditor::~QuillmarAudioProcessorEditor()
{
    aboutCard.reset();

    // Offers the final master size to saveMasterViewSize, which stores it only if sizing.mayStore
    // allows it, then flushes any pending write now instead of after the save delay.
    if (isMasterView)
        saveMasterViewSize();
    if (settingsFile != nullptr)
        settingsFile->saveIfNeeded();

    // Closing the editor turns listen-mono off for every instance, whichever view was shown.
    statusManager->setAllListenMono(false);

    // Both bars are detached from centreFillLookAndFeel here, so neither still points at it when
    // the members are destroyed.
    panSlider.setLookAndFeel(nullptr);
    depthSlider.setLookAndFeel(nullptr);
}

void QuillmarAudioProcessorEditor::styleReadoutLabel(juce::Label& label, float alpha)
{
    label.setJustificationType(juce::Justification::centred);
    label.setInterceptsMouseClicks(false, false);
    label.setColour(juce::Label::textColourId, juce::Colours::white.withAlpha(alpha));
    label.setFont(fontOfHeight(14.0f));
}

void QuillmarAudioProcessorEditor::createPadsAndSidebar()
{
    // The XY pad is handed both bars; sliderValueChanged tells it to follow them whenever either
    // one moves.
    xyPad = std::make_unique<XYPadComponent>(processorRef, panSlider, depthSlider);
    addAndMakeVisible(*xyPad);

    // The master pad and sidebar start hidden; only layoutMasterView shows them.
    masterPad = std::make_unique<MasterXYPadComponent>();
    addAndMakeVisible(*masterPad);
    masterPad->setVisible(false);

    masterSidebar = std::make_unique<MasterSidebarComponent>();
    addAndMakeVisible(*masterSidebar);
    masterSidebar->setVisible(false);
}

void QuillmarAudioProcessorEditor::setUpBars()
{
    for (auto* bar : {&panSlider, &depthSlider})
    {
        // Pan is a horizontal bar and depth a vertical one, both drawn by centreFillLookAndFeel.
        bar->setSliderStyle(bar == &panSlider ? juce::Slider::LinearBar : juce::Slider::LinearBarVertical);
        bar->setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        bar->setLookAndFeel(&centreFillLookAndFeel);
        addAndMakeVisible(*bar);
        bar->addListener(this);
        // Without snapping, a click leaves the value where it is, and only a drag moves it,
        // relative to where the drag began.
        bar->setSliderSnapsToMousePosition(false);
        bar->setMouseDragSensitivity(320);
    }

    for (auto [label, text] :
         {std::pair{&leftLabel, "L"}, {&rightLabel, "R"}, {&nearLabel, "N"}, {&farLabel, "F"}})
    {
        label->setText(text, juce::dontSendNotification);
        label->setJustificationType(juce::Justification::centred);
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }
}

void QuillmarAudioProcessorEditor::setUpTopLabels()
{
    viewToggleLabel.setText("Master View", juce::dontSendNotification);
    viewToggleLabel.setFont(fontOfHeight(12.0f));
    viewToggleLabel.setInterceptsMouseClicks(true, false);
    viewToggleLabel.onClick = [this] { toggleView(); };
    addAndMakeVisible(viewToggleLabel);

    addAndMakeVisible(nameLabel);
    nameLabel.setColour(juce::Label::textColourId, juce::Colour(0xffffffff));
    nameLabel.setColour(juce::Label::backgroundColourId, juce::Colour(0xff000000));
    nameLabel.setJustificationType(juce::Justification::centred);
    // Set without notification, so onTextChange and nameEdited run only for the user's own edits
    // and not for this first fill.
    nameLabel.setText(processorRef.getTrackName(), juce::dontSendNotification);
    nameLabel.onTextChange = [this] { nameEdited(); };

    listenMonoLabel.setText("listen mono", juce::dontSendNotification);
    listenMonoLabel.setFont(fontOfHeight(12.0f));
    listenMonoLabel.onClick = [this] { listenMonoClicked(); };
    addAndMakeVisible(listenMonoLabel);

    aboutLabel.setText("About", juce::dontSendNotification);
    aboutLabel.setFont(fontOfHeight(12.0f));
    aboutLabel.setJustificationType(juce::Justification::centredLeft);
    aboutLabel.setColour(juce::Label::textColourId, juce::Colours::white.withAlpha(0.75f));
    aboutLabel.setInterceptsMouseClicks(true, false);
    aboutLabel.onClick = [this] { showAboutOverlay(); };
    addAndMakeVisible(aboutLabel);
}

void QuillmarAudioProcessorEditor::setUpMasterPanel()
{
    addAndMakeVisible(masterPanel);
    masterPanel.setVisible(false);
    // The panel's strip reaches over the "About" label; only its slider should take the clicks there.
    masterPanel.setInterceptsMouseClicks(false, true);

    styleReadoutLabel(masterDepthReadout, 0.75f);
    styleReadoutLabel(masterPanReadout, 0.75f);

    styleCaptionLabel(masterLowCutLabel);

    styleLowCutSlider(masterLowCutSlider);
    // The master slider has no attachment because it edits the selected instance through commands.
    // It copies this instance's low-cut range and skew so that its positions mean the same Hz;
    // without the parameter it keeps its default range.
    if (auto* lowCutParameter = processorRef.apvts.getParameter(ParameterIds::sideLowCutHz))
    {
        const auto& range = lowCutParameter->getNormalisableRange();
        masterLowCutSlider.setRange(range.start, range.end, range.interval);
        masterLowCutSlider.setSkewFactor(range.skew, range.symmetricSkew);
    }
    // Unlike the bars, a click here jumps the low cut straight to the mouse.
    masterLowCutSlider.setSliderSnapsToMousePosition(true);
    masterLowCutSlider.addListener(this);
    colourLowCutSlider(masterLowCutSlider);
    // Drag start and end go to masterLowCutSync, which with sliderValueChanged decides when a
    // command is posted.
    masterLowCutSlider.onDragStart = [this] { masterLowCutDragStarted(); };
    masterLowCutSlider.onDragEnd = [this] { masterLowCutDragEnded(); };

    styleReadoutLabel(masterLowCutValueLabel, 0.7f);

    // These readouts are children of the editor, not of the panel, and stay hidden until
    // refreshMasterView finds exactly one selected instance.
    for (auto* readout : {&masterDepthReadout, &masterPanReadout})
    {
        addAndMakeVisible(*readout);
        readout->setVisible(false);
    }

    masterPanel.addAndMakeVisible(masterLowCutLabel);
    masterPanel.addAndMakeVisible(masterLowCutSlider);
    masterPanel.addAndMakeVisible(masterLowCutValueLabel);
}

void QuillmarAudioProcessorEditor::setUpSingleViewRows()
{
    for (auto* readout : {&depthReadout, &panReadout})
    {
        styleReadoutLabel(*readout, 0.7f);
        addAndMakeVisible(*readout);
    }

    styleCaptionLabel(lowCutLabel);
    addAndMakeVisible(lowCutLabel);

    // The single-view slider gets no listener: its moves reach the processor only through the
    // attachment made in attachParameters.
    styleLowCutSlider(lowCutSlider);
    addAndMakeVisible(lowCutSlider);
    colourLowCutSlider(lowCutSlider);

    lowCutValueLabel.setJustificationType(juce::Justification::centredRight);
    lowCutValueLabel.setInterceptsMouseClicks(false, false);
    lowCutValueLabel.setColour(juce::Label::textColourId, juce::Colours::white.withAlpha(0.85f));
    lowCutValueLabel.setFont(fontOfHeight(12.0f));
    addAndMakeVisible(lowCutValueLabel);
}

void QuillmarAudioProcessorEditor::attachParameters()
{
    using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    // Each attachment sets its slider's range and current value from the parameter and sends the
    // slider's moves back to it.
    panAttachment = std::make_unique<Attachment>(processorRef.apvts, ParameterIds::pan, panSlider);
    depthAttachment = std::make_unique<Attachment>(processorRef.apvts, ParameterIds::depth, depthSlider);
    lowCutAttachment =
        std::make_unique<Attachment>(processorRef.apvts, ParameterIds::sideLowCutHz, lowCutSlider);
}

void QuillmarAudioProcessorEditor::createAboutCard()
{
    aboutCard = std::make_unique<AboutComponent>(ProductInfo::productName(), ProductInfo::tagline(),
                                                 ProductInfo::creditLine(), ProductInfo::copyrightLine(),
                                                 ProductInfo::productUrl());
    aboutCard->onClose = [this] { hideAboutOverlay(); };
    // Added hidden and passing clicks through, so it neither draws nor blocks either view until
    // showAboutOverlay.
    addChildComponent(*aboutCard);
    aboutCard->setVisible(false);
    aboutCard->setInterceptsMouseClicks(false, false);
}

// Each child is known by its member's name, so that tests and inspectors find it without reaching inside.
void QuillmarAudioProcessorEditor::setComponentIds()
{
    const std::pair<juce::Component*, const char*> children[] = {
        {xyPad.get(), "xyPad"},
        {masterPad.get(), "masterPad"},
        {masterSidebar.get(), "masterSidebar"},
        {&panSlider, "panSlider"},
        {&depthSlider, "depthSlider"},
        {&leftLabel, "leftLabel"},
        {&rightLabel, "rightLabel"},
        {&nearLabel, "nearLabel"},
        {&farLabel, "farLabel"},
        {&viewToggleLabel, "viewToggleLabel"},
        {&nameLabel, "nameLabel"},
        {&listenMonoLabel, "listenMonoLabel"},
        {&aboutLabel, "aboutLabel"},
        {&masterPanel, "masterPanel"},
        {&masterDepthReadout, "masterDepthReadout"},
        {&masterPanReadout, "masterPanReadout"},
        {&masterLowCutLabel, "masterLowCutLabel"},
        {&masterLowCutSlider, "masterLowCutSlider"},
        {&masterLowCutValueLabel, "masterLowCutValueLabel"},
        {&depthReadout, "depthReadout"},
        {&panReadout, "panReadout"},
        {&lowCutLabel, "lowCutLabel"},
        {&lowCutSlider, "lowCutSlider"},
        {&lowCutValueLabel, "lowCutValueLabel"},
        {aboutCard.get(), "aboutCard"}};

    // Null entries are skipped, so a child that was not created gets no ID and causes no error.
    for (auto [child, id] : children)
        if (child != nullptr)
            child->setComponentID(id);
}

// The master view's labels lie on or beside the pad, which repaints every frame; their text
// changes seldom, and shaping and drawing it each time cost more than copying it.
void QuillmarAudioProcessorEditor::keepMasterLabelsInImages()
{
    const std::initializer_list<juce::Label*> labels{
        &viewToggleLabel,   &listenMonoLabel,       &aboutLabel, &masterDepthReadout, &masterPanReadout,
        &masterLowCutLabel, &masterLowCutValueLabel};
    for (auto* label : labels)
        label->setCachedComponentImage(new ExactImageCache(*label));
}

void QuillmarAudioProcessorEditor::paint(juce::Graphics& g)
{
    // Fills the whole editor with opaque black behind every view.
    g.fillAll(juce::Colour(0xff000000));
}

//==============================================================================
// View switching and layout

void QuillmarAudioProcessorEditor::toggleView()
{
    isMasterView = !isMasterView;
    viewToggleLabel.setText(isMasterView ? "Single View" : "Master View", juce::dontSendNotification);

    // Leaving the master view turns off listen-mono on all instances, as closing the editor does.
    if (!isMasterView)
    {
        statusManager->setAllListenMono(false);
        setListenMonoIndicator(false);
    }

    masterPad->resetGroupState();

    // The switch's own resizes must not be remembered as the user's master-view size.
    const auto switching = sizing.switching();
    // When entering the master view, enterView reads the saved master size. resized is then called
    // directly, because setSize skips it when the new view keeps the same size.
    enterView();
    resized();
}

void QuillmarAudioProcessorEditor::enterView()
{
    // The single view passes an empty rectangle, because only the master view has a saved size.
    const auto size =
        sizing.enterView(isMasterView, isMasterView ? getSavedMasterViewSize() : juce::Rectangle<int>());
    // A host must see a resizable view in both views, because hosts keep the answer they got at
    // opening; the single view's limits hold it at its one size.
    setResizable(true, isMasterView);
    setSize(size.getWidth(), size.getHeight());
}

void QuillmarAudioProcessorEditor::resized()
{
    // A host may impose a size outside the view's limits: lay out at a legal size, ask the host for
    // it (a bounded number of times), and never remember the imposed one.
    const auto outcome = sizing.sizeChanged(getLocalBounds());
    // Only queued here; the resize itself runs later in applyLegalSize.
    if (outcome.request)
        requestLegalSize();
    // Set only for a size the user chose in the master view. saveMasterViewSize still checks
    // mayStore against the current bounds before writing.
    if (outcome.store)
        saveMasterViewSize();

    const int w = outcome.layout.getWidth(), h = outcome.layout.getHeight();
    // A window held under the minimum shows only part of the layout; the header keeps to that part.
    const auto common = EditorLayout::computeCommon(w, h, getWidth());
    nameLabel.setBounds(common.nameLabel);
    viewToggleLabel.setBounds(common.viewToggleLabel);
    // Null during the setSize that enterView makes from the constructor.
    if (aboutCard != nullptr)
        aboutCard->setBounds(common.aboutCard);

    if (isMasterView)
        layoutMasterView(w, h);
    else
        layoutSingleView(w, h);

    layoutAboutOverlay();
}

void QuillmarAudioProcessorEditor::requestLegalSize()
{
    // Resizing from inside resized() would not reach the host, which is resizing us right now.
    juce::MessageManager::callAsync(
        [editor = juce::Component::SafePointer(this)]
        {
            if (editor != nullptr)
                editor->applyLegalSize();
        });
}

void QuillmarAudioProcessorEditor::applyLegalSize()
{
    // takeRequest returns nothing when no legal size is still needed. The correcting scope marks
    // the resized this setSize triggers as the editor's own, so it neither stores the size nor
    // counts as the host's answer.
    if (const auto size = sizing.takeRequest(getLocalBounds()))
    {
        const auto correcting = sizing.correcting();
        setSize(size->getWidth(), size->getHeight());
    }
}

void QuillmarAudioProcessorEditor::layoutMasterView(int w, int h)
{
    const auto l = EditorLayout::computeMasterView(w, h);

    masterPad->setBounds(l.masterPad);
    masterPad->setVisible(true);
    masterSidebar->setBounds(l.masterSidebar);
    masterSidebar->setVisible(true);

    listenMonoLabel.setBounds(l.listenMonoLabel);
    aboutLabel.setBounds(l.aboutLabel);
    masterPanel.setBounds(l.masterPanel);

    // Everything that belongs only to the single view is hidden, including the name label, which
    // the master view does not show.
    setVisibility(
        {xyPad.get(), &panSlider, &depthSlider, &leftLabel, &rightLabel, &farLabel, &nearLabel, &nameLabel},
        false);
    listenMonoLabel.setVisible(true);
    setVisibility({&depthReadout, &panReadout, &lowCutLabel, &lowCutSlider, &lowCutValueLabel}, false);

    // The readouts are placed even while hidden; refreshMasterView decides each tick whether they
    // show.
    masterDepthReadout.setBounds(l.masterDepthReadout);
    masterPanReadout.setBounds(l.masterPanReadout);

    masterLowCutValueLabel.setBounds(l.masterLowCutValueLabel);
    masterLowCutLabel.setBounds(l.masterLowCutLabel);
    masterLowCutSlider.setBounds(l.masterLowCutSlider);

    aboutLabel.setVisible(true);
}

void QuillmarAudioProcessorEditor::layoutSingleView(int w, int h)
{
    // Shows every single-view part and hides every master part, including the panel and readouts
    // that refreshMasterView may have shown.
    setVisibility({xyPad.get(), &panSlider, &depthSlider, &leftLabel, &rightLabel, &farLabel, &nearLabel,
                   &nameLabel, &listenMonoLabel, &aboutLabel, &depthReadout, &panReadout, &lowCutLabel,
                   &lowCutSlider, &lowCutValueLabel},
                  true);
    setVisibility(
        {masterPad.get(), masterSidebar.get(), &masterPanel, &masterDepthReadout, &masterPanReadout}, false);

    const auto l = EditorLayout::computeSingleView(w, h);

    panSlider.setBounds(l.panSlider);
    depthSlider.setBounds(l.depthSlider);
    leftLabel.setBounds(l.leftLabel);
    rightLabel.setBounds(l.rightLabel);
    farLabel.setBounds(l.farLabel);
    nearLabel.setBounds(l.nearLabel);

    if (xyPad != nullptr)
    {
        xyPad->setBounds(l.xyPad);
        xyPad->setVisible(true);
    }

    listenMonoLabel.setBounds(l.listenMonoLabel);
    aboutLabel.setBounds(l.aboutLabel);
    depthReadout.setBounds(l.depthReadout);
    panReadout.setBounds(l.panReadout);
    lowCutLabel.setBounds(l.lowCutLabel);
    lowCutValueLabel.setBounds(l.lowCutValueLabel);
    lowCutSlider.setBounds(l.lowCutSlider);
}

//==============================================================================
// Master-view size

juce::Rectangle<int> QuillmarAudioProcessorEditor::getSavedMasterViewSize() const
{
    // readSize clamps into the master limits and gives the default size when there is no file
    // object.
    return MasterViewSettings::readSize(settingsFile.get());
}

void QuillmarAudioProcessorEditor::saveMasterViewSize()
{
    // Whatever gets past mayStore is clamped again by writeSize, so a window 900 px wide would be
    // stored as 1000.
    if (settingsFile == nullptr || !sizing.mayStore(getLocalBounds()))
        return;
    MasterViewSettings::writeSize(*settingsFile, getWidth(), getHeight());
}

//==============================================================================
// Refresh cycle

void QuillmarAudioProcessorEditor::timerCallback()
{
    // The XY pad repaints on every 16 ms tick, whether or not anything changed.
    if (xyPad != nullptr)
        xyPad->repaint();

    // Stale instances are removed before the copy, so this tick's snapshot already leaves them
    // out.
    statusManager->removeStaleInstances(staleAfterMs);

    statusManager->copySnapshotInto(tickSnapshot);
    const auto own = tickSnapshot.find(processorRef.getInstanceId());
    // Until this instance appears in the snapshot, a tick only repaints the pad: the name, the
    // views and the indicator wait.
    if (own == tickSnapshot.end())
        return;

    // The host's track name replaces the label text only while the user is not editing it, so
    // their typing is never overwritten.
    if (!nameLabel.hasKeyboardFocus(true))
    {
        const auto trackName = processorRef.getTrackName();
        if (nameLabel.getText() != trackName)
            nameLabel.setText(trackName, juce::dontSendNotification);
    }

    // In the single view, or without a master pad, each tick hides the master panel and clears the
    // low-cut selection.
    if (isMasterView && masterPad != nullptr)
        refreshMasterView(tickSnapshot);
    else
        hideMasterPanel();

    // In the master view the indicator means every instance is in listen-mono; in the single view
    // it shows this instance's own flag. It is recoloured only when it differs from the stored
    // state.
    const bool listenMonoOn = isMasterView ? statusManager->areAllListenMono() : own->second.listenMono;
    if (listenMonoOn != listenMonoLabel.isOn)
        setListenMonoIndicator(listenMonoOn);

    if (!isMasterView)
        refreshSingleViewReadouts();
}

void QuillmarAudioProcessorEditor::refreshMasterView(const StatusSnapshot& snapshot)
{
    masterPad->updateFromSnapshot(snapshot);
    masterSidebar->updateFromSnapshot(snapshot);

    // onlySelectedId is empty unless exactly one instance is selected; with none or several, the
    // panel and readouts are hidden and the selection is cleared.
    const auto onlySelected = MasterLowCutSync::onlySelectedId(snapshot);
    const bool exactlyOne = onlySelected.isNotEmpty();
    setVisibility({&masterPanel, &masterDepthReadout, &masterPanReadout}, exactlyOne);

    if (!exactlyOne)
    {
        masterLowCutSync.clearSelection();
        return;
    }

    const auto& e = snapshot.at(onlySelected);
    masterDepthReadout.setText(EditorReadouts::depthText(e.depth), juce::dontSendNotification);
    masterPanReadout.setText(EditorReadouts::masterPanText(e.pan), juce::dontSendNotification);

    // refreshSelected gets the slider's current value and a setter that moves the slider without
    // notification. A value taken from the snapshot therefore never reaches sliderValueChanged and
    // never echoes back as a command.
    masterLowCutSync.refreshSelected(onlySelected, e, static_cast<float>(masterLowCutSlider.getValue()),
                                     [this](float hz)
                                     { masterLowCutSlider.setValue(hz, juce::dontSendNotification); });

    // The label shows the snapshot's low cut, not the slider's, so it reports what the instance
    // has applied.
    masterLowCutValueLabel.setText(EditorReadouts::masterLowCutText(e.sideLowCutHz),
                                   juce::dontSendNotification);
}

void QuillmarAudioProcessorEditor::hideMasterPanel()
{
    setVisibility({&masterPanel, &masterDepthReadout, &masterPanReadout}, false);
    masterLowCutSync.clearSelection();
}

void QuillmarAudioProcessorEditor::refreshSingleViewReadouts()
{
    // The single-view readouts read the sliders, which the attachments keep in step with the
    // parameters.
    depthReadout.setText(EditorReadouts::depthText(static_cast<float>(depthSlider.getValue())),
                         juce::dontSendNotification);
    panReadout.setText(EditorReadouts::singlePanText(static_cast<float>(panSlider.getValue())),
                       juce::dontSendNotification);
    lowCutValueLabel.setText(EditorReadouts::singleLowCutText(lowCutSlider.getValue()),
                             juce::dontSendNotification);
}

void QuillmarAudioProcessorEditor::setListenMonoIndicator(bool on)
{
    // isOn is the state that timerCallback compares against on every tick.
    listenMonoLabel.isOn = on;
    listenMonoLabel.setColour(juce::Label::textColourId, on ? listenMonoOnColour : listenMonoOffColour);
}

//==============================================================================
// User actions

StatusCommand QuillmarAudioProcessorEditor::makeLowCutCommand() const
{
    const auto& selectedId = masterLowCutSync.getSelectedId();
    StatusCommand command;
    command.targetId = selectedId;

    const auto snapshot = statusManager->getSnapshot();
    // Pan and depth come from the latest snapshot, so the command carries the target's current
    // position along with the new low cut.
    if (const auto target = snapshot.find(selectedId); target != snapshot.end())
    {
        command.pan = target->second.pan;
        command.depth = target->second.depth;
    }
    else
    {
        // Without a known position, sending 0/0 would move the instance to the centre.
        command.hasPanDepth = false;
    }

    command.sideLowCutHz = static_cast<float>(masterLowCutSlider.getValue());
    return command;
}

void QuillmarAudioProcessorEditor::sliderValueChanged(juce::Slider* slider)
{
    if ((slider == &panSlider || slider == &depthSlider) && xyPad != nullptr)
        xyPad->updateFromSliders();

    // Changes made with dontSendNotification never arrive here, so only the user's moves can post;
    // sendsValueChange then decides for the current view.
    if (slider == &masterLowCutSlider && masterLowCutSync.sendsValueChange(isMasterView))
    {
        auto command = makeLowCutCommand();
        command.postedAtMs = juce::Time::getMillisecondCounterHiRes();
        statusManager->postCommand(command);
    }
}

void QuillmarAudioProcessorEditor::masterLowCutDragStarted()
{
    masterLowCutSync.dragStarted();
}

void QuillmarAudioProcessorEditor::masterLowCutDragEnded()
{
    // dragEnded decides whether the final value still needs to be sent; if it does,
    // holdUntilApplied gets the same timestamp the command carries.
    if (!masterLowCutSync.dragEnded(isMasterView))
        return;

    auto command = makeLowCutCommand();
    const auto now = juce::Time::getMillisecondCounterHiRes();
    command.postedAtMs = now;
    statusManager->postCommand(command);
    masterLowCutSync.holdUntilApplied(now);
}

void QuillmarAudioProcessorEditor::listenMonoClicked()
{
    bool on = false;
    // In the master view a click turns all instances on unless all are already on, in which case
    // all turn off. In the single view only this instance toggles, and the indicator takes the
    // state that is returned.
    if (isMasterView)
    {
        on = !statusManager->areAllListenMono();
        statusManager->setAllListenMono(on);
    }
    else
    {
        on = statusManager->toggleListenMono(processorRef.getInstanceId());
    }
    setListenMonoIndicator(on);
}

void QuillmarAudioProcessorEditor::nameEdited()
{
    processorRef.renameTrack(nameLabel.getText());
}

//==============================================================================
// About overlay

void QuillmarAudioProcessorEditor::showAboutOverlay()
{
    if (aboutCard == nullptr)
        return;
    // The card is refreshed, made to cover the whole editor, and takes clicks and keyboard focus
    // while it is shown.
    aboutCard->refresh();
    aboutCard->setBounds(getLocalBounds());
    aboutCard->setVisible(true);
    aboutCard->setInterceptsMouseClicks(true, true);
    aboutCard->toFront(true);
    aboutCard->grabKeyboardFocus();
}

void QuillmarAudioProcessorEditor::hideAboutOverlay()
{
    if (aboutCard == nullptr)
        return;
    aboutCard->setVisible(false);
    aboutCard->setInterceptsMouseClicks(false, false);
}

void QuillmarAudioProcessorEditor::layoutAboutOverlay()
{
    if (aboutCard == nullptr)
        return;
    // Called at the end of resized, so the card always covers the editor. While it is shown, each
    // layout raises and refocuses it again.
    aboutCard->setBounds(getLocalBounds());
    if (aboutCard->isVisible())
    {
        aboutCard->toFront(true);
        aboutCard->grabKeyboardFocus();
        aboutCard->repaint();
    }
}
