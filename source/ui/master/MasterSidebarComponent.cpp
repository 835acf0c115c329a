/*
 * Shows a scrolling list of instance rows beside the master pad, whose name labels and mute/solo
 * buttons drive the shared status manager. A press starts a gesture that records its column and
 * the pressed control's prior state. Dragging over other rows in the same column then toggles
 * those that shouldToggleInGesture allows, given whether each id was already toggled in this
 * gesture. A right-click opens an inline rename field over a row's name. Return, a focus loss or a
 * press elsewhere commits the rename as a command, and Escape discards it. updateFromSnapshot
 * refreshes the rows each tick and re-places the field.
 */
#include "ui/master/MasterSidebarComponent.h"

#include "ui/master/SidebarLayout.h"
#include "ui/paint/ExactImageCache.h"
#include "ui/paint/Palette.h"

using namespace SidebarLayout;

MasterSidebarComponent::MasterSidebarComponent()
{
    setInterceptsMouseClicks(true, true);

    viewport.setScrollBarsShown(true, false);
    viewport.setScrollBarThickness(scrollBarThickness);
    // The viewport does not own the rows, which are a member of this component.
    viewport.setViewedComponent(&rows, false);
    // Listening to the viewport, the rows and all their children sends every press and drag to
    // this component's handlers. toContent then maps the position into row coordinates.
    viewport.addMouseListener(this, true);
    addAndMakeVisible(viewport);

    rows.setVisible(true);
    rows.addMouseListener(this, true);

    configureRenameEditor();

    // The rows change seldom while the pad beside them changes every frame: whatever paints the
    // window then copies the sidebar from its image, and only what a row's setter repainted is
    // drawn again. Opaque, the window behind it is not filled first.
    setCachedComponentImage(new ExactImageCache(*this));
    // Called once here, so the opacity matches the look-and-feel colour from the start.
    lookAndFeelChanged();
}

MasterSidebarComponent::~MasterSidebarComponent() = default;

void MasterSidebarComponent::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour());
}

juce::Colour MasterSidebarComponent::backgroundColour() const
{
    return getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId);
}

void MasterSidebarComponent::lookAndFeelChanged()
{
    // The sidebar is marked opaque only when the background colour has full alpha. Otherwise the
    // window behind it must still be painted first.
    setOpaque(backgroundColour().isOpaque());
    repaint();
}

void MasterSidebarComponent::resized()
{
    viewport.setBounds(getLocalBounds());
    // The rows keep their own height and take the sidebar's width, and the viewport scrolls
    // whatever does not fit.
    rows.setBounds(0, 0, getWidth(), rows.getHeight());
    positionRenameEditor();
}

//==============================================================================
void MasterSidebarComponent::updateFromSnapshot(const Snapshot& snapshot)
{
    // The rows read the editor's snapshot in place, so a tick copies nothing. Rows built anew may
    // take the scroll bar away or bring it: then the whole sidebar is painted again.
    if (rows.update(statusManager->getInstanceIds(), snapshot, viewport.getViewWidth(),
                    renaming ? renameId : juce::String()))
        repaint();
    // Runs after the rows may have moved or been rebuilt. If the renamed row is gone, this cancels
    // the rename.
    positionRenameEditor();
}

//==============================================================================
juce::Point<int> MasterSidebarComponent::toContent(const juce::MouseEvent& e) const
{
    // Events arrive from whichever child was hit, so the position is converted into the rows' own
    // space before cellAt is called.
    return rows.getLocalPoint(e.eventComponent, e.getPosition());
}

void MasterSidebarComponent::endGesture()
{
    gestureActive = false;
    gestureIds.clear();
    gestureColumn = Column::none;
    gestureTarget.clear();
}

void MasterSidebarComponent::mouseDown(const juce::MouseEvent& e)
{
    if (renaming && renameEditor.isVisible())
    {
        // A press in the open field belongs to the field; any other press only ends the rename.
        if (renameEditor.getBounds().contains(getLocalPoint(e.eventComponent, e.getPosition())))
            return;
        // The press is used up by ending the rename and starts no toggle gesture.
        commitRename();
        endGesture();
        return;
    }

    // Any earlier gesture is dropped first, so its ids and column do not leak into this one.
    endGesture();
    gestureActive = true;

    const auto cell = rows.cellAt(toContent(e));
    switch (cell.column)
    {
    case Column::label:
        pressLabel(rows.getLabel(cell.row), e);
        break;
    case Column::mute:
    case Column::solo:
        pressButton(rows.getButton(cell.row, cell.column), cell.column);
        break;
    case Column::none:
        break;
    }
}

void MasterSidebarComponent::pressLabel(const InstanceLabel& label, const juce::MouseEvent& e)
{
    const auto id = label.instanceId;

    if (e.mods.isRightButtonDown())
    {
        // A right-click opens the rename field instead of toggling visibility.
        startRename(id, label.getText());
        return;
    }

    if (e.mods.isShiftDown())
    {
        // Shift-click shows only this instance, or shows all instances again when it is already
        // the only one shown.
        if (statusManager->isOnlyShown(id))
            statusManager->showAll();
        else
            statusManager->showOnly(id);
        // No drag follows a Shift-click, so moving on afterwards toggles nothing.
        gestureActive = false;
        return;
    }

    // Records the pressed label's state before the toggle. Later rows in the drag are compared
    // against this recorded state.
    gestureTarget = stateName(label.shown);
    gestureColumn = Column::label;
    gestureIds.add(id);
    statusManager->toggleShown(id);
}

void MasterSidebarComponent::pressButton(InstanceButton& button, Column column)
{
    gestureTarget = stateName(button.getToggleState());
    gestureColumn = column;
    toggleButton(button, column);
}

void MasterSidebarComponent::toggleButton(InstanceButton& button, Column column)
{
    gestureIds.add(button.instanceId);
    const auto nowOn = column == Column::mute ? statusManager->toggleMute(button.instanceId)
                                              : statusManager->toggleSolo(button.instanceId);
    // The button takes the manager's result at once, so later drag checks see the new state before
    // the next snapshot arrives. dontSendNotification avoids triggering button listeners.
    button.setToggleState(nowOn, juce::dontSendNotification);
}

void MasterSidebarComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (!gestureActive || gestureColumn == Column::none)
        return;

    const auto p = toContent(e);
    // Every row is checked on each drag event, and only the control under the pointer in the
    // gesture's column can toggle.
    for (int row = 0; row < rows.getNumRows(); ++row)
    {
        if (gestureColumn == Column::label)
        {
            const auto& label = rows.getLabel(row);
            if (label.getBounds().contains(p) &&
                shouldToggleInGesture(gestureIds.contains(label.instanceId), label.shown, gestureTarget))
            {
                gestureIds.add(label.instanceId);
                statusManager->toggleShown(label.instanceId);
            }
        }
        else
        {
            // Here gestureColumn is mute or solo, because the label and none cases were handled
            // above.
            auto& button = rows.getButton(row, gestureColumn);
            if (button.getBounds().contains(p) &&
                shouldToggleInGesture(gestureIds.contains(button.instanceId), button.getToggleState(),
                                      gestureTarget))
                toggleButton(button, gestureColumn);
        }
    }
}

void MasterSidebarComponent::mouseUp(const juce::MouseEvent&)
{
    // Unlike endGesture, this leaves gestureTarget set. The next press clears it through
    // endGesture.
    gestureActive = false;
    gestureIds.clear();
    gestureColumn = Column::none;
}

//==============================================================================
void MasterSidebarComponent::configureRenameEditor()
{
    renameEditor.setVisible(false);
    renameEditor.setMultiLine(false);
    renameEditor.setReturnKeyStartsNewLine(false);
    // Return and Escape are consumed by the field, so they reach onReturnKey and onEscapeKey
    // rather than the parent.
    renameEditor.setEscapeAndReturnKeysConsumed(true);
    // Typing stops at maxNameLength characters.
    renameEditor.setInputRestrictions(maxNameLength);
    renameEditor.setJustification(juce::Justification::centredLeft);
    renameEditor.setFont(rowFont());
    renameEditor.setBorder(juce::BorderSize<int>(2, 4, 2, 4));

    renameEditor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xeb000000));
    renameEditor.setColour(juce::TextEditor::textColourId, juce::Colour(0xffffffff));
    renameEditor.setColour(juce::TextEditor::outlineColourId, Palette::orange().withAlpha(juce::uint8{153}));
    renameEditor.setColour(juce::TextEditor::focusedOutlineColourId, Palette::orange());
    renameEditor.setColour(juce::TextEditor::highlightColourId,
                           Palette::orange().withAlpha(juce::uint8{115}));
    renameEditor.setColour(juce::TextEditor::highlightedTextColourId, juce::Colour(0xffffffff));

    renameEditor.onReturnKey = [this] { commitRename(); };
    renameEditor.onEscapeKey = [this] { cancelRename(); };
    // The field reports a focus loss asynchronously; by then a new rename may have taken the
    // focus back, and that one must stay open.
    renameEditor.onFocusLost = [this]
    {
        // If focus came back to the field, for example through a new rename, the field stays open.
        if (!renameEditor.hasKeyboardFocus(true))
            commitRename();
    };

    addChildComponent(renameEditor);
}

void MasterSidebarComponent::startRename(const juce::String& id, const juce::String& currentName)
{
    renameId = id;
    renaming = true;

    // Setting the text sends no change notification.
    renameEditor.setText(renameFieldText(currentName), false);
    renameEditor.setVisible(true);
    renameEditor.setInterceptsMouseClicks(true, true);
    positionRenameEditor();

    // The field is brought to the front before taking focus, so it sits above the hidden label and
    // receives keys. Selecting all lets typing replace the old name.
    renameEditor.toFront(false);
    renameEditor.takeFocus();
    renameEditor.selectAll();

    // Clears the gesture state, so no toggle drag follows the right-click that opened the field.
    endGesture();
    repaint();
}

void MasterSidebarComponent::positionRenameEditor()
{
    if (!renaming)
        return;

    for (int row = 0; row < rows.getNumRows(); ++row)
    {
        auto* label = &rows.getLabel(row);
        if (label->instanceId != renameId)
            continue;

        // The field covers the name, which would otherwise show around it.
        label->setVisible(false);
        // The label's bounds are in row coordinates, and they are mapped into the sidebar so the
        // field lands over the label at any scroll position.
        renameEditor.setBounds(getLocalArea(&rows, label->getBounds()));
        renameEditor.setVisible(true);
        renameEditor.toFront(false);
        return;
    }

    // No row has the renamed id any more, so there is nothing left to edit.
    cancelRename();
}

void MasterSidebarComponent::closeRenameEditor()
{
    // Cleared before hiding: hiding takes the focus away, and the focus-loss call that follows
    // must find nothing left to commit.
    renaming = false;
    renameId.clear();
    renameEditor.setVisible(false);
    // With mouse interception turned off, the hidden field can no longer take presses meant for
    // the rows.
    renameEditor.setInterceptsMouseClicks(false, false);
}

void MasterSidebarComponent::commitRename()
{
    if (!renaming)
        return;

    // The id is copied before closeRenameEditor clears renameId.
    const auto id = renameId;
    const auto name = normaliseTrackName(renameEditor.getText());
    closeRenameEditor();

    // An empty id posts no command, but the field is still closed.
    if (id.isNotEmpty())
        statusManager->postCommand(makeRenameCommand(id, name));
    repaint();
}

void MasterSidebarComponent::cancelRename()
{
    if (!renaming)
        return;
    closeRenameEditor();
    repaint();
}
