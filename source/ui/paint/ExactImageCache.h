#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps a component's painting in an image, as juce::Component::setBufferedToImage does, but only
// where copying the image gives exactly the pixels that painting would: at whole-number display
// scales. At fractional scales the image would be resampled, so the component paints as usual.
// Install with component.setCachedComponentImage(new ExactImageCache(component)).
class ExactImageCache : public juce::CachedComponentImage
{
public:
    explicit ExactImageCache(juce::Component& owner);

    void paint(juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int>& area) override;
    void releaseResources() override;

private:
    juce::Component& owner;
    juce::Image image;
    juce::RectangleList<int> validArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ExactImageCache)
};
