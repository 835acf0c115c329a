#pragma once

#include "registry/SharedStatusManager.h"
#include "ui/master/MasterPadLogic.h"
#include "ui/master/MasterPadRenderer.h"
#include "ui/paint/TrailTiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <set>

// The master view's shared pad: one dot per shown instance. Clicks and lassos select instances,
// dragging a selected dot moves the selection, and the handle above the pad scales the depth or
// pan of every shown instance. Other instances are only ever changed through commands queued in
// the registry; the pad learns about the registry solely from the snapshots it is handed.
class MasterXYPadComponent : public juce::Component
{
public:
    using Snapshot = StatusSnapshot;

    MasterXYPadComponent();
    ~MasterXYPadComponent() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Called on every refresh tick of the master view with the registry's latest snapshot.
    void updateFromSnapshot(const Snapshot& newSnapshot);

    // Forgets the group handle's capture, axis and zoom factors.
    void resetGroupState();

    // Read-only views for the owner and for checks.
    const std::set<juce::String>& getSelectedIds() const { return selectedIds; }
    juce::Rectangle<float> getPadArea() const { return padArea; }
    juce::Rectangle<float> getGroupHandleBounds() const { return groupHandleBounds; }
    float getDepthZoom() const { return depthZoom; }
    float getPanZoom() const { return panZoom; }
    // In display pixels of the last paint's scale: of the pad's size at a scale of 1.
    const juce::Image& getTrailImage() const { return trailImage; }

private:
    void refreshTrail();
    void resetTrail(MasterPadRenderer::Placement placement);
    void recordDragStartPositions();
    void startGroupDrag(juce::Point<float> position);
    void pressOnDot(const juce::String& id, bool shiftDown);
    void startLasso(juce::Point<float> position);
    void dragGroup(juce::Point<float> position, bool shiftDown);
    void dragLasso(juce::Point<float> position);
    void dragDots(juce::Point<float> position, bool shiftDown);
    void paintGroupHandle(juce::Graphics& g);

    juce::Image trailImage;
    Snapshot snapshot;
    std::map<juce::String, bool> lastLit; // by id: shown and audible at the last refresh, so drawn lit
    juce::Rectangle<float> padArea;
    std::set<juce::String> selectedIds;
    bool lassoActive = false;
    juce::Point<float> lassoStart;
    juce::Rectangle<float> lassoRect;
    juce::Point<float> dragStart;
    std::map<juce::String, juce::Point<float>> dragStartPositions;
    juce::SharedResourcePointer<SharedStatusManager> statusManager;
    bool groupCaptured = false;
    bool groupDragging = false;
    int groupAxis = MasterPadLogic::axisNone;
    float depthZoom = 1.0f;
    float panZoom = 1.0f;
    juce::Point<float> groupPressPos;
    juce::Point<float> groupLastPos;
    std::map<juce::String, float> initialDepths;
    std::map<juce::String, float> initialPans;
    juce::Rectangle<float> groupHandleBounds;
    TrailTiles trailTiles;
    MasterPadRenderer::Placement trailPlacement; // where the trail's pixels lie
    MasterPadRenderer renderer;                  // everything below the handle and the lasso

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MasterXYPadComponent)
};
