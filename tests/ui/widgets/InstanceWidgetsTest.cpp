/*
 * Checks how the instance widgets draw by painting them into images and reading back single
 * pixels. paintButton calls InstanceButton::paintButton directly with chosen highlight and press
 * flags, and sameImage compares two such images. The button tests show that the fill follows only
 * the toggle state and sits one pixel in from the bounds. SelectionDot must draw an orange disc
 * only when selected, and InstanceLabel must keep the id and shown flag it was built with.
 */
#include "ui/MasterTestSupport.h"
#include "ui/widgets/InstanceButton.h"
#include "ui/widgets/InstanceLabel.h"
#include "ui/widgets/SelectionDot.h"

using namespace MasterTest;

namespace
{
// Paints into a cleared ARGB image the size of the button, so pixels the button leaves alone keep
// alpha 0 and the flags take effect without any real mouse state.
juce::Image paintButton(InstanceButton& button, bool highlighted, bool down)
{
    juce::Image image(juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g(image);
    button.paintButton(g, highlighted, down);
    return image;
}

// Loops over a's size only, which is enough here because both images always come from the same
// button at the same size.
bool sameImage(const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}
} // namespace

TEST(InstanceButton, FillFollowsTheToggleStateOnly)
{
    InstanceButton mute("M", juce::Colour(0xffff0000), juce::Colour(0xff8b0000));
    mute.setSize(23, 23);
    EXPECT_EQ(mute.getName(), "InstanceButton");
    EXPECT_EQ(mute.buttonText, "M");
    EXPECT_TRUE(mute.instanceId.isEmpty());

    auto off = paintButton(mute, false, false);
    EXPECT_EQ(off.getPixelAt(3, 11), juce::Colour(0xff8b0000));
    EXPECT_EQ(off.getPixelAt(0, 11).getAlpha(), 0); // one pixel left free around the fill
    // Highlighted and down together must leave the off image unchanged, so the flags add no hover
    // or press look.
    EXPECT_TRUE(sameImage(off, paintButton(mute, true, true)));

    mute.setToggleState(true, juce::dontSendNotification);
    auto on = paintButton(mute, false, false);
    EXPECT_EQ(on.getPixelAt(3, 11), juce::Colour(0xffff0000));
    EXPECT_TRUE(sameImage(on, paintButton(mute, true, false)));
    EXPECT_TRUE(sameImage(on, paintButton(mute, false, true)));

    // The letter is drawn in white over the fill.
    bool whiteFound = false;
    // The 6..16 square lies inside the 21x21 fill of a 23x23 button, so a bright pixel found there
    // comes from the letter.
    for (int y = 6; y < 17; ++y)
        for (int x = 6; x < 17; ++x)
            whiteFound = whiteFound || on.getPixelAt(x, y).getBrightness() > 0.9f;
    EXPECT_TRUE(whiteFound);

    // Clicking never toggles by itself: only the sidebar sets the state.
    mute.triggerClick();
    // Lets any queued click handling run, so a toggle done later by the button itself would show
    // in the state check below.
    pumpMessages(20);
    EXPECT_TRUE(mute.getToggleState());
}

TEST(InstanceButton, FillAreaIsTheBoundsLessOnePixelAndNeverNegative)
{
    // Worked numbers: 23 wide gives x 1 and width 23 - 2 = 21; 2 wide gives 0; 1 wide would give
    // -1, which is held at 0.
    EXPECT_EQ(instanceButtonFillArea({0, 0, 23, 23}), (juce::Rectangle<float>{1.0f, 1.0f, 21.0f, 21.0f}));
    EXPECT_EQ(instanceButtonFillArea({0, 0, 2, 23}), (juce::Rectangle<float>{1.0f, 1.0f, 0.0f, 21.0f}));
    EXPECT_EQ(instanceButtonFillArea({0, 0, 1, 1}), (juce::Rectangle<float>{1.0f, 1.0f, 0.0f, 0.0f}));

    InstanceButton narrow("S", juce::Colour(0xffffa500), juce::Colour(0xff555555));
    narrow.setSize(2, 23);
    narrow.setToggleState(true, juce::dontSendNotification);
    const auto image = paintButton(narrow, false, false);
    // With the fill width at 0, no pixel of the toggled-on 2x23 button may carry the on colour.
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_NE(image.getPixelAt(x, y), juce::Colour(0xffffa500)) << x << ", " << y;
}

TEST(SelectionDot, SelectedFillsItsBoundsInOrangeOtherwiseNothing)
{
    SelectionDot unselected(false), selected(true);
    unselected.setSize(20, 20);
    selected.setSize(20, 20);

    const auto empty = render(unselected);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(empty.getPixelAt(x, y).getAlpha(), 0);

    const auto disc = render(selected);
    EXPECT_EQ(disc.getPixelAt(10, 10), juce::Colour(0xffffa500));
    EXPECT_GT(disc.getPixelAt(10, 0).getAlpha(), 100); // touches the top edge
    EXPECT_GT(disc.getPixelAt(0, 10).getAlpha(), 100);
    EXPECT_LT(disc.getPixelAt(0, 0).getAlpha(), 10); // but not the corners

    // At 5x5 the disc is tiny, yet its centre pixel must still be full orange.
    selected.setSize(5, 5);
    EXPECT_EQ(render(selected).getPixelAt(2, 2), juce::Colour(0xffffa500));
}

TEST(InstanceLabel, CarriesItsInstanceAndShownState)
{
    // A fresh label leaves its name and text empty and keeps the id and shown flag as passed.
    InstanceLabel label("0123abcd", false);
    EXPECT_EQ(label.instanceId, "0123abcd");
    EXPECT_FALSE(label.shown);
    EXPECT_TRUE(label.getName().isEmpty());
    EXPECT_TRUE(label.getText().isEmpty());
}
