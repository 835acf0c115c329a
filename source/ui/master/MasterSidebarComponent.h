#pragma once

#include "registry/SharedStatusManager.h"
#include "ui/widgets/InstanceButton.h"
#include "ui/widgets/InstanceLabel.h"
#include "ui/master/RenameField.h"
#include "ui/widgets/SelectionDot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

// The master view's list of every instance in the process, in the order they first published:
// selection dot, name (click to show or hide, Shift-click to show only one or all, right-click to
// rename), mute and solo. A press and drag along a column switches every row crossed alike.
// The rows follow each snapshot the editor hands over: updated where they are while they stand for
// the same instances in the same order, rebuilt when the list changes.
class MasterSidebarComponent : public juce::Component
{
public:
    using Snapshot = StatusSnapshot;

    MasterSidebarComponent();
    ~MasterSidebarComponent() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;

    // Called on every refresh tick of the master view.
    void updateFromSnapshot(const Snapshot& snapshot);

    // Read-only views for the owner and for checks.
    int getNumRows() const { return labels.size(); }
    const InstanceLabel& getLabel(int row) const { return *labels[row]; }
    const InstanceButton& getMuteButton(int row) const { return *muteButtons[row]; }
    const InstanceButton& getSoloButton(int row) const { return *soloButtons[row]; }
    const SelectionDot& getSelectionDot(int row) const { return *selectionDots[row]; }
    const juce::Viewport& getViewport() const { return viewport; }
    const juce::Component& getContent() const { return content; }
    RenameField& getRenameEditor() { return renameEditor; }
    bool isRenaming() const { return renaming; }

private:
    enum class Column
    {
        none,
        label,
        mute,
        solo
    };

    struct Hit
    {
        int row = -1;
        Column column = Column::none;
    };

    juce::Colour backgroundColour() const;
    Hit hitTestRows(juce::Point<int> contentPoint) const;
    juce::Point<int> toContent(const juce::MouseEvent& e) const;
    bool listRowsInKeyOrder(const std::vector<juce::String>& ids, const Snapshot& snapshot);
    void listByLookup(const std::vector<juce::String>& ids, const Snapshot& snapshot);
    bool rowsStandForListed() const;
    void rebuildRows();
    void buildRow(const juce::String& id, const InstanceStatus& entry, int rowIndex);
    void showInRow(int rowIndex, const InstanceStatus& entry);
    void addRowButton(juce::OwnedArray<InstanceButton>& column, InstanceButton* button,
                      const juce::String& id, juce::Rectangle<int> bounds);
    void pressLabel(const InstanceLabel& label, const juce::MouseEvent& e);
    void pressButton(InstanceButton& button, Column column);
    void toggleButton(InstanceButton& button, Column column);
    void endGesture();

    void configureRenameEditor();
    void startRename(const juce::String& id, const juce::String& currentName);
    void positionRenameEditor();
    void commitRename();
    void cancelRename();
    void closeRenameEditor();

    juce::SharedResourcePointer<SharedStatusManager> statusManager;
    // During an update: the listed instances that have an entry, in row order. A member, so that
    // its storage is reused from tick to tick.
    struct Listed
    {
        juce::String id;
        const InstanceStatus* entry = nullptr;
    };
    std::vector<Listed> listed;
    std::vector<size_t> rowsInKeyOrder; // row indices, sorted by their instances' ids
    juce::OwnedArray<InstanceLabel> labels;
    juce::OwnedArray<InstanceButton> muteButtons;
    juce::OwnedArray<InstanceButton> soloButtons;
    juce::OwnedArray<SelectionDot> selectionDots;
    bool gestureActive = false;
    juce::StringArray gestureIds;
    juce::String gestureColumn;
    juce::String gestureTarget;
    juce::Viewport viewport;
    juce::Component content;
    RenameField renameEditor;
    bool renaming = false;
    juce::String renameId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MasterSidebarComponent)
};
