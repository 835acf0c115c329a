/*
 * Holds the sidebar's rows in four arrays indexed by row: name labels, mute buttons, solo buttons
 * and selection dots. update resolves the requested ids against a snapshot, then either rebuilds
 * every row when the list of ids or its order has changed, or rewrites each existing row in place
 * through showInRow, and finally sizes itself to fit the rows. The widgets take no clicks; the
 * owner finds the row and column under a point with cellAt and reaches the buttons through
 * buttonsIn.
 */
#include "ui/master/SidebarRows.h"

#include "ui/master/SidebarLayout.h"
#include "ui/paint/Palette.h"

using namespace SidebarLayout;

SidebarRows::SidebarRows()
{
    // This component ignores clicks itself, and each row widget is told to ignore them too, so
    // presses fall through to the owner.
    setInterceptsMouseClicks(false, true);
}

bool SidebarRows::update(const std::vector<juce::String>& ids, const StatusSnapshot& snapshot, int width,
                         const juce::String& hiddenId)
{
    // Ids that are missing from the snapshot are dropped, so the rows that follow are numbered
    // without gaps.
    listed.clear();
    for (const auto& id : ids)
        if (const auto found = snapshot.find(id); found != snapshot.end())
            listed.push_back({id, &found->second});

    // Making four components per row anew costs far more than setting what a row shows.
    const auto rebuild = !rowsStandForListed();
    // True when the ids or their order differ, including any added or removed id; the result is
    // returned so the caller learns the components were replaced.
    if (rebuild)
        rebuildRows(hiddenId);
    else
        for (int row = 0; row < labels.size(); ++row)
            showInRow(row, *listed[(size_t)row].entry, hiddenId);

    setSize(width, contentHeight((int)listed.size()));
    // Cleared so that no pointer outlives the call.
    listed.clear(); // its entries point into the caller's snapshot
    return rebuild;
}

bool SidebarRows::rowsStandForListed() const
{
    if ((size_t)labels.size() != listed.size())
        return false;
    for (size_t row = 0; row < listed.size(); ++row)
        if (labels[(int)row]->instanceId != listed[row].id)
            return false;
    return true;
}

void SidebarRows::rebuildRows(const juce::String& hiddenId)
{
    labels.clear();
    muteButtons.clear();
    soloButtons.clear();
    selectionDots.clear();
    removeAllChildren();

    int rowIndex = 0;
    for (const auto& row : listed)
        buildRow(row.id, *row.entry, rowIndex++, hiddenId);
}

void SidebarRows::buildRow(const juce::String& id, const InstanceStatus& entry, int rowIndex,
                           const juce::String& hiddenId)
{
    const auto bounds = rowBounds(rowIndex);

    // The label's shown flag is recorded here so showInRow can tell later whether the background
    // colour must change.
    auto* label = labels.add(new InstanceLabel(id, entry.shown));
    addAndMakeVisible(label);
    label->setFont(rowFont());
    label->setColour(juce::Label::backgroundColourId, Palette::nameBackground(entry.shown));
    label->setInterceptsMouseClicks(false, false);
    label->setBounds(bounds.label);

    addRowButton(muteButtons, new InstanceButton("M", Palette::muteOn(), Palette::muteOff()), id,
                 bounds.mute);
    addRowButton(soloButtons, new InstanceButton("S", Palette::orange(), Palette::soloOff()), id,
                 bounds.solo);

    auto* dot = selectionDots.add(new SelectionDot(entry.selected));
    addAndMakeVisible(dot);
    dot->setBounds(bounds.dot);

    showInRow(rowIndex, entry, hiddenId);
}

// Everything of a row that follows the registry; each setter repaints only what changes.
void SidebarRows::showInRow(int rowIndex, const InstanceStatus& entry, const juce::String& hiddenId)
{
    auto& label = *labels[rowIndex];
    // Setting or even reading a colour looks its name up in a shared pool: only on a change.
    if (label.shown != entry.shown)
    {
        label.shown = entry.shown;
        label.setColour(juce::Label::backgroundColourId, Palette::nameBackground(entry.shown));
    }
    label.setText(entry.trackName, juce::dontSendNotification);
    // Only the name of the row with hiddenId is hidden; an empty hiddenId hides none.
    label.setVisible(hiddenId.isEmpty() || label.instanceId != hiddenId);

    muteButtons[rowIndex]->setToggleState(entry.mute, juce::dontSendNotification);
    soloButtons[rowIndex]->setToggleState(entry.solo, juce::dontSendNotification);
    selectionDots[rowIndex]->setSelected(entry.selected);
}

void SidebarRows::addRowButton(juce::OwnedArray<InstanceButton>& column, InstanceButton* button,
                               const juce::String& id, juce::Rectangle<int> bounds)
{
    column.add(button);
    addAndMakeVisible(button);
    button->instanceId = id;
    button->setInterceptsMouseClicks(false, false);
    button->setBounds(bounds);
}

const juce::OwnedArray<InstanceButton>& SidebarRows::buttonsIn(Column column) const
{
    jassert(column == Column::mute || column == Column::solo);
    return column == Column::mute ? muteButtons : soloButtons;
}

// The selection dot is never tested, so a point on a dot or in the gaps between rows yields the
// default Cell.
SidebarRows::Cell SidebarRows::cellAt(juce::Point<int> p) const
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
