/*
 * Provides stateless helpers for the master pad: converting between pad pixels and pan/depth,
 * hit-testing dots and the lasso, choosing a group drag's axis, stepping the zoom and building
 * move commands. Each function works only from its arguments, so a component passes in its current
 * size, snapshot and pointer positions on every call.
 */
#include "ui/master/MasterPadLogic.h"

#include "engine/MeterValue.h"
#include "ui/single/PadGeometry.h"

#include <cmath>
#include <limits>

namespace MasterPadLogic
{
juce::Rectangle<float> padAreaFor(int width, int height)
{
    // A component 60 px wide gives 60 - 80 < 0, which clamps to 0. That leaves a zero-width area
    // at (40, 40).
    return {padInset, padInset, juce::jmax(0.0f, (float)width - 2.0f * padInset),
            juce::jmax(0.0f, (float)height - 2.0f * padInset)};
}

juce::Point<float> padPosition(juce::Rectangle<float> padArea, float pan, float depth)
{
    return PadGeometry::pointFor(padArea, pan, depth);
}

std::optional<PanDepth> panDepthAt(juce::Rectangle<float> padArea, juce::Point<float> point)
{
    // An area with no width or height has no inverse mapping, so the caller gets no value.
    if (padArea.getWidth() <= 0.0f || padArea.getHeight() <= 0.0f)
        return std::nullopt;

    // A point outside the area is pinned to its edge. A drag past the border then gives the
    // extreme pan or depth instead of an out-of-range value.
    const auto x = juce::jlimit(padArea.getX(), padArea.getRight(), point.x);
    const auto y = juce::jlimit(padArea.getY(), padArea.getBottom(), point.y);
    return PanDepth{PadGeometry::panAt(padArea, x), PadGeometry::depthAt(padArea, y)};
}

std::set<juce::String> shownIds(const Snapshot& snapshot)
{
    std::set<juce::String> ids;
    for (const auto& [id, status] : snapshot)
        if (status.shown)
            ids.insert(id);
    return ids;
}

juce::String findDotAt(const Snapshot& snapshot, juce::Rectangle<float> padArea, juce::Point<float> point)
{
    juce::String nearest;
    // The search starts at the largest float, so the first shown dot always becomes the candidate.
    // With no shown dot, the distance stays at that maximum and the result is empty.
    auto bestDistance = std::numeric_limits<float>::max();

    for (const auto& [id, status] : snapshot)
    {
        if (!status.shown)
            continue;
        const auto dot = padPosition(padArea, status.pan, status.depth);
        const auto distance = std::hypot(dot.x - point.x, dot.y - point.y);
        // The strict less-than keeps the earlier dot in the snapshot's order when two dots are
        // equally near.
        if (distance < bestDistance)
        {
            bestDistance = distance;
            nearest = id;
        }
    }

    // Only the nearest dot is tested against the radius, and a dot exactly 30 px away misses.
    return bestDistance < dotHitRadius ? nearest : juce::String();
}

juce::Rectangle<float> lassoRectangle(juce::Point<float> start, juce::Point<float> end,
                                      juce::Rectangle<float> padArea)
{
    // The min and abs make the rectangle the same whichever corner the drag began at.
    const juce::Rectangle<float> spanned(juce::jmin(start.x, end.x), juce::jmin(start.y, end.y),
                                         std::abs(end.x - start.x), std::abs(end.y - start.y));
    return spanned.getIntersection(padArea);
}

bool lassoContains(juce::Rectangle<float> lasso, juce::Point<float> point)
{
    return lasso.getX() <= point.x && point.x <= lasso.getRight() && lasso.getY() <= point.y &&
           point.y <= lasso.getBottom();
}

GroupAxis groupAxisFor(juce::Point<float> press, juce::Point<float> now, bool shiftDown)
{
    const auto dx = std::abs(now.x - press.x);
    const auto dy = std::abs(now.y - press.y);
    // A move from (0, 0) to (2, 2.5) stays within the 3 px dead zone. A move to (4, 2) is
    // horizontal, because dx ≥ dy, or both axes when Shift is held.
    if (juce::jmax(dx, dy) < groupDeadZone)
        return axisNone;
    if (shiftDown)
        return axisBoth;
    return dx >= dy ? axisHorizontal : axisVertical;
}

float depthZoomAfter(float depthZoom, float deltaY)
{
    // The delta is subtracted because an upward drag has a negative deltaY. For example, zoom 2
    // with deltaY -300 gives 2 + 2 = 4.
    return juce::jlimit(0.0f, maxZoom, depthZoom - deltaY / pixelsPerZoomStep);
}

float panZoomAfter(float panZoom, float deltaX)
{
    // Each 150 px to the right adds one step. A drag to the left lowers the zoom, down to 0.
    return juce::jlimit(0.0f, maxZoom, deltaX / pixelsPerZoomStep + panZoom);
}

juce::Point<float> lockToLargerAxis(juce::Point<float> delta)
{
    if (std::abs(delta.x) >= std::abs(delta.y))
        return {delta.x, 0.0f};
    return {0.0f, delta.y};
}

StatusCommand makeMoveCommand(const juce::String& id, float pan, float depth)
{
    StatusCommand command;
    command.targetId = id;
    command.hasPanDepth = true;
    command.pan = pan;
    command.depth = depth;
    command.sideLowCutHz = -1.0f;
    command.hasName = false;
    // Stamped with the high-resolution millisecond counter at the moment the command is built.
    command.postedAtMs = juce::Time::getMillisecondCounterHiRes();
    return command;
}

juce::Rectangle<float> groupHandleBoundsFor(float componentWidth, juce::Rectangle<float> padArea)
{
    const auto cx = componentWidth * 0.5f;
    // The handle is a 36 px square, centred horizontally and 19 px above the pad. With the usual
    // 40 px inset, it spans y 3..39.
    const auto cy = padArea.getY() - 19.0f;
    return {cx - 18.0f, cy - 18.0f, 36.0f, 36.0f};
}

ArmAlphas armAlphas(bool groupDragging, int groupAxis)
{
    if (!groupDragging || groupAxis == axisNone)
        return {0.65f, 0.65f};
    const bool vertical = groupAxis == axisVertical || groupAxis == axisBoth;
    const bool horizontal = groupAxis == axisHorizontal || groupAxis == axisBoth;
    // axisBoth lights both arms, while a single axis fully hides the other one.
    return {vertical ? 1.0f : 0.0f, horizontal ? 1.0f : 0.0f};
}

juce::Rectangle<int> trackNameBounds(juce::Point<float> dot)
{
    // The int casts truncate rather than round the dot's position.
    return {(int)(dot.x + 8.0f), (int)(dot.y - 10.0f), 80, 15};
}

} // namespace MasterPadLogic
