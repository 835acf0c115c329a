#include "ui/paint/TrailImage.h"

namespace TrailImage
{
namespace
{
// The framework's multiplier for a factor: both byte pairs of a pixel times (multiplier + 1) / 256.
juce::uint32 multiplierFor(float factor)
{
    return (juce::uint32)((int)(factor * 255.0f) + 1);
}
} // namespace

void fade(juce::Image& image, juce::Rectangle<int> area, float factor)
{
    area = area.getIntersection(image.getBounds());
    if (area.isEmpty())
        return;
    if (image.getFormat() != juce::Image::ARGB)
    {
        image.getClippedImage(area).multiplyAllAlphas(factor);
        return;
    }

    const juce::Image::BitmapData data(image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                       juce::Image::BitmapData::readWrite);
    jassert(data.pixelStride == 4);
    // The framework multiplies the byte pairs of each pixel in two 32-bit words, with no carry
    // from one byte into the next; byte by byte it is the same, and vectorises with 16-bit lanes.
    const auto m = (juce::uint16)multiplierFor(factor);
    const auto bytesPerLine = data.width * data.pixelStride;
    for (int y = 0; y < data.height; ++y)
    {
        auto* line = data.getLinePointer(y);
        for (int i = 0; i < bytesPerLine; ++i)
            line[i] = (juce::uint8)((juce::uint16)(line[i] * m) >> 8);
    }
}

void fade(juce::Image& image, float factor)
{
    if (image.isValid())
        fade(image, image.getBounds(), factor);
}

int fadesToNothing(float factor)
{
    const auto m = multiplierFor(factor);
    if (m >= 256)
        return -1;
    int fades = 0;
    for (juce::uint32 alpha = 255; alpha > 0; alpha = (alpha * m) >> 8)
        ++fades;
    return fades; // colours are premultiplied, never above the alpha, so they are gone by then too
}
} // namespace TrailImage
