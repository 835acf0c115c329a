/*
 * Builds and drives the master view's sidebar. updateFromSnapshot rebuilds every row from scratch,
 * one per registry instance, each with a name label, a mute button, a solo button and a selection
 * dot. The row widgets take no clicks. Presses and drags reach this component through its mouse
 * listeners and are hit-tested against the rows' bounds, so one press can start a gesture that
 * toggles a column as the drag passes over it. Shown, mute and solo change in the shared registry
 * at once, while a new name is queued as a command. A right-click opens the rename field over the
 * label, and Return, Escape, a press elsewhere or a focus loss close it.
 */
#include "ui/MasterSidebarComponent.h"

#include "ui/SidebarLayout.h"

using namespace SidebarLayout;

namespace
{
const juce::FontOptions rowFont = juce::FontOptions().withHeight(12.0f);
const juce::String labelColumn("label"), muteColumn("mute"), soloColumn("solo");
} // namespace

MasterSidebarComponent::MasterSidebarComponent()
{
    setInterceptsMouseClicks(true, true);

    // Vertical scrolling only: the content always takes the view's width.
    viewport.setScrollBarsShown(true, false);
    viewport.setScrollBarThickness(scrollBarThickness);
    // False because the content is a member, so the viewport must not delete it.
    viewport.setViewedComponent(&content, false);
    // Listening to the viewport and all its children lets this component see presses on rows whose
    // widgets take no clicks themselves.
    viewport.addMouseListener(this, true);
    addAndMakeVisible(viewport);

    content.setVisible(true);
    // Neither the content nor its row widgets take clicks, so every press lands on a component
    // this one listens to, and hitTestRows then finds the row.
    content.setInterceptsMouseClicks(false, true);

    configureRenameEditor();
}

MasterSidebarComponent::~MasterSidebarComponent() = default;

void MasterSidebarComponent::paint(juce::Graphics& g)
{
    g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}

void MasterSidebarComponent::resized()
{
    viewport.setBounds(getLocalBounds());
    // Keeps the content's height, which only updateFromSnapshot sets from the row count.
    content.setBounds(0, 0, getWidth(), content.getHeight());
    // The field is placed over a label by mapping that label's bounds, so it has to be placed
    // again after every relayout.
    positionRenameEditor();
}

//==============================================================================
void MasterSidebarComponent::updateFromSnapshot(const Snapshot& snapshot)
{
    // Guards the self-copy, so a caller can rebuild the rows from lastSnapshot itself.
    if (&snapshot != &lastSnapshot)
        lastSnapshot = snapshot;

    // The four arrays are cleared and refilled together so that one index names the same row in
    // all of them.
    labels.clear();
    muteButtons.clear();
    soloButtons.clear();
    selectionDots.clear();
    content.removeAllChildren();

    int rowIndex = 0;
    // Rows follow the order of the ids the registry lists, not the snapshot's own order.
    for (const auto& id : statusManager->getInstanceIds())
    {
        // An id without an entry in this snapshot leaves no gap.
        const auto entry = lastSnapshot.find(id);
        if (entry != lastSnapshot.end())
            buildRow(id, entry->second, rowIndex++);
    }

    // The height comes from the rows actually built, so ids without an entry add no space.
    content.setSize(viewport.getViewWidth(), contentHeight(rowIndex));
    // Removed before being added, so the listener stays registered once however often the rows are
    // rebuilt.
    content.removeMouseListener(this);
    content.addMouseListener(this, true);

    viewport.repaint();
    // The labels are new, so the open field is placed again over its instance's new label, or
    // cancelled when that instance has gone.
    positionRenameEditor();
    repaint();
}

void MasterSidebarComponent::buildRow(const juce::String& id, const InstanceStatus& entry, int rowIndex)
{
    // All four widgets of the row take their rectangles from rowBounds for this index.
    const auto bounds = rowBounds(rowIndex);

    // The label keeps its id and its shown flag; drags read that flag, which stays as built until
    // the next rebuild.
    auto* label = labels.add(new InstanceLabel(id, entry.shown));
    content.addAndMakeVisible(label);
    label->setText(entry.trackName, juce::dontSendNotification);
    label->setFont(rowFont);
    label->setInterceptsMouseClicks(false, false);
    label->setBounds(bounds.label);
    label->setColour(juce::Label::backgroundColourId, labelBackground(entry.shown));

    // Each column gets its own text and two colours, and the entry gives the toggle state.
    addRowButton(muteButtons, new InstanceButton("M", juce::Colour(0xffff0000), juce::Colour(0xff8b0000)), id,
                 entry.mute, bounds.mute);
    addRowButton(soloButtons, new InstanceButton("S", juce::Colour(0xffffa500), juce::Colour(0xff555555)), id,
                 entry.solo, bounds.solo);

    auto* dot = selectionDots.add(new SelectionDot(entry.selected));
    content.addAndMakeVisible(dot);
    dot->setBounds(bounds.dot);
}

void MasterSidebarComponent::addRowButton(juce::OwnedArray<InstanceButton>& column, InstanceButton* button,
                                          const juce::String& id, bool on, juce::Rectangle<int> bounds)
{
    // The column owns the button, and rows are added in label order, which is the order
    // hitTestRows relies on when it indexes the arrays together.
    column.add(button);
    content.addAndMakeVisible(button);
    button->instanceId = id;
    // No notification: the state mirrors the registry and must not trigger a change of its own.
    button->setToggleState(on, juce::dontSendNotification);
    button->setInterceptsMouseClicks(false, false);
    button->setBounds(bounds);
}

//==============================================================================
juce::Point<int> MasterSidebarComponent::toContent(const juce::MouseEvent& e) const
{
    // Events come from whichever listened component was hit, so they are mapped into content
    // coordinates, where the rows' bounds live.
    return content.getLocalPoint(e.eventComponent, e.getPosition());
}

// Each row's label, mute and solo bounds are tested in that order; a point in none of them, such
// as a dot or a gap, returns a default-constructed Hit.
MasterSidebarComponent::Hit MasterSidebarComponent::hitTestRows(juce::Point<int> p) const
{
    for (int row = 0; row < labels.size(); ++row)
    {
        if (labels[row]->getBounds().contains(p))
            return {row, Column::label};
        if (muteButtons[row]->getBounds().contains(p))
            return {row, Column::mute};
        if (soloButtons[row]->getBounds().contains(p))
            return {row, Column::solo};
    }
    return {};
}

void MasterSidebarComponent::endGesture()
{
    // Also clears the target state, which mouseUp leaves alone.
    gestureActive = false;
    gestureIds.clear();
    gestureColumn.clear();
    gestureTarget.clear();
}

void MasterSidebarComponent::mouseDown(const juce::MouseEvent& e)
{
    if (renaming && renameEditor.isVisible())
    {
        // A press in the open field belongs to the field; any other press only ends the rename.
        if (renameEditor.getBounds().contains(getLocalPoint(e.eventComponent, e.getPosition())))
            return;
        // Committing rather than cancelling, so a click away keeps what was typed.
        commitRename();
        // The press starts no gesture, so a drag after it changes nothing.
        endGesture();
        return;
    }

    // Any leftover gesture is dropped before a new one starts.
    endGesture();
    gestureActive = true;

    const auto hit = hitTestRows(toContent(e));
    switch (hit.column)
    {
    case Column::label:
        pressLabel(*labels[hit.row], e);
        break;
    case Column::mute:
        pressButton(*muteButtons[hit.row], Column::mute);
        break;
    case Column::solo:
        pressButton(*soloButtons[hit.row], Column::solo);
        break;
    case Column::none:
        break;
    }
}

void MasterSidebarComponent::pressLabel(const InstanceLabel& label, const juce::MouseEvent& e)
{
    const auto id = label.instanceId;

    // A right-click renames and starts no gesture.
    if (e.mods.isRightButtonDown())
    {
        startRename(id, label.getText());
        return;
    }

    // Shift-click isolates this instance, or shows every instance when it is already the only one
    // shown; with the gesture switched off, a drag after it toggles nothing.
    if (e.mods.isShiftDown())
    {
        if (statusManager->isOnlyShown(id))
            statusManager->showAll();
        else
            statusManager->showOnly(id);
        gestureActive = false;
        return;
    }

    // The gesture remembers the state this row started in, and a drag toggles only the rows that
    // shouldToggleInGesture accepts against it.
    gestureTarget = stateName(label.shown);
    gestureColumn = labelColumn;
    gestureIds.add(id);
    statusManager->toggleShown(id);
}

void MasterSidebarComponent::pressButton(InstanceButton& button, Column column)
{
    // Read before toggling, so the target is the pressed button's old state.
    gestureTarget = stateName(button.getToggleState());
    gestureColumn = column == Column::mute ? muteColumn : soloColumn;
    toggleButton(button, column);
}

void MasterSidebarComponent::toggleButton(InstanceButton& button, Column column)
{
    gestureIds.add(button.instanceId);
    // The registry performs the toggle and returns the new state, so the button shows whatever the
    // registry now holds.
    const auto nowOn = column == Column::mute ? statusManager->toggleMute(button.instanceId)
                                              : statusManager->toggleSolo(button.instanceId);
    button.setToggleState(nowOn, juce::dontSendNotification);
}

void MasterSidebarComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (!gestureActive)
        return;

    const auto p = toContent(e);
    // Every row is tested, but only in the gesture's column, so a drag that strays into another
    // column changes nothing there.
    for (int row = 0; row < labels.size(); ++row)
    {
        if (gestureColumn == labelColumn)
        {
            const auto& label = *labels[row];
            // gestureIds tells shouldToggleInGesture whether this row was already toggled in the
            // current gesture.
            if (label.getBounds().contains(p) &&
                shouldToggleInGesture(gestureIds.contains(label.instanceId), label.shown, gestureTarget))
            {
                gestureIds.add(label.instanceId);
                statusManager->toggleShown(label.instanceId);
            }
        }
        else if (gestureColumn == muteColumn || gestureColumn == soloColumn)
        {
            // Button rows match label rows by index, so the same row number names the same
            // instance in either array.
            auto& button = gestureColumn == muteColumn ? *muteButtons[row] : *soloButtons[row];
            if (button.getBounds().contains(p) &&
                shouldToggleInGesture(gestureIds.contains(button.instanceId), button.getToggleState(),
                                      gestureTarget))
                toggleButton(button, gestureColumn == muteColumn ? Column::mute : Column::solo);
        }
    }
}

void MasterSidebarComponent::mouseUp(const juce::MouseEvent&)
{
    // The target state is cleared by endGesture on the next press.
    gestureActive = false;
    gestureIds.clear();
    gestureColumn.clear();
}

//==============================================================================
void MasterSidebarComponent::configureRenameEditor()
{
    // Kept hidden until a rename opens; addChildComponent adds it without showing it.
    renameEditor.setVisible(false);
    renameEditor.setMultiLine(false);
    renameEditor.setReturnKeyStartsNewLine(false);
    // Return and Escape stay with the field and reach onReturnKey and onEscapeKey instead of being
    // passed on to parent components.
    renameEditor.setEscapeAndReturnKeysConsumed(true);
    // Typing is capped at maxNameLength characters; the name is normalised again on commit.
    renameEditor.setInputRestrictions(maxNameLength);
    renameEditor.setJustification(juce::Justification::centredLeft);
    renameEditor.setFont(rowFont);
    renameEditor.setBorder(juce::BorderSize<int>(2, 4, 2, 4));

    renameEditor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xeb000000));
    renameEditor.setColour(juce::TextEditor::textColourId, juce::Colour(0xffffffff));
    renameEditor.setColour(juce::TextEditor::outlineColourId, juce::Colour(0x99ffa500));
    renameEditor.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colour(0xffffa500));
    renameEditor.setColour(juce::TextEditor::highlightColourId, juce::Colour(0x73ffa500));
    renameEditor.setColour(juce::TextEditor::highlightedTextColourId, juce::Colour(0xffffffff));

    renameEditor.onReturnKey = [this] { commitRename(); };
    renameEditor.onEscapeKey = [this] { cancelRename(); };
    // The field reports a focus loss asynchronously; by then a new rename may have taken the
    // focus back, and that one must stay open.
    renameEditor.onFocusLost = [this]
    {
        if (!renameEditor.hasKeyboardFocus(true))
            commitRename();
    };

    addChildComponent(renameEditor);
}

void MasterSidebarComponent::startRename(const juce::String& id, const juce::String& currentName)
{
    // renaming is set before the field is placed, because positionRenameEditor does nothing
    // without it.
    renameId = id;
    renaming = true;

    renameEditor.setText(renameFieldText(currentName), false);
    renameEditor.setVisible(true);
    renameEditor.setInterceptsMouseClicks(true, true);
    positionRenameEditor();

    renameEditor.toFront(false);
    // takeFocus grabs the focus now, or keeps retrying until the window has it.
    renameEditor.takeFocus();
    // Selected so that typing replaces the whole name.
    renameEditor.selectAll();

    // The right-click must leave no gesture behind for a drag to continue.
    endGesture();
    repaint();
}

void MasterSidebarComponent::positionRenameEditor()
{
    if (!renaming)
        return;

    for (auto* label : labels)
    {
        if (label->instanceId != renameId)
            continue;

        // The field covers the name, which would otherwise show around it.
        label->setVisible(false);
        // The label lives in the scrolled content and the field lives in this component, so the
        // rectangle is mapped across.
        renameEditor.setBounds(getLocalArea(&content, label->getBounds()));
        renameEditor.setVisible(true);
        renameEditor.toFront(false);
        return;
    }

    // No row has this id any more, so there is nothing left to rename.
    cancelRename();
}

void MasterSidebarComponent::closeRenameEditor()
{
    // Cleared before hiding: hiding takes the focus away, and the focus-loss call that follows
    // must find nothing left to commit.
    renaming = false;
    renameId.clear();
    renameEditor.setVisible(false);
    renameEditor.setInterceptsMouseClicks(false, false);
}

void MasterSidebarComponent::commitRename()
{
    if (!renaming)
        return;

    // Copied before closeRenameEditor clears renameId.
    const auto id = renameId;
    const auto name = normaliseTrackName(renameEditor.getText());
    closeRenameEditor();

    // The name goes out as a command that the instance's processor applies on its next tick; until
    // a later snapshot arrives, the label keeps the old name.
    if (id.isNotEmpty())
        statusManager->postCommand(makeRenameCommand(id, name));
    repaint();
}

void MasterSidebarComponent::cancelRename()
{
    // Does nothing when no rename is open, so a second close after Escape or a commit is harmless.
    if (!renaming)
        return;
    closeRenameEditor();
    repaint();
}
