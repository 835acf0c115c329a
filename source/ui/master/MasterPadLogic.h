#pragma once

#include "registry/InstanceStatus.h"
#include "registry/StatusCommand.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <optional>
#include <set>

// The master pad's geometry, hit tests and command building, free of any component so that they
// can be checked on their own.
namespace MasterPadLogic
{
using Snapshot = StatusSnapshot;

constexpr float padInset = 40.0f;
constexpr float dotHitRadius = 30.0f;
constexpr float groupDeadZone = 3.0f;
constexpr float pixelsPerZoomStep = 150.0f;
constexpr float maxZoom = 10.0f;

enum GroupAxis
{
    axisNone = 0,
    axisVertical = 1,
    axisHorizontal = 2,
    axisBoth = 3
};

struct PanDepth
{
    float pan;
    float depth;
};

// The field in which dots live: the component less 40 px on every side, never negative.
juce::Rectangle<float> padAreaFor(int width, int height);

// Pan runs -1..1 left to right, depth 0..1 bottom to top.
juce::Point<float> padPosition(juce::Rectangle<float> padArea, float pan, float depth);

// Inverse of padPosition for a point that is first pinned into the area; nothing when the area
// has no width or height, as no value can be read from it then.
std::optional<PanDepth> panDepthAt(juce::Rectangle<float> padArea, juce::Point<float> point);

std::set<juce::String> shownIds(const Snapshot& snapshot);

// The shown dot nearest to the point if it lies closer than 30 px; on equal distances the
// smaller id wins. Empty when no dot is hit.
juce::String findDotAt(const Snapshot& snapshot, juce::Rectangle<float> padArea, juce::Point<float> point);

// The rectangle spanned by the two points, clipped to the pad area (empty when outside).
juce::Rectangle<float> lassoRectangle(juce::Point<float> start, juce::Point<float> end,
                                      juce::Rectangle<float> padArea);

// Inclusive on all four edges, so a dot on the lasso's border is caught.
bool lassoContains(juce::Rectangle<float> lasso, juce::Point<float> point);

// The axis fixed by a group-handle drag at `now`, or axisNone while still inside the dead zone.
GroupAxis groupAxisFor(juce::Point<float> press, juce::Point<float> now, bool shiftDown);

// Dragging up raises the depth zoom, dragging right the pan zoom; both stay within 0..10.
float depthZoomAfter(float depthZoom, float deltaY);
float panZoomAfter(float panZoom, float deltaX);

// With Shift only the larger component of a dot drag remains (horizontal on a tie).
juce::Point<float> lockToLargerAxis(juce::Point<float> delta);

StatusCommand makeMoveCommand(const juce::String& id, float pan, float depth);

juce::Rectangle<float> groupHandleBoundsFor(float componentWidth, juce::Rectangle<float> padArea);

struct ArmAlphas
{
    float vertical;
    float horizontal;
};

// Only the arms of the axis being dragged show once it is fixed; all four are dim otherwise.
ArmAlphas armAlphas(bool groupDragging, int groupAxis);

// Where a dot's name is written: right of the dot, 80 x 15 px, ending in an ellipsis when too long.
juce::Rectangle<int> trackNameBounds(juce::Point<float> dot);

} // namespace MasterPadLogic
