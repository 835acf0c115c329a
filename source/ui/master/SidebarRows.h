#pragma once

#include "registry/InstanceStatus.h"
#include "ui/widgets/InstanceButton.h"
#include "ui/widgets/InstanceLabel.h"
#include "ui/widgets/SelectionDot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The scrolled content of the master view's sidebar: one row per instance with its selection dot,
// name, mute and solo, showing what the snapshots say. The rows take no mouse input; the sidebar
// hit-tests them and acts on the registry.
class SidebarRows : public juce::Component
{
public:
    enum class Column
    {
        none,
        label,
        mute,
        solo
    };

    struct Cell
    {
        int row = -1;
        Column column = Column::none;
    };

    SidebarRows();

    // One row for each of ids that has an entry in the snapshot, in the order of ids; an id without
    // an entry leaves no gap. Rows that stand for the same instances as before are updated where they
    // are, so only what changed is repainted; otherwise the rows are built anew. The name of
    // hiddenId, covered by a rename field, is not shown. Sizes itself to the given width. True when
    // the rows were built anew.
    bool update(const std::vector<juce::String>& ids, const StatusSnapshot& snapshot, int width,
                const juce::String& hiddenId);

    int getNumRows() const { return labels.size(); }
    InstanceLabel& getLabel(int row) { return *labels[row]; }
    const InstanceLabel& getLabel(int row) const { return *labels[row]; }
    InstanceButton& getButton(int row, Column column) { return *buttonsIn(column)[row]; }
    const InstanceButton& getButton(int row, Column column) const { return *buttonsIn(column)[row]; }
    const SelectionDot& getSelectionDot(int row) const { return *selectionDots[row]; }

    // The mute or solo button or the name under a point of this component, if any.
    Cell cellAt(juce::Point<int> point) const;

private:
    // During an update: the listed instances that have an entry, in row order. A member, so that
    // its storage is reused from tick to tick; its entries point into the caller's snapshot.
    struct Listed
    {
        juce::String id;
        const InstanceStatus* entry = nullptr;
    };

    const juce::OwnedArray<InstanceButton>& buttonsIn(Column column) const;
    bool rowsStandForListed() const;
    void rebuildRows(const juce::String& hiddenId);
    void buildRow(const juce::String& id, const InstanceStatus& entry, int rowIndex,
                  const juce::String& hiddenId);
    void showInRow(int rowIndex, const InstanceStatus& entry, const juce::String& hiddenId);
    void addRowButton(juce::OwnedArray<InstanceButton>& column, InstanceButton* button,
                      const juce::String& id, juce::Rectangle<int> bounds);

    std::vector<Listed> listed;
    juce::OwnedArray<InstanceLabel> labels;
    juce::OwnedArray<InstanceButton> muteButtons;
    juce::OwnedArray<InstanceButton> soloButtons;
    juce::OwnedArray<SelectionDot> selectionDots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SidebarRows)
};
