#include "ui/master/MasterSidebarComponent.h"

#include "ui/paint/ExactImageCache.h"
#include "ui/paint/Palette.h"
#include "ui/master/SidebarLayout.h"

#include <algorithm>
#include <numeric>

using namespace SidebarLayout;

namespace
{
const juce::FontOptions rowFont = juce::FontOptions().withHeight(12.0f);
const juce::String labelColumn("label"), muteColumn("mute"), soloColumn("solo");
} // namespace

MasterSidebarComponent::MasterSidebarComponent()
{
    setInterceptsMouseClicks(true, true);

    viewport.setScrollBarsShown(true, false);
    viewport.setScrollBarThickness(scrollBarThickness);
    viewport.setViewedComponent(&content, false);
    viewport.addMouseListener(this, true);
    addAndMakeVisible(viewport);

    content.setVisible(true);
    content.setInterceptsMouseClicks(false, true);
    content.addMouseListener(this, true);

    configureRenameEditor();

    // The rows change seldom while the pad beside them changes every frame: whatever paints the
    // window then copies the sidebar from its image, and only what a row's setter repainted is
    // drawn again. Opaque, the window behind it is not filled first.
    setCachedComponentImage(new ExactImageCache(*this));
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
    setOpaque(backgroundColour().isOpaque());
    repaint();
}

void MasterSidebarComponent::resized()
{
    viewport.setBounds(getLocalBounds());
    content.setBounds(0, 0, getWidth(), content.getHeight());
    positionRenameEditor();
}

//==============================================================================
void MasterSidebarComponent::updateFromSnapshot(const Snapshot& snapshot)
{
    // The rows are made from the editor's snapshot itself: a copy of it per tick bought nothing.
    const auto ids = statusManager->getInstanceIds();
    if (!listRowsInKeyOrder(ids, snapshot))
        listByLookup(ids, snapshot);

    // Rows that stand for the same instances show the same as new ones would; deleting and creating
    // four components per row on every tick was most of the sidebar's cost in large sessions.
    if (rowsStandForListed())
        for (int row = 0; row < labels.size(); ++row)
            showInRow(row, *listed[(size_t)row].entry);
    else
        rebuildRows();

    content.setSize(viewport.getViewWidth(), contentHeight((int)listed.size()));
    listed.clear(); // its entries point into the caller's snapshot
    positionRenameEditor();
}

// The usual tick: the registry lists the rows' instances, and the snapshot holds an entry for each
// of them and for nothing else. The snapshot, walked in key order, then meets the rows in key order,
// and no id needs a lookup (comparing ids by order reads them character by character).
bool MasterSidebarComponent::listRowsInKeyOrder(const std::vector<juce::String>& ids,
                                                const Snapshot& snapshot)
{
    const auto rows = ids.size();
    if ((size_t)labels.size() != rows || snapshot.size() != rows || rowsInKeyOrder.size() != rows)
        return false;
    for (size_t row = 0; row < rows; ++row)
        if (labels[(int)row]->instanceId != ids[row])
            return false;

    listed.assign(rows, {});
    auto entry = snapshot.begin();
    for (const auto row : rowsInKeyOrder)
    {
        if (entry->first != ids[row])
        {
            listed.clear();
            return false;
        }
        listed[row] = {ids[row], &entry->second};
        ++entry;
    }
    return true;
}

// An id without an entry in this snapshot gets no row and leaves no gap.
void MasterSidebarComponent::listByLookup(const std::vector<juce::String>& ids, const Snapshot& snapshot)
{
    listed.clear();
    for (const auto& id : ids)
        if (const auto found = snapshot.find(id); found != snapshot.end())
            listed.push_back({id, &found->second});
}

bool MasterSidebarComponent::rowsStandForListed() const
{
    if ((size_t)labels.size() != listed.size())
        return false;
    for (size_t row = 0; row < listed.size(); ++row)
        if (labels[(int)row]->instanceId != listed[row].id)
            return false;
    return true;
}

void MasterSidebarComponent::rebuildRows()
{
    labels.clear();
    muteButtons.clear();
    soloButtons.clear();
    selectionDots.clear();
    content.removeAllChildren();

    int rowIndex = 0;
    for (const auto& row : listed)
        buildRow(row.id, *row.entry, rowIndex++);

    rowsInKeyOrder.resize(listed.size());
    std::iota(rowsInKeyOrder.begin(), rowsInKeyOrder.end(), size_t{0});
    std::sort(rowsInKeyOrder.begin(), rowsInKeyOrder.end(),
              [this](size_t a, size_t b) { return listed[a].id < listed[b].id; });
    repaint();
}

void MasterSidebarComponent::buildRow(const juce::String& id, const InstanceStatus& entry, int rowIndex)
{
    const auto bounds = rowBounds(rowIndex);

    auto* label = labels.add(new InstanceLabel(id, entry.shown));
    content.addAndMakeVisible(label);
    label->setFont(rowFont);
    label->setColour(juce::Label::backgroundColourId, labelBackground(entry.shown));
    label->setInterceptsMouseClicks(false, false);
    label->setBounds(bounds.label);

    addRowButton(muteButtons, new InstanceButton("M", juce::Colour(0xffff0000), juce::Colour(0xff8b0000)), id,
                 bounds.mute);
    addRowButton(soloButtons, new InstanceButton("S", Palette::orange(), juce::Colour(0xff555555)), id,
                 bounds.solo);

    auto* dot = selectionDots.add(new SelectionDot(entry.selected));
    content.addAndMakeVisible(dot);
    dot->setBounds(bounds.dot);

    showInRow(rowIndex, entry);
}

// Everything of a row that follows the registry; each setter repaints only what changes.
void MasterSidebarComponent::showInRow(int rowIndex, const InstanceStatus& entry)
{
    auto& label = *labels[rowIndex];
    // Setting or even reading a colour looks its name up in a shared pool: only on a change.
    if (label.shown != entry.shown)
    {
        label.shown = entry.shown;
        label.setColour(juce::Label::backgroundColourId, labelBackground(entry.shown));
    }
    label.setText(entry.trackName, juce::dontSendNotification);
    // A rename that has closed leaves its label hidden until here; an open one keeps it hidden.
    label.setVisible(!(renaming && label.instanceId == renameId));

    muteButtons[rowIndex]->setToggleState(entry.mute, juce::dontSendNotification);
    soloButtons[rowIndex]->setToggleState(entry.solo, juce::dontSendNotification);
    selectionDots[rowIndex]->setSelected(entry.selected);
}

void MasterSidebarComponent::addRowButton(juce::OwnedArray<InstanceButton>& column, InstanceButton* button,
                                          const juce::String& id, juce::Rectangle<int> bounds)
{
    column.add(button);
    content.addAndMakeVisible(button);
    button->instanceId = id;
    button->setInterceptsMouseClicks(false, false);
    button->setBounds(bounds);
}

//==============================================================================
juce::Point<int> MasterSidebarComponent::toContent(const juce::MouseEvent& e) const
{
    return content.getLocalPoint(e.eventComponent, e.getPosition());
}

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
        commitRename();
        endGesture();
        return;
    }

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

    if (e.mods.isRightButtonDown())
    {
        startRename(id, label.getText());
        return;
    }

    if (e.mods.isShiftDown())
    {
        if (statusManager->isOnlyShown(id))
            statusManager->showAll();
        else
            statusManager->showOnly(id);
        gestureActive = false;
        return;
    }

    gestureTarget = stateName(label.shown);
    gestureColumn = labelColumn;
    gestureIds.add(id);
    statusManager->toggleShown(id);
}

void MasterSidebarComponent::pressButton(InstanceButton& button, Column column)
{
    gestureTarget = stateName(button.getToggleState());
    gestureColumn = column == Column::mute ? muteColumn : soloColumn;
    toggleButton(button, column);
}

void MasterSidebarComponent::toggleButton(InstanceButton& button, Column column)
{
    gestureIds.add(button.instanceId);
    const auto nowOn = column == Column::mute ? statusManager->toggleMute(button.instanceId)
                                              : statusManager->toggleSolo(button.instanceId);
    button.setToggleState(nowOn, juce::dontSendNotification);
}

void MasterSidebarComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (!gestureActive)
        return;

    const auto p = toContent(e);
    for (int row = 0; row < labels.size(); ++row)
    {
        if (gestureColumn == labelColumn)
        {
            const auto& label = *labels[row];
            if (label.getBounds().contains(p) &&
                shouldToggleInGesture(gestureIds.contains(label.instanceId), label.shown, gestureTarget))
            {
                gestureIds.add(label.instanceId);
                statusManager->toggleShown(label.instanceId);
            }
        }
        else if (gestureColumn == muteColumn || gestureColumn == soloColumn)
        {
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
    gestureActive = false;
    gestureIds.clear();
    gestureColumn.clear();
}

//==============================================================================
void MasterSidebarComponent::configureRenameEditor()
{
    renameEditor.setVisible(false);
    renameEditor.setMultiLine(false);
    renameEditor.setReturnKeyStartsNewLine(false);
    renameEditor.setEscapeAndReturnKeysConsumed(true);
    renameEditor.setInputRestrictions(maxNameLength);
    renameEditor.setJustification(juce::Justification::centredLeft);
    renameEditor.setFont(rowFont);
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
        if (!renameEditor.hasKeyboardFocus(true))
            commitRename();
    };

    addChildComponent(renameEditor);
}

void MasterSidebarComponent::startRename(const juce::String& id, const juce::String& currentName)
{
    renameId = id;
    renaming = true;

    renameEditor.setText(renameFieldText(currentName), false);
    renameEditor.setVisible(true);
    renameEditor.setInterceptsMouseClicks(true, true);
    positionRenameEditor();

    renameEditor.toFront(false);
    renameEditor.takeFocus();
    renameEditor.selectAll();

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
        renameEditor.setBounds(getLocalArea(&content, label->getBounds()));
        renameEditor.setVisible(true);
        renameEditor.toFront(false);
        return;
    }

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

    const auto id = renameId;
    const auto name = normaliseTrackName(renameEditor.getText());
    closeRenameEditor();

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
