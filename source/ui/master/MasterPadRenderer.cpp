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
const juce::Colour black(0xff000000);
const juce::Colour white(0xffffffff);

// Reads how far past a whole display pixel the origin lies, to 1/256 of a pixel.
constexpr float probeSteps = 256.0f;
} // namespace

juce::Point<float> MasterPadRenderer::originWithinPixel(juce::Graphics& g)
{
    // The context tells its clip, a whole number of display pixels, only in user units: with
    // units of 1/256 pixel its left and top edges give where the origin lies to that step.
    const juce::Graphics::ScopedSaveState state(g);
    g.addTransform(juce::AffineTransform::scale(
        1.0f / (g.getInternalContext().getPhysicalPixelScaleFactor() * probeSteps)));
    const auto clip = g.getClipBounds();
    if (clip.isEmpty())
        return {};
    const auto within = [](int edge)
    {
        const auto steps = ((-edge) % (int)probeSteps + (int)probeSteps) % (int)probeSteps;
        return (float)steps / probeSteps;
    };
    return {within(clip.getX()), within(clip.getY())};
}

bool MasterPadRenderer::paint(juce::Graphics& g, const Scene& scene, const juce::Font& nameFont)
{
    scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    origin = juce::exactlyEqual(scale, 1.0f) ? juce::Point<float>() : originWithinPixel(g);
    render(scene, nameFont);
    if (!image.isValid())
        return false;

    if (juce::exactlyEqual(scale, 1.0f))
    {
        g.drawImageAt(image, 0, 0);
        return true;
    }

    // Back to display pixels, the image's first pixel on the one the origin lies in: the
    // framework then copies the image instead of resampling it.
    const juce::Graphics::ScopedSaveState state(g);
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed(image, juce::AffineTransform::translation(-origin).scaled(1.0f / scale));
    return true;
}

void MasterPadRenderer::render(const Scene& scene, const juce::Font& nameFont)
{
    const auto width = (int)std::ceil((float)scene.bounds.getWidth() * scale + origin.x);
    const auto height = (int)std::ceil((float)scene.bounds.getHeight() * scale + origin.y);
    if (scene.bounds.isEmpty() || width <= 0 || height <= 0)
    {
        image = {};
        return;
    }
    if (image.getWidth() != width || image.getHeight() != height)
        image = FramePixelData::create(width, height);

    if (scene.trail.isValid() && juce::exactlyEqual(scale, 1.0f) && origin.isOrigin())
        renderBackgroundAndTrailUnscaled(scene);
    else
        renderBackgroundAndTrail(scene);
    renderDots(scene, nameFont);
}

// Black, the guide lines, and the trail at 70 %, the opacity of the guide lines' colour.
void MasterPadRenderer::renderBackgroundAndTrail(const Scene& scene)
{
    PadRaster::fillBlack(juce::Image::BitmapData(image, juce::Image::BitmapData::writeOnly),
                         image.getBounds());
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(scale).translated(origin));
    drawGuideLines(g, scene.padArea);
    if (scene.trail.isValid() && g.reduceClipRegion(scene.trailTiles.liveArea()))
        g.drawImage(scene.trail, scene.bounds.toFloat());
}

// The same pixels in one pass over the trail's live area, which is the whole pad in a large
// session: black with the trail over it, then the guide lines' few rows and columns redone as
// black, the lines, and the trail over them.
void MasterPadRenderer::renderBackgroundAndTrailUnscaled(const Scene& scene)
{
    const auto opacity = guideLineColour().getAlpha();
    const juce::Image::BitmapData trail(scene.trail, juce::Image::BitmapData::readOnly);
    const auto live = scene.trailTiles.liveArea();
    PadRaster::fillBlackUnderTrail(juce::Image::BitmapData(image, juce::Image::BitmapData::readWrite), trail,
                                   live, opacity);

    const auto lines = guideLineAreas(scene.padArea);
    {
        juce::Graphics g(image);
        g.reduceClipRegion(lines);
        g.fillAll(black);
        drawGuideLines(g, scene.padArea);
    }
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    for (const auto& run : live)
        for (const auto& line : lines)
            if (const auto area = run.getIntersection(line); !area.isEmpty())
                PadRaster::composite(pixels, trail, area, opacity);
}

juce::Colour MasterPadRenderer::guideLineColour()
{
    return white.withAlpha(0.7f);
}

void MasterPadRenderer::drawGuideLines(juce::Graphics& g, juce::Rectangle<float> padArea)
{
    g.setColour(guideLineColour());
    const auto centreX = padArea.getX() + padArea.getWidth() * 0.5f;
    g.drawLine(padArea.getX(), padArea.getBottom(), padArea.getRight(), padArea.getBottom(), 0.5f);
    g.drawLine(centreX, padArea.getBottom(), centreX, padArea.getY(), 0.5f);
}

// Every pixel the guide lines can touch, with a pixel to spare for the antialiased ends.
juce::RectangleList<int> MasterPadRenderer::guideLineAreas(juce::Rectangle<float> padArea)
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

void MasterPadRenderer::renderDots(const Scene& scene, const juce::Font& nameFont)
{
    const auto anySoloed = isAnySoloedIn(scene.snapshot);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);

    for (const auto& [id, status] : scene.snapshot)
    {
        if (!status.shown)
            continue;

        const auto dot = padPosition(scene.padArea, status.pan, status.depth);
        const auto audible = status.isAudible(anySoloed);
        const auto base = scene.selectedIds.count(id) != 0 ? Palette::orange() : white;

        PadRaster::fillCircle(pixels, toPixels(dot), 5.0f * scale,
                              base.withAlpha(audible ? 1.0f : 0.35f).getPixelARGB());

        if (audible)
        {
            const auto r = PadGeometry::levelRadius(PadGeometry::masterViewScale, status.midRms);
            PadRaster::strokeCircle(pixels, toPixels(dot), r * scale, scale,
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
                                   toPixels(box.getPosition().toFloat()).roundToInt() + name.offset,
                                   white.withAlpha(audible ? 1.0f : 0.35f).getAlpha());
        }
    }
    nameImages.dropUnused();
}
