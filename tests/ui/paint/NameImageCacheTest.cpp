/*
 * Checks a cache of pre-rendered name pictures against drawing the same text directly with
 * drawText, and checks which calls reuse, keep or empty its entries. Each cached picture is drawn
 * into the same box plus the picture's own offset, tinted by the graphics colour's opacity, over
 * black, and compared with the direct drawing. The second test fixes the cache's bookkeeping:
 * blank names, dropUnused, stable references and a change of style.
 */
#include "ui/paint/NameImageCache.h"

#include <gtest/gtest.h>

namespace
{
// The text's cell inside the 160 x 60 canvas; only its width and height go to the cache, so the
// picture's offset is what places the text inside this box.
const juce::Rectangle<int> box{37, 21, 80, 15};

juce::Image blank()
{
    juce::Image image(juce::Image::ARGB, 160, 60, true, juce::SoftwareImageType());
    juce::Graphics(image).fillAll(juce::Colours::black);
    return image;
}

juce::Image drawnDirectly(const juce::String& name, const juce::Font& font, float alpha)
{
    auto image = blank();
    juce::Graphics g(image);
    g.setColour(juce::Colours::white.withAlpha(alpha));
    g.setFont(font);
    g.drawText(name, box, juce::Justification::left, true);
    return image;
}

juce::Image drawnFromTheCache(NameImageCache& cache, const juce::String& name, const juce::Font& font,
                              float alpha)
{
    auto image = blank();
    const auto& picture =
        cache.pictureFor(name, font, {box.getWidth(), box.getHeight()}, juce::Justification::left, 1.0f);
    // Empty or blank names give no valid image (see the second test), so nothing is drawn and the
    // result stays plain black, as drawText of nothing leaves it.
    if (picture.image.isValid())
    {
        juce::Graphics g(image);
        g.setColour(juce::Colours::white.withAlpha(alpha));
        g.drawImageAt(picture.image, box.getX() + picture.offset.x, box.getY() + picture.offset.y);
    }
    return image;
}

// The text is white on black, so the green channel alone is used as the level of each pixel.
int worstDifference(const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            worst = std::max(worst, std::abs(a.getPixelAt(x, y).getGreen() - b.getPixelAt(x, y).getGreen()));
    return worst;
}
} // namespace

// Names as the pad shows them, in full and dimmed, short and cut off with an ellipsis, with
// glyphs from other scripts: the cached pictures show what drawText shows, to a level or so.
TEST(NameImageCache, PicturesLookAsTheNameDrawnDirectly)
{
    const auto font = juce::Font(juce::FontOptions{}).withHeight(12.0f);
    NameImageCache cache;
    for (const auto* name : {"Track 1", "Lead Vocal", "Drum Overheads Left and Right, room",
                             "Gr\xc3\xbc\xc3\x9f"
                             "e \xce\xb1\xce\xb2\xce\xb3",
                             "jgpqy|_"})
        for (const auto alpha : {1.0f, 0.35f})
        {
            const auto text = juce::String::fromUTF8(name);
            EXPECT_LE(worstDifference(drawnFromTheCache(cache, text, font, alpha),
                                      drawnDirectly(text, font, alpha)),
                      2)
                << name << " at " << alpha;
        }
    // Five names at two opacities make ten requests but only five entries, because the opacity is
    // applied when the picture is drawn and is not part of what is cached.
    EXPECT_EQ(cache.size(), 5u);
}

TEST(NameImageCache, KeepsWhatIsUsedAndStartsAfreshForAnotherStyle)
{
    const auto font = juce::Font(juce::FontOptions{}).withHeight(12.0f);
    NameImageCache cache;
    // Empty and whitespace-only names give an invalid image, which callers must test before
    // drawing.
    EXPECT_FALSE(cache.pictureFor("", font, {80, 15}, juce::Justification::left, 1.0f).image.isValid());
    EXPECT_FALSE(cache.pictureFor("   ", font, {80, 15}, juce::Justification::left, 1.0f).image.isValid());

    const auto* first = &cache.pictureFor("A", font, {80, 15}, juce::Justification::left, 1.0f);
    cache.pictureFor("B", font, {80, 15}, juce::Justification::left, 1.0f);
    cache.dropUnused(); // both were asked for since the last time
    cache.pictureFor("A", font, {80, 15}, juce::Justification::left, 1.0f);
    cache.dropUnused(); // B was not
    EXPECT_EQ(cache.size(), 1u);
    // The entry kept through both dropUnused calls is the same object, so a reference handed out
    // earlier still points at it.
    EXPECT_EQ(&cache.pictureFor("A", font, {80, 15}, juce::Justification::left, 1.0f), first);

    // A new scale replaces the cache rather than adding to it: the size stays 1, and at scale 2
    // the picture is taller than the 12-pixel font.
    const auto& twice = cache.pictureFor("A", font, {80, 15}, juce::Justification::left, 2.0f);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_GT(twice.image.getHeight(), 12);
    // A new font height and then a new box width each start afresh in the same way, leaving one
    // entry.
    cache.pictureFor("A", font.withHeight(14.0f), {80, 15}, juce::Justification::left, 2.0f);
    cache.pictureFor("A", font.withHeight(14.0f), {60, 15}, juce::Justification::left, 2.0f);
    EXPECT_EQ(cache.size(), 1u);
}
