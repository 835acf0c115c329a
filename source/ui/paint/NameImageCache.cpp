/*
 * Looks names up in a map that holds images for one style only: any change of font, box size,
 * justification or scale empties it. A miss is drawn in white onto a scaled ARGB image with margin
 * added on each side, then cut to its pixels with nonzero alpha. Each lookup marks its entry used,
 * and dropUnused erases unmarked entries while clearing the marks of the rest.
 */
#include "ui/paint/NameImageCache.h"

#include <cmath>

const NameImageCache::Picture& NameImageCache::pictureFor(const juce::String& name, const juce::Font& font,
                                                          juce::Point<int> boxSize,
                                                          juce::Justification justification, float scale)
{
    // Empty names bypass the map and get the member none, whose image is null.
    if (name.isEmpty())
        return none;

    const Style wanted{font, boxSize, justification.getFlags(), scale};
    if (!style || !(*style == wanted))
    {
        images.clear();
        style = wanted;
    }

    auto found = images.find(name);
    if (found == images.end())
        found = images.emplace(name, Entry{render(name, wanted)}).first;
    found->second.used = true;
    return found->second.picture;
}

NameImageCache::Picture NameImageCache::render(const juce::String& name, const Style& wanted)
{
    // A 100 × 20 box at scale 2 with a margin of 6 gives a 224 × 64 image.
    const auto width = (int)std::ceil((float)(wanted.boxSize.x + 2 * margin) * wanted.scale);
    const auto height = (int)std::ceil((float)(wanted.boxSize.y + 2 * margin) * wanted.scale);
    juce::Image image(juce::Image::ARGB, std::max(1, width), std::max(1, height), true,
                      juce::SoftwareImageType());

    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(wanted.scale));
    g.setColour(juce::Colours::white);
    g.setFont(wanted.font);
    g.drawText(name, juce::Rectangle<int>(margin, margin, wanted.boxSize.x, wanted.boxSize.y),
               juce::Justification(wanted.justification), true);

    // Most of the box is empty: drawing only the inked part saves most of the work.
    const auto inked = inkedArea(image);
    // A name that draws nothing gets a Picture with a null image, cached like any other.
    if (inked.isEmpty())
        return {};
    // Offsets are measured from the box corner, margin × scale pixels in: ink starting at (14, 15)
    // at scale 2 gives an offset of (2, 3).
    const auto boxCorner = juce::roundToInt((float)margin * wanted.scale);
    return {image.getClippedImage(inked).createCopy(),
            inked.getPosition() - juce::Point<int>(boxCorner, boxCorner)};
}

juce::Rectangle<int> NameImageCache::inkedArea(const juce::Image& image)
{
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    // The bounds start inverted, so right > left holds only once an inked pixel is found.
    int left = image.getWidth(), right = 0, top = image.getHeight(), bottom = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour(x, y).getAlpha() != 0)
            {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    return right > left ? juce::Rectangle<int>(left, top, right - left, bottom - top)
                        : juce::Rectangle<int>();
}

void NameImageCache::dropUnused()
{
    for (auto it = images.begin(); it != images.end();)
    {
        if (it->second.used)
        {
            it->second.used = false;
            ++it;
        }
        else
        {
            it = images.erase(it);
        }
    }
}
