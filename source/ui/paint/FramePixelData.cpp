/*
 * Gives an opaque RGB image its own byte vector with four bytes per pixel and rows exactly four
 * times the width long. Drawing goes through a software renderer over this same storage, and each
 * graphics context or writable bitmap access sends a data-change message first.
 */
#include "ui/paint/FramePixelData.h"

juce::Image FramePixelData::create(int widthInPixels, int heightInPixels)
{
    return juce::Image(*new FramePixelData(widthInPixels, heightInPixels));
}

// Sizes below 1 become 1, so the buffer always holds at least one pixel.
FramePixelData::FramePixelData(int widthInPixels, int heightInPixels)
    : ImagePixelData(juce::Image::RGB, std::max(1, widthInPixels), std::max(1, heightInPixels)),
      lineStride(pixelStride * width), pixels((size_t)lineStride * (size_t)height)
{
}

std::unique_ptr<juce::LowLevelGraphicsContext> FramePixelData::createLowLevelContext()
{
    sendDataChangeMessage();
    return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer>(juce::Image(*this));
}

juce::ImagePixelData::Ptr FramePixelData::clone()
{
    auto* copy = new FramePixelData(width, height);
    copy->pixels = pixels;
    return *copy;
}

std::unique_ptr<juce::ImageType> FramePixelData::createType() const
{
    return std::make_unique<juce::SoftwareImageType>();
}

void FramePixelData::initialiseBitmapData(juce::Image::BitmapData& data, int x, int y,
                                          juce::Image::BitmapData::ReadWriteMode mode)
{
    // For a width of 10 the line stride is 40, so pixel (2, 1) starts at byte 2 × 4 + 40 = 48.
    const auto offset = (size_t)x * pixelStride + (size_t)y * (size_t)lineStride;
    data.data = pixels.data() + offset;
    data.size = pixels.size() - offset;
    data.pixelFormat = juce::Image::RGB;
    data.lineStride = lineStride;
    data.pixelStride = pixelStride;
    if (mode != juce::Image::BitmapData::readOnly)
        sendDataChangeMessage();
}
