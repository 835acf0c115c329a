#include "ui/paint/TrailImage.h"
#include "ui/paint/TrailTiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The fast fade must leave exactly what the framework's own fade leaves, pixel for pixel, for every
// alpha and colour a trail can hold, over many fades in a row.
TEST(TrailImage, FadesExactlyAsTheFrameworkDoes)
{
    juce::Image ours(juce::Image::ARGB, 256, 64, true);
    juce::Random random(7);
    for (int y = 0; y < ours.getHeight(); ++y)
        for (int x = 0; x < ours.getWidth(); ++x)
            ours.setPixelAt(x, y, juce::Colour((juce::uint32)random.nextInt()).withAlpha((juce::uint8)x));
    auto theirs = ours.createCopy();

    const auto fadeBoth = [&](float factor, int times)
    {
        for (int i = 0; i < times; ++i)
        {
            TrailImage::fade(ours, factor);
            theirs.multiplyAllAlphas(factor);
        }
        for (int y = 0; y < ours.getHeight(); ++y)
            for (int x = 0; x < ours.getWidth(); ++x)
                ASSERT_EQ(ours.getPixelAt(x, y).getARGB(), theirs.getPixelAt(x, y).getARGB())
                    << x << ", " << y << " after " << times << " fades by " << factor;
    };
    fadeBoth(0.95f, 1);
    fadeBoth(0.95f, 10);
    fadeBoth(0.5f, 1);
    fadeBoth(0.95f, 120);

    juce::Image empty;
    TrailImage::fade(empty, 0.95f); // a pad without a size has no trail: nothing happens
}

// Clearing and fading only the live tiles must leave exactly what clearing and fading the whole
// image leaves, also once rings have faded away and their tiles have been retired.
TEST(TrailTiles, WorkingOnLiveTilesLeavesWhatTheWholeImageWould)
{
    juce::Image tiled(juce::Image::ARGB, 300, 200, true);
    auto whole = tiled.createCopy();
    TrailTiles tiles;
    tiles.reset(tiled.getBounds(), 0.95f);
    EXPECT_TRUE(tiles.liveArea().isEmpty());

    const auto ring = [&](juce::Rectangle<float> area)
    {
        for (auto* image : {&tiled, &whole})
        {
            juce::Graphics g(*image);
            g.setColour(juce::Colour::fromFloatRGBA(0.9f, 0.4f, 1.0f, 0.8f));
            g.drawEllipse(area, 1.0f);
        }
        tiles.markDrawn(area);
    };
    const auto same = [&]
    {
        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x)
                if (tiled.getPixelAt(x, y) != whole.getPixelAt(x, y))
                    return ::testing::AssertionFailure() << "differs at " << x << ", " << y;
        return ::testing::AssertionSuccess();
    };

    ring({10.3f, 20.7f, 50.0f, 50.0f});
    ring({250.5f, 150.5f, 80.0f, 80.0f});                  // past the image's corner
    tiles.markDrawn({std::nanf(""), 10.0f, 20.0f, 20.0f}); // a broken meter draws nothing, marks nothing
    tiles.markDrawn({10.0f, 10.0f, std::numeric_limits<float>::infinity(), 20.0f});
    EXPECT_FALSE(tiles.liveArea().containsPoint({150, 100}));
    EXPECT_FALSE(tiles.liveArea().containsPoint({150, 20}));
    EXPECT_TRUE(tiles.liveArea().containsPoint({35, 45}));

    const auto fadesToNothing = TrailImage::fadesToNothing(0.95f);
    ASSERT_GT(fadesToNothing, 50);
    for (int i = 0; i < fadesToNothing + 2; ++i)
    {
        tiles.fade(tiled);
        whole.multiplyAllAlphas(0.95f);
        if (i == 3)
            ring({100.0f, 60.0f, 30.0f, 30.0f}); // a later ring keeps its own tiles alive longer
        ASSERT_TRUE(same()) << "after fade " << i;
    }
    EXPECT_FALSE(tiles.liveArea().containsPoint({35, 45})); // faded to nothing and retired
    EXPECT_TRUE(tiles.liveArea().containsPoint({115, 75}));

    tiles.clear(tiled);
    whole.clear(whole.getBounds());
    EXPECT_TRUE(same());
    EXPECT_TRUE(tiles.liveArea().isEmpty());
}
