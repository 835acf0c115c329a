#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// An opaque RGB image whose pixels lie four bytes apart, the layout of an ARGB pixel: plain byte
// loops over it vectorise as they do over an ARGB image, while the framework still draws it as
// opaque, copying its pixels instead of blending them. Software only, like a window's back buffer.
class FramePixelData : public juce::ImagePixelData
{
public:
    static juce::Image create(int widthInPixels, int heightInPixels);

    FramePixelData(int widthInPixels, int heightInPixels);

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override;
    Ptr clone() override;
    std::unique_ptr<juce::ImageType> createType() const override;
    void initialiseBitmapData(juce::Image::BitmapData& data, int x, int y,
                              juce::Image::BitmapData::ReadWriteMode mode) override;

private:
    static constexpr int pixelStride = 4;
    const int lineStride;
    std::vector<juce::uint8> pixels;
};
