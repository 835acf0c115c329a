#include "ui/paint/ExactImageCache.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A busy background under a label with translucent text, so that every blend of the text shows.
class Backdrop : public juce::Component
{
public:
    explicit Backdrop(bool cached)
    {
        label.setText("listen mono 123", juce::dontSendNotification);
        label.setColour(juce::Label::textColourId, juce::Colours::white.withAlpha(0.75f));
        label.setFont(juce::FontOptions().withHeight(12.0f));
        addAndMakeVisible(label);
        label.setBounds(7, 5, 100, 20);
        if (cached)
            label.setCachedComponentImage(new ExactImageCache(label));
        setSize(120, 30);
    }

    void paint(juce::Graphics& g) override
    {
        g.setGradientFill(juce::ColourGradient(juce::Colours::violet, 0.0f, 0.0f, juce::Colours::darkgreen,
                                               120.0f, 30.0f, false));
        g.fillAll();
    }

    juce::Image paintAt(float scale)
    {
        const auto size = (getLocalBounds().toFloat() * scale).getSmallestIntegerContainer();
        juce::Image image(juce::Image::ARGB, size.getWidth(), size.getHeight(), true);
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(scale));
        paintEntireComponent(g, true);
        return image;
    }

    juce::Label label;
};

} // namespace

// Copying the kept image must give what drawing the text over the same background gives, also
// after the text changed, and at display scales where the cache steps aside.
TEST(ExactImageCache, GivesThePixelsOfPaintingDirectly)
{
    for (const auto scale : {1.0f, 2.0f, 1.25f, 1.5f})
    {
        Backdrop direct(false), cached(true);
        EXPECT_EQ(UiTest::differingPixels(cached.paintAt(scale), direct.paintAt(scale)), 0) << scale;

        for (auto* backdrop : {&direct, &cached})
            backdrop->label.setText("About", juce::dontSendNotification);
        EXPECT_EQ(UiTest::differingPixels(cached.paintAt(scale), direct.paintAt(scale)), 0) << scale;
    }
}
