/*
 * Turns mouse gestures on the shared pad into selection changes and move commands posted to the
 * status manager, and keeps a fading trail image of rings around lit instances. A press first
 * records each shown dot's pixel position, then starts one of three gestures: the group handle, a
 * dot, or a lasso over empty space. mouseDrag picks the gesture from the state the press left
 * behind: group capture with dragging, an active lasso, or otherwise moving the selected dots.
 * updateFromSnapshot replaces the snapshot and redraws the trail. paint lets the renderer draw the
 * pad and the trail, then draws the handle and the lasso on top.
 */
#include "ui/master/MasterXYPadComponent.h"

#include "ui/paint/FramePixelData.h"
#include "ui/paint/PadRaster.h"
#include "ui/paint/Palette.h"
#include "ui/paint/TrailTiles.h"
#include "ui/single/PadGeometry.h"

#include <cmath>

using namespace MasterPadLogic;
using Palette::orange;
using Palette::violet;

namespace
{
// Handed to the trail tiles on each reset, as the factor they fade by when nothing lit has
// changed.
constexpr float trailFade = 0.95f;

template <typename Value>
bool hasKeys(const std::map<juce::String, Value>& map, const std::set<juce::String>& keys)
{
    // Both containers are sorted by the same key order, so a key-by-key walk proves the keys are
    // identical. For example, map {a, b} against set {a, c} fails at the second key, and map {a}
    // against set {a, b} fails on size.
    return map.size() == keys.size() &&
           std::equal(map.begin(), map.end(), keys.begin(),
                      [](const auto& entry, const juce::String& key) { return entry.first == key; });
}

juce::Path triangle(juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    juce::Path path;
    path.addTriangle(a, b, c);
    return path;
}
} // namespace

MasterXYPadComponent::MasterXYPadComponent()
{
    setOpaque(true);
    // Likely an empty area at construction; resized computes the real one.
    padArea = padAreaFor(getWidth(), getHeight());
}

MasterXYPadComponent::~MasterXYPadComponent() = default;

void MasterXYPadComponent::resetGroupState()
{
    groupCaptured = false;
    groupDragging = false;
    groupAxis = axisNone;
    initialDepths.clear();
    initialPans.clear();
    depthZoom = 1.0f;
    panZoom = 1.0f;
}

//==============================================================================
void MasterXYPadComponent::mouseDown(const juce::MouseEvent& e)
{
    const auto position = e.position;
    // Runs before the gesture is chosen, so a dot drag moves each dot from where it stood at the
    // press. Entries are overwritten and never cleared, so ids of hidden instances keep older
    // positions.
    recordDragStartPositions();

    // The handle is tested before the dots, using the bounds from the last paint.
    if (groupHandleBounds.contains(position))
    {
        startGroupDrag(position);
        return;
    }

    dragStart = position;
    lassoActive = false;
    lassoRect = {};

    const auto hit = findDotAt(snapshot, padArea, position);
    if (hit.isNotEmpty())
    {
        pressOnDot(hit, e.mods.isShiftDown());
        // Pressing a dot drops the handle's capture, so the next handle drag starts from zoom 1
        // with freshly captured values.
        resetGroupState();
        return;
    }

    startLasso(position);
}

void MasterXYPadComponent::recordDragStartPositions()
{
    for (const auto& [id, status] : snapshot)
        if (status.shown)
            dragStartPositions[id] = padPosition(padArea, status.pan, status.depth);
}

void MasterXYPadComponent::startGroupDrag(juce::Point<float> position)
{
    const auto shown = shownIds(snapshot);

    // The zooms carry over between drags only while the same instances are shown.
    if (!hasKeys(initialDepths, shown) || !hasKeys(initialPans, shown))
    {
        initialDepths.clear();
        initialPans.clear();
        groupCaptured = false;
        depthZoom = 1.0f;
        panZoom = 1.0f;
    }

    // The zooms always multiply these captured values, never the current ones. A depth captured at
    // 0.4 with depthZoom 1.5 is posted as 0.6 however many drags it took to reach 1.5.
    if (!groupCaptured)
    {
        for (const auto& [id, status] : snapshot)
        {
            if (!status.shown)
                continue;
            initialDepths[id] = status.depth;
            initialPans[id] = status.pan;
        }
    }

    groupDragging = true;
    groupCaptured = true;
    groupAxis = axisNone;
    groupPressPos = groupLastPos = position;
    repaint();
}

void MasterXYPadComponent::pressOnDot(const juce::String& id, bool shiftDown)
{
    // A press never deselects: pressing a selected dot keeps a multiple selection for dragging.
    if (selectedIds.count(id) != 0)
        return;

    if (!shiftDown)
    {
        selectedIds.clear();
        statusManager->clearSelection();
    }
    selectedIds.insert(id);
    statusManager->setSelected(id);
}

void MasterXYPadComponent::startLasso(juce::Point<float> position)
{
    // A lasso always starts from an empty selection, Shift or not.
    selectedIds.clear();
    statusManager->clearSelection();
    lassoActive = true;
    lassoStart = position;
    lassoRect = {position.x, position.y, 0.0f, 0.0f};
    repaint();
}

//==============================================================================
void MasterXYPadComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (groupCaptured && groupDragging)
        dragGroup(e.position, e.mods.isShiftDown());
    else if (lassoActive)
        dragLasso(e.position);
    else
        dragDots(e.position, e.mods.isShiftDown());
}

void MasterXYPadComponent::dragGroup(juce::Point<float> position, bool shiftDown)
{
    // Nothing moves until groupAxisFor settles on an axis. The event that settles it only resets
    // groupLastPos, so the movement made before that never counts toward a zoom.
    if (groupAxis == axisNone)
    {
        const auto axis = groupAxisFor(groupPressPos, position, shiftDown);
        if (axis == axisNone)
            return;
        groupAxis = axis;
        groupLastPos = position;
        repaint();
        return;
    }

    // Once Shift is seen, the gesture stays on both axes until mouseUp resets the axis.
    if (shiftDown)
        groupAxis = axisBoth;

    const bool vertical = groupAxis == axisVertical || groupAxis == axisBoth;
    const bool horizontal = groupAxis == axisHorizontal || groupAxis == axisBoth;

    // The zooms grow by the movement since the previous event, not since the press.
    if (vertical)
        depthZoom = depthZoomAfter(depthZoom, position.y - groupLastPos.y);
    if (horizontal)
        panZoom = panZoomAfter(panZoom, position.x - groupLastPos.x);
    groupLastPos = position;

    // Walks only captured ids; one that is hidden or gone is skipped, and a missing pan falls back
    // to the current pan.
    for (const auto& [id, capturedDepth] : initialDepths)
    {
        const auto entry = snapshot.find(id);
        if (entry == snapshot.end() || !entry->second.shown)
            continue;

        const auto& status = entry->second;
        const auto capturedPan = initialPans.find(id);
        const auto panBase = capturedPan != initialPans.end() ? capturedPan->second : status.pan;
        // Only the output is clamped, never the zoom. For example, a captured pan of -0.8 at
        // panZoom 1.5 posts -1.0 (not -1.2), and lowering the zoom later brings that dot back
        // inside the range.
        const auto depth = vertical ? juce::jlimit(0.0f, 1.0f, depthZoom * capturedDepth) : status.depth;
        const auto pan = horizontal ? juce::jlimit(-1.0f, 1.0f, panBase * panZoom) : status.pan;
        statusManager->postCommand(makeMoveCommand(id, pan, depth));
    }

    refreshTrail();
    repaint();
}

void MasterXYPadComponent::dragLasso(juce::Point<float> position)
{
    lassoRect = lassoRectangle(lassoStart, position, padArea);

    // The selection is rebuilt from scratch on each drag event, so dots the rectangle leaves drop
    // out again.
    selectedIds.clear();
    statusManager->clearSelection();

    for (const auto& [id, status] : snapshot)
    {
        if (status.shown && lassoContains(lassoRect, padPosition(padArea, status.pan, status.depth)))
        {
            selectedIds.insert(id);
            statusManager->setSelected(id);
        }
    }

    repaint();
}

void MasterXYPadComponent::dragDots(juce::Point<float> position, bool shiftDown)
{
    if (selectedIds.empty())
        return;

    // The offset is measured from the press and added to the press positions, so each event places
    // dots absolutely rather than adding to the previous step.
    auto delta = position - dragStart;
    if (shiftDown)
        delta = lockToLargerAxis(delta);
    if (juce::exactlyEqual(std::hypot(delta.x, delta.y), 0.0f))
        return;

    for (const auto& id : selectedIds)
    {
        const auto entry = snapshot.find(id);
        if (entry == snapshot.end() || !entry->second.shown)
            continue;

        // A position panDepthAt rejects yields no command, so that dot keeps its last posted
        // place.
        if (const auto target = panDepthAt(padArea, dragStartPositions[id] + delta))
            statusManager->postCommand(makeMoveCommand(id, target->pan, target->depth));
    }

    refreshTrail();
    repaint();
}

void MasterXYPadComponent::mouseUp(const juce::MouseEvent&)
{
    // Release keeps the capture and the zooms, so a later handle press continues from them while
    // the same instances are shown.
    if (groupCaptured)
    {
        groupDragging = false;
        groupAxis = axisNone;
        repaint();
    }

    if (lassoActive)
    {
        lassoActive = false;
        repaint();
    }
}

//==============================================================================
void MasterXYPadComponent::updateFromSnapshot(const Snapshot& newSnapshot)
{
    // Passing the component's own snapshot skips the copy.
    if (&newSnapshot != &snapshot)
        snapshot = newSnapshot;
    refreshTrail();
    repaint();
}

void MasterXYPadComponent::refreshTrail()
{
    const auto anySoloed = isAnySoloedIn(snapshot);

    // Both maps are in id order, so one walk over each finds every id's previous flag.
    bool changed = false;
    // Example: lastLit {a, c} and snapshot {b, c}. At b the walk steps past a, stops at c, finds c
    // is not b, and marks a change.
    auto previous = lastLit.cbegin();
    for (const auto& [id, status] : snapshot)
    {
        while (previous != lastLit.cend() && previous->first < id)
            ++previous; // an id that has left
        if (previous == lastLit.cend() || previous->first != id ||
            previous->second != status.isShownAndAudible(anySoloed))
            changed = true;
    }

    // Unchanged and with no id gone, the map would be built again as it is.
    if (changed || lastLit.size() != snapshot.size())
    {
        // A change, or a size difference from ids removed after the last snapshot id, rebuilds the
        // map. Otherwise every snapshot id was found with the same flag, and equal sizes make the
        // keys identical.
        std::map<juce::String, bool> lit;
        for (const auto& [id, status] : snapshot)
            lit.emplace_hint(lit.end(), id, status.isShownAndAudible(anySoloed));
        lastLit = std::move(lit);
    }

    // lastLit stays current even without an image. After this, any change in who is lit wipes the
    // drawn tiles; otherwise they fade, so earlier rings dim behind the new ones.
    if (!trailImage.isValid())
        return;

    // Only the tiles that can hold a ring are touched; the rest of the image is transparent.
    if (changed)
        trailTiles.clear(trailImage);
    else
        trailTiles.fade(trailImage);

    const juce::Image::BitmapData pixels(trailImage, juce::Image::BitmapData::readWrite);
    const auto ringColour = violet(0.8f).getPixelARGB();
    const auto scale = trailPlacement.scale;
    // The code above leaves lastLit with exactly the snapshot's keys, which is what lets this
    // iterator advance in step.
    auto lit = lastLit.cbegin(); // same keys in the same order as the snapshot
    for (const auto& [id, status] : snapshot)
    {
        if (!(lit++)->second)
            continue;
        const auto centre = trailPlacement.toPixels(padPosition(padArea, status.pan, status.depth));
        const auto r =
            scale * PadGeometry::ringRadius(PadGeometry::masterViewScale, status.chaos, status.sideRms);
        PadRaster::strokeCircle(pixels, centre, r, scale, ringColour);
        // For example, r = 10 at scale 2 gives a reach of 10.5: a square 21 pixels wide around the
        // centre is marked.
        const auto reach = r + 0.5f * (scale - 1.0f); // a ring of thickness 1 reaches r + 1
        // Marking the tiles lets the next clear or fade touch only tiles that hold rings.
        trailTiles.markDrawn({centre.x - reach, centre.y - reach, 2.0f * reach, 2.0f * reach});
    }
}

void MasterXYPadComponent::resized()
{
    // Uses the current placement, so the new size gets an empty trail at the same display scale.
    resetTrail(trailPlacement);
    padArea = padAreaFor(getWidth(), getHeight());
}

// An empty trail in the display's pixels, as the pad is painted, so that its rings are as sharp
// as the rest: of the pad's size at a display scale of 1.
void MasterXYPadComponent::resetTrail(MasterPadRenderer::Placement placement)
{
    trailPlacement = placement;
    const auto size = placement.imageBounds(getLocalBounds());
    // A pad without area has nothing to keep rings for.
    if (!size.isEmpty())
        trailImage = juce::Image(juce::Image::ARGB, size.getWidth(), size.getHeight(), true,
                                 juce::SoftwareImageType());
    else
        trailImage = {};
    // An empty image gives the tiles empty bounds, leaving nothing to clear or fade.
    trailTiles.reset(trailImage.getBounds(), trailFade);
}

//==============================================================================
void MasterXYPadComponent::paint(juce::Graphics& g)
{
    // On another display scale the trail starts afresh in that scale's pixels, as on a resize.
    const auto placement = MasterPadRenderer::placementIn(g);
    // Without an image the placement is not adopted here; a resize is what creates the image.
    if (placement != trailPlacement && trailImage.isValid())
        resetTrail(placement);

    g.setFont(12.0f);
    // A false result from the renderer leaves a plain black pad.
    if (!renderer.paint(g, placement,
                        {snapshot, selectedIds, padArea, getLocalBounds(), trailImage, trailTiles},
                        g.getCurrentFont()))
        g.fillAll(juce::Colours::black);

    paintGroupHandle(g);

    if (lassoActive)
    {
        g.setColour(juce::Colours::white.withAlpha(0.15f));
        g.fillRect(lassoRect);
        g.setColour(juce::Colours::white.withAlpha(0.5f));
        g.drawRect(lassoRect, 1.0f);
    }
}

void MasterXYPadComponent::paintGroupHandle(juce::Graphics& g)
{
    // Stored here because mouseDown hit-tests against these bounds.
    groupHandleBounds = groupHandleBoundsFor((float)getWidth(), padArea);
    const auto bounds = groupHandleBounds;
    const auto c = bounds.getCentre();
    // Violet arrows above and below stand for depth, orange arrows left and right for pan. Each
    // arrow tip sits 2 pixels inside the handle's edge, with a 12-pixel-wide base 4 pixels from
    // the centre.
    const auto alphas = armAlphas(groupDragging, groupAxis);

    g.setColour(violet(alphas.vertical));
    g.fillPath(triangle({c.x, bounds.getY() + 2.0f}, {c.x - 6.0f, c.y - 4.0f}, {c.x + 6.0f, c.y - 4.0f}));
    g.fillPath(
        triangle({c.x, bounds.getBottom() - 2.0f}, {c.x - 6.0f, c.y + 4.0f}, {c.x + 6.0f, c.y + 4.0f}));

    g.setColour(orange().withAlpha(alphas.horizontal));
    g.fillPath(triangle({bounds.getX() + 2.0f, c.y}, {c.x - 4.0f, c.y - 6.0f}, {c.x - 4.0f, c.y + 6.0f}));
    g.fillPath(triangle({bounds.getRight() - 2.0f, c.y}, {c.x + 4.0f, c.y - 6.0f}, {c.x + 4.0f, c.y + 6.0f}));

    g.setColour(juce::Colours::white.withAlpha(groupDragging ? 0.7f : 0.42f));
    g.fillEllipse(c.x - 2.0f, c.y - 2.0f, 4.0f, 4.0f);
}
