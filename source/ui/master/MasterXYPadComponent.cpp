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
const juce::Colour black(0xff000000);
const juce::Colour white(0xffffffff);
constexpr float trailFade = 0.95f;

template <typename Value>
bool hasKeys(const std::map<juce::String, Value>& map, const std::set<juce::String>& keys)
{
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
    recordDragStartPositions();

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

    if (shiftDown)
        groupAxis = axisBoth;

    const bool vertical = groupAxis == axisVertical || groupAxis == axisBoth;
    const bool horizontal = groupAxis == axisHorizontal || groupAxis == axisBoth;

    if (vertical)
        depthZoom = depthZoomAfter(depthZoom, position.y - groupLastPos.y);
    if (horizontal)
        panZoom = panZoomAfter(panZoom, position.x - groupLastPos.x);
    groupLastPos = position;

    for (const auto& [id, capturedDepth] : initialDepths)
    {
        const auto entry = snapshot.find(id);
        if (entry == snapshot.end() || !entry->second.shown)
            continue;

        const auto& status = entry->second;
        const auto capturedPan = initialPans.find(id);
        const auto panBase = capturedPan != initialPans.end() ? capturedPan->second : status.pan;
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

        if (const auto target = panDepthAt(padArea, dragStartPositions[id] + delta))
            statusManager->postCommand(makeMoveCommand(id, target->pan, target->depth));
    }

    refreshTrail();
    repaint();
}

void MasterXYPadComponent::mouseUp(const juce::MouseEvent&)
{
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
    auto previous = lastAudible.cbegin();
    for (const auto& [id, status] : snapshot)
    {
        while (previous != lastAudible.cend() && previous->first < id)
            ++previous; // an id that has left
        if (previous == lastAudible.cend() || previous->first != id ||
            previous->second != status.isAudible(anySoloed))
            changed = true;
    }

    // Unchanged and with no id gone, the map would be built again as it is.
    if (changed || lastAudible.size() != snapshot.size())
    {
        std::map<juce::String, bool> audible;
        for (const auto& [id, status] : snapshot)
            audible.emplace_hint(audible.end(), id, status.isAudible(anySoloed));
        lastAudible = std::move(audible);
    }

    if (!trailImage.isValid())
        return;

    // Only the tiles that can hold a ring are touched; the rest of the image is transparent.
    if (changed)
        trailTiles.clear(trailImage);
    else
        trailTiles.fade(trailImage);

    const juce::Image::BitmapData pixels(trailImage, juce::Image::BitmapData::readWrite);
    const auto ringColour = violet(0.8f).getPixelARGB();
    auto isAudible = lastAudible.cbegin(); // same keys in the same order as the snapshot
    for (const auto& [id, status] : snapshot)
    {
        if (!(isAudible++)->second)
            continue;
        const auto centre = padPosition(padArea, status.pan, status.depth);
        const auto r = PadGeometry::ringRadius(PadGeometry::masterViewScale, status.chaos, status.sideRms);
        PadRaster::strokeCircle(pixels, centre, r, 1.0f, ringColour);
        trailTiles.markDrawn({centre.x - r, centre.y - r, 2.0f * r, 2.0f * r});
    }
}

void MasterXYPadComponent::resized()
{
    // A pad without area has nothing to keep rings for.
    if (getWidth() > 0 && getHeight() > 0)
        trailImage = juce::Image(juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
    else
        trailImage = {};
    trailTiles.reset(trailImage.getBounds(), trailFade);
    padArea = padAreaFor(getWidth(), getHeight());
}

//==============================================================================
void MasterXYPadComponent::paint(juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    g.setFont(12.0f);
    renderFrame(scale, g.getCurrentFont());

    if (!frame.isValid())
        g.fillAll(black);
    else if (juce::exactlyEqual(scale, 1.0f))
        g.drawImageAt(frame, 0, 0);
    else
        g.drawImageTransformed(frame, juce::AffineTransform::scale(1.0f / scale));

    paintGroupHandle(g);

    if (lassoActive)
    {
        g.setColour(white.withAlpha(0.15f));
        g.fillRect(lassoRect);
        g.setColour(white.withAlpha(0.5f));
        g.drawRect(lassoRect, 1.0f);
    }
}

// Everything below the handle and the lasso, drawn into one image of the pad's physical pixels:
// a few hundred circles and names cost a fraction there of what the framework's paths take.
void MasterXYPadComponent::renderFrame(float scale, const juce::Font& nameFont)
{
    const auto width = juce::roundToInt((float)getWidth() * scale);
    const auto height = juce::roundToInt((float)getHeight() * scale);
    if (width <= 0 || height <= 0)
    {
        frame = {};
        return;
    }
    if (frame.getWidth() != width || frame.getHeight() != height)
        frame = FramePixelData::create(width, height);

    if (trailImage.isValid() && juce::exactlyEqual(scale, 1.0f))
        renderBackgroundAndTrail();
    else
        renderBackgroundAndTrail(scale);
    renderDots(scale, nameFont);
}

// Black, the guide lines, and the trail at 70 %, the opacity of the guide lines' colour.
void MasterXYPadComponent::renderBackgroundAndTrail(float scale)
{
    PadRaster::fillBlack(juce::Image::BitmapData(frame, juce::Image::BitmapData::writeOnly),
                         frame.getBounds());
    juce::Graphics g(frame);
    g.addTransform(juce::AffineTransform::scale(scale));
    drawGuideLines(g);
    if (trailImage.isValid() && g.reduceClipRegion(trailTiles.liveArea()))
        g.drawImage(trailImage, {0.0f, 0.0f, (float)getWidth(), (float)getHeight()});
}

// The same pixels in one pass over the trail's live area, which is the whole pad in a large
// session; only the few rows and columns of the guide lines are drawn in the order above.
void MasterXYPadComponent::renderBackgroundAndTrail()
{
    const auto opacity = trailOpacity().getAlpha();
    const juce::Image::BitmapData trail(trailImage, juce::Image::BitmapData::readOnly);
    const auto live = trailTiles.liveArea();
    PadRaster::fillBlackUnderTrail(juce::Image::BitmapData(frame, juce::Image::BitmapData::readWrite), trail,
                                   live, opacity);

    const auto lines = guideLineAreas();
    {
        juce::Graphics g(frame);
        g.reduceClipRegion(lines);
        g.fillAll(black);
        drawGuideLines(g);
    }
    const juce::Image::BitmapData pixels(frame, juce::Image::BitmapData::readWrite);
    for (const auto& run : live)
        for (const auto& line : lines)
            if (const auto area = run.getIntersection(line); !area.isEmpty())
                PadRaster::composite(pixels, trail, area, opacity);
}

juce::Colour MasterXYPadComponent::trailOpacity()
{
    return white.withAlpha(0.7f);
}

void MasterXYPadComponent::drawGuideLines(juce::Graphics& g) const
{
    g.setColour(trailOpacity());
    const auto centreX = padArea.getX() + padArea.getWidth() * 0.5f;
    g.drawLine(padArea.getX(), padArea.getBottom(), padArea.getRight(), padArea.getBottom(), 0.5f);
    g.drawLine(centreX, padArea.getBottom(), centreX, padArea.getY(), 0.5f);
}

// Every pixel the guide lines can touch, with a pixel to spare for the antialiased ends.
juce::RectangleList<int> MasterXYPadComponent::guideLineAreas() const
{
    const auto centreX = padArea.getX() + padArea.getWidth() * 0.5f;
    juce::RectangleList<int> areas;
    areas.add(juce::Rectangle<float>(padArea.getX(), padArea.getBottom(), padArea.getWidth(), 0.0f)
                  .expanded(1.0f)
                  .getSmallestIntegerContainer());
    areas.add(juce::Rectangle<float>(centreX, padArea.getY(), 0.0f, padArea.getHeight())
                  .expanded(1.0f)
                  .getSmallestIntegerContainer());
    return areas;
}

void MasterXYPadComponent::renderDots(float scale, const juce::Font& nameFont)
{
    const auto anySoloed = isAnySoloedIn(snapshot);
    const juce::Image::BitmapData pixels(frame, juce::Image::BitmapData::readWrite);

    for (const auto& [id, status] : snapshot)
    {
        if (!status.shown)
            continue;

        const auto dot = padPosition(padArea, status.pan, status.depth);
        const auto audible = status.isAudible(anySoloed);
        const auto base = selectedIds.count(id) != 0 ? orange() : white;

        PadRaster::fillCircle(pixels, dot * scale, 5.0f * scale,
                              base.withAlpha(audible ? 1.0f : 0.35f).getPixelARGB());

        if (audible)
        {
            const auto r = PadGeometry::levelRadius(PadGeometry::masterViewScale, status.midRms);
            PadRaster::strokeCircle(pixels, dot * scale, r * scale, scale,
                                    base.withAlpha(1.0f).getPixelARGB());
        }

        const auto box = trackNameBounds(dot);
        const auto& name = nameImages.pictureFor(
            status.trackName, nameFont, {box.getWidth(), box.getHeight()}, juce::Justification::left, scale);
        if (name.image.isValid())
        {
            PadRaster::compositeAt(pixels,
                                   juce::Image::BitmapData(name.image, juce::Image::BitmapData::readOnly),
                                   (box.getPosition().toFloat() * scale).roundToInt() + name.offset,
                                   white.withAlpha(audible ? 1.0f : 0.35f).getAlpha());
        }
    }
    nameImages.dropUnused();
}

void MasterXYPadComponent::paintGroupHandle(juce::Graphics& g)
{
    groupHandleBounds = groupHandleBoundsFor((float)getWidth(), padArea);
    const auto bounds = groupHandleBounds;
    const auto c = bounds.getCentre();
    const auto alphas = armAlphas(groupDragging, groupAxis);

    g.setColour(violet(alphas.vertical));
    g.fillPath(triangle({c.x, bounds.getY() + 2.0f}, {c.x - 6.0f, c.y - 4.0f}, {c.x + 6.0f, c.y - 4.0f}));
    g.fillPath(
        triangle({c.x, bounds.getBottom() - 2.0f}, {c.x - 6.0f, c.y + 4.0f}, {c.x + 6.0f, c.y + 4.0f}));

    g.setColour(orange().withAlpha(alphas.horizontal));
    g.fillPath(triangle({bounds.getX() + 2.0f, c.y}, {c.x - 4.0f, c.y - 6.0f}, {c.x - 4.0f, c.y + 6.0f}));
    g.fillPath(triangle({bounds.getRight() - 2.0f, c.y}, {c.x + 4.0f, c.y - 6.0f}, {c.x + 4.0f, c.y + 6.0f}));

    g.setColour(white.withAlpha(groupDragging ? 0.7f : 0.42f));
    g.fillEllipse(c.x - 2.0f, c.y - 2.0f, 4.0f, 4.0f);
}
