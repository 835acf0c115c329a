/*
 * Tests CentreFillSliderLookAndFeel on two levels: the BarGeometry functions that compute the
 * filled part of a pan bar (from the centre outward) and of a depth bar (from the bottom up), and
 * real renders of juce::Slider bars checked pixel by pixel along a middle row or column. BarSlider
 * wires a slider to the look-and-feel with no text box and a one-pixel border, so bar coordinate x
 * maps to image x + 1. Each render test also pastes one render per case into a sheet saved as a
 * PNG. The last test requires other slider styles to render exactly as with LookAndFeel_V4.
 */
#include "ui/widgets/CentreFillSliderLookAndFeel.h"
#include "ui/UiTestSupport.h"
#include "ui/widgets/BarGeometry.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour orange{0xffffa500};

bool isOrange(juce::Colour c)
{
    // Exact match including alpha, so the fill inside the bar must be drawn unblended.
    return c == orange;
}

bool isBlack(juce::Colour c)
{
    // Opaque black only; a transparent pixel would not count.
    return c.getRed() == 0 && c.getGreen() == 0 && c.getBlue() == 0 && c.getAlpha() == 255;
}

// Violet at alpha 0.5 over black.
bool isViolet(juce::Colour c)
{
    // The ±2 tolerance per channel absorbs rounding in the alpha blend.
    return std::abs(c.getRed() - 115) <= 2 && std::abs(c.getGreen() - 51) <= 2 &&
           std::abs(c.getBlue() - 128) <= 2;
}

// The slider draws its bar inside a one-pixel border: a slider of (w + 2) x (h + 2) draws the bar
// at (1, 1, w, h).
struct BarSlider
{
    // An interval of 0 keeps values from being snapped to steps, and the size adds 2 for the
    // border.
    BarSlider(juce::Slider::SliderStyle style, int width, int height, double minimum, double maximum)
    {
        slider.setSliderStyle(style);
        slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        slider.setLookAndFeel(&lookAndFeel);
        slider.setRange(minimum, maximum, 0.0);
        slider.setBounds(0, 0, width + 2, height + 2);
    }
    // Clears the slider's look-and-feel pointer before the members are destroyed.
    ~BarSlider() { slider.setLookAndFeel(nullptr); }

    juce::Image renderAt(double value)
    {
        // dontSendNotification changes the value without calling slider listeners before the
        // render.
        slider.setValue(value, juce::dontSendNotification);
        return UiTest::render(slider);
    }

    CentreFillSliderLookAndFeel lookAndFeel;
    juce::Slider slider;
};

// The bar spans x 70 to 430 with its centre at 250, and value v fills v times the half width of
// 180 away from the centre. For example, -0.5 gives x 160, width 90. Values beyond ±1, such as -3
// and 1.0001, clamp to the full half.
TEST(CentreFillBars, PanFillRectangles)
{
    const juce::Rectangle<float> bar{70, 450, 360, 30};
    struct Case
    {
        float value;
        juce::Rectangle<float> fill;
    };
    const Case cases[] = {
        {0.0f, {250, 450, 0, 30}},      {-1.0f, {70, 450, 180, 30}}, {1.0f, {250, 450, 180, 30}},
        {0.5f, {250, 450, 90, 30}},     {-0.5f, {160, 450, 90, 30}}, {-3.0f, {70, 450, 180, 30}},
        {1.0001f, {250, 450, 180, 30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarGeometry::panFill(bar, c.value), c.fill) << c.value;
}

// The fill rises from the bottom at y 430 by (value - minimum) / (maximum - minimum) of the
// 360-pixel height. For example, 0.25 gives height 90 at y 340, and 5 in 0 to 10 equals 0.5. A
// range with minimum equal to maximum gives no fill.
TEST(CentreFillBars, DepthFillRectangles)
{
    const juce::Rectangle<float> bar{20, 70, 30, 360};
    struct Case
    {
        float value;
        double minimum, maximum;
        juce::Rectangle<float> fill;
    };
    const Case cases[] = {
        {0.0f, 0.0, 1.0, {20, 430, 30, 0}},    {1.0f, 0.0, 1.0, {20, 70, 30, 360}},
        {0.5f, 0.0, 1.0, {20, 250, 30, 180}},  {0.25f, 0.0, 1.0, {20, 340, 30, 90}},
        {5.0f, 0.0, 10.0, {20, 250, 30, 180}}, {0.5f, 0.5, 0.5, {20, 430, 30, 0}}, // empty range: no fill
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarGeometry::depthFill(bar, c.value, c.minimum, c.maximum), c.fill) << c.value;
}

TEST(CentreFillBars, PanBarFillsFromTheCentreInOrange)
{
    // The slider's range is wider than -1..1 so that values outside it can be shown.
    BarSlider pan(juce::Slider::LinearBar, 200, 20, -2.0, 2.0);
    struct Case
    {
        double value;
        int orangeFrom, orangeTo; // bar columns [from, to) that are orange in the middle row
    };
    // The slider range is -2 to 2, yet -1 already fills the whole left half, and 1.7 and -2 fill
    // the same as ±1. The raw value is therefore applied on a -1 to 1 scale and clamped, not
    // normalised to the slider range.
    const Case cases[] = {
        {0.0, 100, 100}, {-1.0, 0, 100}, {0.5, 100, 150}, {1.0, 100, 200}, {1.7, 100, 200}, {-2.0, 0, 100},
    };

    // Renders are 22 pixels high and are placed 26 apart, leaving a gap between cases on the
    // sheet.
    juce::Image sheet(juce::Image::ARGB, 202, 26 * juce::numElementsInArray(cases), true);
    juce::Graphics sheetGraphics(sheet);
    int row = 0;
    for (const auto& c : cases)
    {
        const auto image = pan.renderAt(c.value);
        sheetGraphics.drawImageAt(image, 0, 26 * row++);
        // Image row 11 is bar row 10, the middle of the 20 rows. Bar columns 0 and 199 are not
        // checked.
        for (int x = 1; x < 199; ++x)
        {
            const auto pixel = image.getPixelAt(x + 1, 11);
            const bool expected = x >= c.orangeFrom && x < c.orangeTo;
            // The first wrong column ends the scan for that case, so a bad case is reported only
            // once.
            if (expected ? !isOrange(pixel) : !isBlack(pixel))
            {
                ADD_FAILURE() << "value " << c.value << ", x " << x << ": " << pixel.toDisplayString(true);
                break;
            }
        }
    }
    UiTest::savePng(sheet, "pan-bars.png"); // one bar per case, top to bottom
}

TEST(CentreFillBars, DepthBarFillsFromTheBottomInViolet)
{
    BarSlider depth(juce::Slider::LinearBarVertical, 20, 200, 0.0, 1.0);
    struct Case
    {
        double value;
        int violetFromRow; // bar rows [from, 200) are violet in the middle column
    };
    // At 0.25, a 200-row bar leaves the top 150 rows black.
    const Case cases[] = {{0.0, 200}, {0.5, 100}, {1.0, 0}, {0.25, 150}};

    juce::Image sheet(juce::Image::ARGB, 26 * juce::numElementsInArray(cases), 202, true);
    juce::Graphics sheetGraphics(sheet);
    int column = 0;
    for (const auto& c : cases)
    {
        const auto image = depth.renderAt(c.value);
        sheetGraphics.drawImageAt(image, 26 * column++, 0);
        for (int y = 1; y < 199; ++y)
        {
            const auto pixel = image.getPixelAt(11, y + 1);
            if (y >= c.violetFromRow ? !isViolet(pixel) : !isBlack(pixel))
            {
                ADD_FAILURE() << "value " << c.value << ", y " << y << ": " << pixel.toDisplayString(true);
                break;
            }
        }
    }
    UiTest::savePng(sheet, "depth-bars.png"); // one bar per case, left to right
}

// A fill drawn after the outline would leave pure fill colour on the edge rows.
TEST(CentreFillBars, OutlineIsDrawnOverTheFill)
{
    // At -1 the orange fill covers the whole left half, including its edges. The probes on the top
    // edge, bottom edge and left edge must show something other than the pure fill colour, with a
    // blue level of at least 61, which means the outline is drawn on top.
    BarSlider pan(juce::Slider::LinearBar, 200, 20, -1.0, 1.0);
    const auto panImage = pan.renderAt(-1.0);
    for (auto p : {juce::Point<int>{51, 1}, juce::Point<int>{51, 20}, juce::Point<int>{1, 11}})
    {
        const auto pixel = panImage.getPixelAt(p.x, p.y);
        EXPECT_FALSE(isOrange(pixel)) << p.toString();
        EXPECT_GT(pixel.getBlue(), 60) << p.toString() << " " << pixel.toDisplayString(true);
    }

    BarSlider depth(juce::Slider::LinearBarVertical, 20, 200, 0.0, 1.0);
    const auto depthImage = depth.renderAt(1.0);
    // At 1.0 the violet fill covers the whole bar. The bottom-edge probe and the left and right
    // probes at the mid-height must show the outline, with green of at least 91.
    for (auto p : {juce::Point<int>{11, 200}, juce::Point<int>{1, 101}, juce::Point<int>{20, 101}})
    {
        const auto pixel = depthImage.getPixelAt(p.x, p.y);
        EXPECT_FALSE(isViolet(pixel)) << p.toString();
        EXPECT_GT(pixel.getGreen(), 90) << p.toString() << " " << pixel.toDisplayString(true);
    }
    // Black bar, no fill: the outline still shows.
    const auto empty = pan.renderAt(0.0);
    // An empty pan bar still has a bright top border pixel, while its interior stays black.
    EXPECT_GT(empty.getPixelAt(101, 1).getBrightness(), 0.3f);
    EXPECT_TRUE(isBlack(empty.getPixelAt(101, 11)));
}

TEST(CentreFillBars, OtherStylesLookAsInV4)
{
    // For these three styles, which are not bars, rendering with this look-and-feel and with plain
    // LookAndFeel_V4 must give the same pixels.
    for (auto style : {juce::Slider::LinearHorizontal, juce::Slider::LinearVertical, juce::Slider::Rotary})
    {
        CentreFillSliderLookAndFeel centreFill;
        juce::LookAndFeel_V4 plain;
        juce::Image images[2];
        juce::LookAndFeel* lookAndFeels[] = {&centreFill, &plain};
        for (int i = 0; i < 2; ++i)
        {
            juce::Slider slider(style, juce::Slider::NoTextBox);
            slider.setLookAndFeel(lookAndFeels[i]);
            slider.setRange(0.0, 1.0);
            slider.setValue(0.3);
            slider.setBounds(0, 0, 120, 120);
            images[i] = UiTest::render(slider);
            slider.setLookAndFeel(nullptr);
        }

        int differing = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                differing += images[0].getPixelAt(x, y) != images[1].getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << style;
    }
}
} // namespace
