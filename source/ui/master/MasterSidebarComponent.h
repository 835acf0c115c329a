#pragma once

#include "registry/SharedStatusManager.h"
#include "ui/master/RenameField.h"
#include "ui/master/SidebarRows.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The master view's list of every instance in the process, in the order they first published:
// selection dot, name (click to show or hide, Shift-click to show only one or all, right-click to
// rename), mute and solo. A press and drag along a column switches every row crossed alike.
// The rows themselves (SidebarRows) only show what each snapshot the editor hands over says; this
// class scrolls them, hit-tests them and turns presses, drags and renames into registry changes.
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
    int getNumRows() const { return rows.getNumRows(); }
    const InstanceLabel& getLabel(int row) const { return rows.getLabel(row); }
    const InstanceButton& getMuteButton(int row) const { return rows.getButton(row, Column::mute); }
    const InstanceButton& getSoloButton(int row) const { return rows.getButton(row, Column::solo); }
    const SelectionDot& getSelectionDot(int row) const { return rows.getSelectionDot(row); }
    const juce::Viewport& getViewport() const { return viewport; }
    const juce::Component& getContent() const { return rows; }
    RenameField& getRenameEditor() { return renameEditor; }
    bool isRenaming() const { return renaming; }

private:
    using Column = SidebarRows::Column;

    juce::Colour backgroundColour() const;
    juce::Point<int> toContent(const juce::MouseEvent& e) const;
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
    // A press and drag along a column: the column, the ids switched so far, and the state ("on" or
    // "off") that a row must still be in to be switched as the drag crosses it.
    bool gestureActive = false;
    juce::StringArray gestureIds;
    Column gestureColumn = Column::none;
    juce::String gestureTarget;
    juce::Viewport viewport;
    SidebarRows rows;
    RenameField renameEditor;
    bool renaming = false;
    juce::String renameId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MasterSidebarComponent)
};
