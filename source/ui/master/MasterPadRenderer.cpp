#include "ui/master/MasterPadRenderer.h"

#include "ui/master/MasterPadLogic.h"
#include "ui/paint/FramePixelData.h"
#include "ui/paint/PadRaster.h"
#include "ui/paint/Palette.h"
#include "ui/single/PadGeometry.h"

#include <cmath>

using namespace MasterPadLogic;

namespace
{

// Reads how far past a whole display pixel the origin lies, to 1/256 of a pixel.
constexpr float probeSteps = 256.0f;
} // namespace

juce::Rectangle<int> MasterPadRenderer::Placement::imageBounds(juce::Rectangle<int> bounds) const
{
    if (bounds.isEmpty())
        return {};
    return {(int)std::ceil((float)bounds.getWidth() * scale + origin.x),
            (int)std::ceil((float)bounds.getHeight() * scale + origin.y)};
}

MasterPadRenderer::Placement MasterPadRenderer::placementIn(juce::Graphics& g)
{
    Placement placement;
    placement.scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (juce::exactlyEqual(placement.scale, 1.0f))
        return placement; // components sit on whole points, which are whole pixels here

    // The context tells its clip, a whole number of display pixels, only in user units: with
    // units of 1/256 pixel its left and top edges give where the origin lies to that step.
    const juce::Graphics::ScopedSaveState state(g);
    g.addTransform(juce::AffineTransform::scale(1.0f / (placement.scale * probeSteps)));
    const auto clip = g.getClipBounds();
    if (clip.isEmpty())
        return placement;
    const auto within = [](int edge)
    {
        const auto steps = ((-edge) % (int)probeSteps + (int)probeSteps) % (int)probeSteps;
        return (float)steps / probeSteps;
    };
    placement.origin = {within(clip.getX()), within(clip.getY())};
    return placement;
}

bool MasterPadRenderer::paint(juce::Graphics& g, Placement newPlacement, const Scene& scene,
                              const juce::Font& nameFont)
{
    placement = newPlacement;
    render(scene, nameFont);
    if (!image.isValid())
        return false;

    if (placement == Placement())
    {
        g.drawImageAt(image, 0, 0);
        return true;
    }

    // Back to display pixels, the image's first pixel on the one the origin lies in: the
    // framework then copies the image instead of resampling it.
    const juce::Graphics::ScopedSaveState state(g);
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed(
        image, juce::AffineTransform::translation(-placement.origin).scaled(1.0f / placement.scale));
    return true;
}

void MasterPadRenderer::render(const Scene& scene, const juce::Font& nameFont)
{
    const auto size = placement.imageBounds(scene.bounds);
    if (size.isEmpty())
    {
        image = {};
        return;
    }
    if (image.getBounds() != size)
        image = FramePixelData::create(size.getWidth(), size.getHeight());

    renderBackgroundAndTrail(scene);
    renderDots(scene, nameFont);
}

// Black, the guide lines, and the trail at 70 %, the opacity of the guide lines' colour, in one
// pass over the trail's live area, which is the whole pad in a large session; that leaves the
// trail under the lines, so their few rows and columns are redone in order: black, the lines,
// the trail.
void MasterPadRenderer::renderBackgroundAndTrail(const Scene& scene)
{
    const auto opacity = guideLineColour().getAlpha();
    const auto hasTrail = scene.trail.getBounds() == image.getBounds();
    jassert(hasTrail || !scene.trail.isValid());
    const auto live = hasTrail ? scene.trailTiles.liveArea() : juce::RectangleList<int>();
    if (hasTrail)
        PadRaster::fillBlackUnderTrail(
            juce::Image::BitmapData(image, juce::Image::BitmapData::readWrite),
            juce::Image::BitmapData(scene.trail, juce::Image::BitmapData::readOnly), live, opacity);
    else
        PadRaster::fillBlack(juce::Image::BitmapData(image, juce::Image::BitmapData::writeOnly),
                             image.getBounds());

    const auto lines = guideLineAreas(scene.padArea);
    {
        juce::Graphics g(image);
        g.reduceClipRegion(lines);
        g.fillAll(juce::Colours::black);
        g.addTransform(juce::AffineTransform::scale(placement.scale).translated(placement.origin));
        drawGuideLines(g, scene.padArea);
    }
    if (!hasTrail)
        return;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData trail(scene.trail, juce::Image::BitmapData::readOnly);
    for (const auto& run : live)
        for (const auto& line : lines)
            if (const auto area = run.getIntersection(line); !area.isEmpty())
                PadRaster::composite(pixels, trail, area, opacity);
}

juce::Colour MasterPadRenderer::guideLineColour()
{
    return juce::Colours::white.withAlpha(0.7f);
}

void MasterPadRenderer::drawGuideLines(juce::Graphics& g, juce::Rectangle<float> padArea)
{
    g.setColour(guideLineColour());
    const auto centreX = padArea.getX() + padArea.getWidth() * 0.5f;
    g.drawLine(padArea.getX(), padArea.getBottom(), padArea.getRight(), padArea.getBottom(), 0.5f);
    g.drawLine(centreX, padArea.getBottom(), centreX, padArea.getY(), 0.5f);
}

// Every pixel of the image the guide lines can touch, with a pixel to spare for the antialiased
// ends.
juce::RectangleList<int> MasterPadRenderer::guideLineAreas(juce::Rectangle<float> padArea) const
{
    const auto inPixels = [this](juce::Rectangle<float> area)
    {
        return juce::Rectangle<float>(placement.toPixels(area.getTopLeft()),
                                      placement.toPixels(area.getBottomRight()))
            .expanded(1.0f)
            .getSmallestIntegerContainer();
    };
    const auto centreX = padArea.getX() + padArea.getWidth() * 0.5f;
    juce::RectangleList<int> areas;
    areas.add(inPixels({padArea.getX(), padArea.getBottom(), padArea.getWidth(), 0.0f}));
    areas.add(inPixels({centreX, padArea.getY(), 0.0f, padArea.getHeight()}));
    return areas;
}

void MasterPadRenderer::renderDots(const Scene& scene, const juce::Font& nameFont)
{
    const auto anySoloed = isAnySoloedIn(scene.snapshot);
    const auto scale = placement.scale;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);

    for (const auto& [id, status] : scene.snapshot)
    {
        if (!status.shown)
            continue;

        const auto dot = padPosition(scene.padArea, status.pan, status.depth);
        const auto lit = status.isShownAndAudible(anySoloed);
        const auto base = scene.selectedIds.count(id) != 0 ? Palette::orange() : juce::Colours::white;

        PadRaster::fillCircle(pixels, placement.toPixels(dot), 5.0f * scale,
                              base.withAlpha(lit ? 1.0f : 0.35f).getPixelARGB());

        if (lit)
        {
            const auto r = PadGeometry::levelRadius(PadGeometry::masterViewScale, status.midRms);
            PadRaster::strokeCircle(pixels, placement.toPixels(dot), r * scale, scale,
                                    base.withAlpha(1.0f).getPixelARGB());
        }

        // Names land on the nearest whole pixel of the picture drawn for them.
        const auto box = trackNameBounds(dot);
        const auto& name = nameImages.pictureFor(
            status.trackName, nameFont, {box.getWidth(), box.getHeight()}, juce::Justification::left, scale);
        if (name.image.isValid())
        {
            PadRaster::compositeAt(pixels,
                                   juce::Image::BitmapData(name.image, juce::Image::BitmapData::readOnly),
                                   placement.toPixels(box.getPosition().toFloat()).roundToInt() + name.offset,
                                   juce::Colours::white.withAlpha(lit ? 1.0f : 0.35f).getAlpha());
        }
    }
    nameImages.dropUnused();
}
