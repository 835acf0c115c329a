#include "ui/paint/ExactImageCache.h"

#include <cmath>

ExactImageCache::ExactImageCache(juce::Component& c) : owner(c) {}

void ExactImageCache::paint(juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (scale < 1.0f || !juce::exactlyEqual(scale, std::round(scale)))
    {
        releaseResources();
        owner.paintEntireComponent(g, true);
        return;
    }

    const auto bounds = owner.getLocalBounds();
    const auto imageBounds = bounds * scale;
    if (image.isNull() || image.getBounds() != imageBounds)
    {
        // Blending into an opaque RGB image gives the colour channels that blending into opaque
        // ARGB pixels gives, and RGB images copy fastest.
        image = juce::Image(owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB,
                            juce::jmax(1, imageBounds.getWidth()), juce::jmax(1, imageBounds.getHeight()),
                            !owner.isOpaque());
        validArea.clear();
    }

    if (!validArea.containsRectangle(bounds))
    {
        juce::Graphics imageGraphics(image);
        auto& context = imageGraphics.getInternalContext();
        context.addTransform(juce::AffineTransform::scale(scale));
        for (const auto& valid : validArea)
            context.excludeClipRectangle(valid);

        // Transparent pixels stay transparent where the owner draws nothing, so that compositing
        // the image blends as drawing the same shapes directly would.
        if (!owner.isOpaque())
        {
            context.setFill(juce::Colours::transparentBlack);
            context.fillRect(bounds, true);
            context.setFill(juce::Colours::black);
        }

        owner.paintEntireComponent(imageGraphics, true);
    }

    validArea = bounds;
    g.setColour(juce::Colours::black.withAlpha(owner.getAlpha()));
    g.drawImageTransformed(image, juce::AffineTransform::scale(1.0f / scale), false);
}

bool ExactImageCache::invalidateAll()
{
    validArea.clear();
    return true;
}

bool ExactImageCache::invalidate(const juce::Rectangle<int>& area)
{
    validArea.subtract(area);
    return true;
}

void ExactImageCache::releaseResources()
{
    image = {};
    validArea.clear();
}
