/*
 * Tests the single view's XY pad: the PadGeometry mapping between the field and pan and depth, the
 * mouse drag that writes both parameters, and what the pad paints from the processor's meter
 * values. SingleView builds the pad with its two bar sliders attached to the processor's
 * parameters, so setting a parameter moves its slider, whose change handler calls
 * updateFromSliders to move the dot. ParameterLog listens to both parameters to record exactly
 * what a drag sends. The drawing tests render the pad repeatedly, since a paint stamps rings into
 * a fading trail that later paints show.
 */
#include "ui/single/XYPadComponent.h"
#include "engine/ParameterIds.h"
#include "engine/QuillmarAudioProcessor.h"
#include "ui/UiTestSupport.h"
#include "ui/single/PadGeometry.h"
#include "ui/widgets/CentreFillSliderLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;

// Every value a parameter sends to its listeners (the host's view), in order.
struct ParameterLog : juce::AudioProcessorParameter::Listener
{
    // One listener call: which parameter it came from and the normalised value it carried.
    struct Entry
    {
        juce::String id;
        float normalised;
    };

    // Registers on pan and depth only; the destructor removes the same two, so a log must be
    // destroyed before the processor it refers to.
    explicit ParameterLog(QuillmarAudioProcessor& p) : processor(p)
    {
        for (auto* id : {ParameterIds::pan, ParameterIds::depth})
            processor.apvts.getParameter(id)->addListener(this);
    }
    ~ParameterLog() override
    {
        for (auto* id : {ParameterIds::pan, ParameterIds::depth})
            processor.apvts.getParameter(id)->removeListener(this);
    }

    void parameterValueChanged(int index, float value) override
    {
        // The listener gets only an index, so it is compared with pan's index; any other index is
        // logged as depth, which holds because only these two parameters are listened to.
        entries.push_back({index == processor.apvts.getParameter(ParameterIds::pan)->getParameterIndex()
                               ? ParameterIds::pan
                               : ParameterIds::depth,
                           value});
    }
    // Counts both the start and the end of a gesture.
    void parameterGestureChanged(int, bool) override { ++gestures; }

    QuillmarAudioProcessor& processor;
    std::vector<Entry> entries;
    int gestures = 0;
};

// The single view's pad with its two bars, laid out as the editor lays them out at 500 x 590.
struct SingleView : juce::Component
{
    SingleView()
    {
        panSlider.setSliderStyle(juce::Slider::LinearBar);
        depthSlider.setSliderStyle(juce::Slider::LinearBarVertical);
        for (auto* slider : {&panSlider, &depthSlider})
        {
            slider->setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
            slider->setLookAndFeel(&lookAndFeel);
            // Each slider change refreshes the pad, which is how a parameter set through an
            // attachment reaches the dot.
            slider->onValueChange = [this] { pad.updateFromSliders(); };
        }
        addAndMakeVisible(pad);
        addAndMakeVisible(panSlider);
        addAndMakeVisible(depthSlider);
        // The pan bar spans x 70..430 and the depth bar y 70..430; PadGeometry::fieldFromBars
        // turns these into the 360 x 360 field at (70, 70).
        panSlider.setBounds(70, 450, 360, 30);
        depthSlider.setBounds(20, 70, 30, 360);
        pad.setBounds(0, 0, 500, 500);
        setSize(500, 590);
        // The attachments tie each slider to its parameter both ways, so from here on the sliders
        // follow the parameter values.
        panAttachment = std::make_unique<Attachment>(processor.apvts, ParameterIds::pan, panSlider);
        depthAttachment = std::make_unique<Attachment>(processor.apvts, ParameterIds::depth, depthSlider);
    }
    ~SingleView() override
    {
        panSlider.setLookAndFeel(nullptr);
        depthSlider.setLookAndFeel(nullptr);
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }

    void setPosition(float pan, float depth)
    {
        // Values are given in each parameter's own range (pan −1..1, depth 0..1 in these tests),
        // converted to 0..1 and sent as the host would, which fires the listeners and the
        // attachments.
        for (auto [id, value] : {std::pair{ParameterIds::pan, pan}, std::pair{ParameterIds::depth, depth}})
        {
            auto* parameter = processor.apvts.getParameter(id);
            parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
        }
    }

    // The raw value in the parameter's own range, not normalised, so pan reads −1..1.
    float value(const char* id) const { return processor.apvts.getRawParameterValue(id)->load(); }

    // The pad is constructed from the processor and both sliders, so these are declared above it;
    // the attachments come last.
    QuillmarAudioProcessor processor;
    CentreFillSliderLookAndFeel lookAndFeel;
    juce::Slider panSlider, depthSlider;
    XYPadComponent pad{processor, panSlider, depthSlider};
    std::unique_ptr<Attachment> panAttachment, depthAttachment;
};

const juce::Rectangle<float> singleViewField{70, 70, 360, 360};

TEST(PadGeometry, FieldAndMappingInTheSingleView)
{
    // Worked example: the pan bar spans x 70..430 and the depth bar y 70..430, giving the field
    // {70, 70, 360, 360}.
    const auto field = PadGeometry::fieldFromBars({70, 450, 360, 30}, {20, 70, 30, 360});
    EXPECT_EQ(field, singleViewField);

    struct Case
    {
        float x, pan;
    };
    // Pan runs from −1 at the field's left edge to 1 at its right: x 160 is 90 of 360 pixels in, a
    // quarter of the width, so pan is −1 + 2 × 0.25 = −0.5.
    for (auto c : {Case{70, -1}, Case{250, 0}, Case{430, 1}, Case{160, -0.5f}, Case{385, 0.75f}})
    {
        EXPECT_FLOAT_EQ(PadGeometry::panAt(field, c.x), c.pan) << c.x;
        EXPECT_FLOAT_EQ(PadGeometry::pointFor(field, c.pan, 0.5).x, c.x) << c.pan;
    }
    struct DepthCase
    {
        float y, depth;
    };
    // Depth runs from 1 at the top to 0 at the bottom: y 160 is 90 of 360 pixels down, so depth is
    // 1 − 0.25 = 0.75.
    for (auto c : {DepthCase{70, 1}, DepthCase{430, 0}, DepthCase{250, 0.5f}, DepthCase{160, 0.75f}})
    {
        EXPECT_FLOAT_EQ(PadGeometry::depthAt(field, c.y), c.depth) << c.y;
        EXPECT_FLOAT_EQ(PadGeometry::pointFor(field, 0.0, c.depth).y, c.y) << c.depth;
    }
}

TEST(PadGeometry, PressEdgesAndDragClamping)
{
    struct Case
    {
        juce::Point<float> at;
        bool starts;
    };
    // Presses start a drag only inside the field, with the left and top edges included and the
    // right and bottom edges (x or y 430) excluded; (250, 460) lies on the pan bar.
    const Case presses[] = {
        {{70, 70}, true},    {{70, 200}, true},   {{200, 70}, true},     {{429.9f, 429.9f}, true},
        {{430, 200}, false}, {{200, 430}, false}, {{69.9f, 200}, false}, {{200, 69.9f}, false},
        {{250, 460}, false}, {{10, 10}, false},
    };
    for (const auto& c : presses)
        EXPECT_EQ(PadGeometry::pressStartsDrag(singleViewField, c.at), c.starts) << c.at.toString();

    // The press is 10 px right of the dot, so the target is the dot moved by the mouse's movement:
    // (300, 200) moves by (40, −50) to (290, 200). Targets are then clamped to the field, so (−50,
    // 900) gives (70, 430).
    const juce::Point<float> press{260, 250}, dot{250, 250};
    struct DragCase
    {
        juce::Point<float> mouse, target;
    };
    const DragCase drags[] = {
        {{300, 200}, {290, 200}}, {{260, 250}, {250, 250}}, {{1000, 250}, {430, 250}},
        {{-50, 900}, {70, 430}},  {{440, 60}, {430, 70}},   {{80, 80}, {70, 80}},
    };
    for (const auto& c : drags)
        EXPECT_EQ(PadGeometry::dragTarget(singleViewField, press, dot, c.mouse), c.target)
            << c.mouse.toString();
}

// Both views draw with the same formulas, the master view at half the single view's scale.
TEST(PadGeometry, CircleAndRingRadiiInBothViews)
{
    using PadGeometry::masterViewScale;
    using PadGeometry::singleViewScale;
    const auto nan = std::nanf("");
    const auto inf = std::numeric_limits<float>::infinity();

    // The master view gives half the single view's radius; NaN and negative meters give the silent
    // radius, 10 or 5.
    const struct
    {
        float scale, mid, expected;
    } levels[] = {{singleViewScale, 0.0f, 10.0f},
                  {singleViewScale, 1.0f, 130.0f},
                  {singleViewScale, 0.25f, 70.0f},
                  {masterViewScale, 0.0f, 5.0f},
                  {masterViewScale, 0.25f, 35.0f},
                  // broken or impossible meters count as silence
                  {singleViewScale, nan, 10.0f},
                  {singleViewScale, -1.0f, 10.0f},
                  {masterViewScale, nan, 5.0f},
                  {masterViewScale, -inf, 5.0f}};
    for (const auto& c : levels)
        EXPECT_FLOAT_EQ(PadGeometry::levelRadius(c.scale, c.mid), c.expected) << c.scale << " " << c.mid;

    // Chaos 0.1 with side 0.04 gives the radius of 72 that the drawing test looks for. Non-finite
    // meters give the silent size, and a negative chaos never brings the ring below it: −1 in the
    // single view gives 10, and −0.2 with side 0.25 in the master view gives 22.5.
    const struct
    {
        float scale, chaos, side, expected;
    } rings[] = {{singleViewScale, 0.0f, 0.0f, 10.0f},
                 {singleViewScale, 0.1f, 0.04f, 72.0f},
                 {singleViewScale, 0.5f, 0.0f, 110.0f},
                 {masterViewScale, 0.0f, 0.0f, 5.0f},
                 {masterViewScale, 0.5f, 0.25f, 11.0f * 5.0f * 4.5f},
                 {singleViewScale, inf, nan, 10.0f},
                 {masterViewScale, nan, inf, 5.0f},
                 // a negative chaos would shrink the ring below its silent size, through zero
                 {singleViewScale, -1.0f, 0.0f, 10.0f},
                 {masterViewScale, -0.2f, 0.25f, 5.0f * 4.5f}};
    for (const auto& c : rings)
        EXPECT_FLOAT_EQ(PadGeometry::ringRadius(c.scale, c.chaos, c.side), c.expected)
            << c.scale << " " << c.chaos << " " << c.side;
}

struct XYPadTest : ::testing::Test
{
    XYPadTest()
    {
        // Each test starts with the dot at the centre (pan 0, depth 0.5) and an empty log, so only
        // its own changes are recorded.
        view.setPosition(0.0f, 0.5f);
        log.entries.clear();
    }

    // The log registers on view.processor and the gesture acts on view.pad, so both are declared
    // after the view and destroyed before it.
    SingleView view;
    ParameterLog log{view.processor};
    UiTest::MouseGesture mouse{view.pad};
};

TEST_F(XYPadTest, DotFollowsTheSlidersWithinTheField)
{
    // Pan 0 and depth 0.5 put the dot at the field's centre, (250, 250).
    EXPECT_EQ(view.pad.getDotPosition(), (juce::Point<float>{250, 250}));
    view.setPosition(-1.0f, 1.0f);
    EXPECT_EQ(view.pad.getDotPosition(), (juce::Point<float>{70, 70}));
    view.setPosition(1.0f, 0.0f);
    EXPECT_EQ(view.pad.getDotPosition(), (juce::Point<float>{430, 430}));
}

TEST_F(XYPadTest, DragSetsPanAndDepthAtTheFieldEdges)
{
    struct Case
    {
        juce::Point<float> mouse;
        float pan, depth;
    };
    // The press is on the dot, so the dot ends exactly under the mouse; each case first puts the
    // dot back at the centre.
    const Case cases[] = {
        {{70, 250}, -1, 0.5f}, {{250, 250}, 0, 0.5f}, {{430, 250}, 1, 0.5f},
        {{250, 70}, 0, 1},     {{250, 430}, 0, 0},    {{70, 430}, -1, 0},
    };
    for (const auto& c : cases)
    {
        view.setPosition(0.0f, 0.5f);
        mouse.press({250, 250});
        mouse.drag(c.mouse);
        mouse.release(c.mouse);
        EXPECT_FLOAT_EQ(view.value(ParameterIds::pan), c.pan) << c.mouse.toString();
        EXPECT_FLOAT_EQ(view.value(ParameterIds::depth), c.depth) << c.mouse.toString();
        EXPECT_EQ(view.pad.getDotPosition(), c.mouse);
    }
}

TEST_F(XYPadTest, DragMovesByTheMouseMovementNotToTheMouse)
{
    // Worked example: the press is 10 px right of the dot, so the target is (290, 214); pan is
    // (290 − 70) / 360 × 2 − 1 ≈ 0.2222, snapped to 0.222, and depth is 1 − (214 − 70) / 360 =
    // 0.6.
    mouse.press({260, 250});
    mouse.drag({300, 214});
    EXPECT_NEAR(view.value(ParameterIds::pan), 0.222f, 1e-6f);
    EXPECT_NEAR(view.value(ParameterIds::depth), 0.6f, 1e-6f);
    // The snapped values bring the point back to within a fraction of a pixel.
    EXPECT_NEAR(view.pad.getDotPosition().x, 290.0f, 0.2f);
    EXPECT_NEAR(view.pad.getDotPosition().y, 214.0f, 0.2f);

    // Past the right edge the point stays on it; back inside it is 10 px left of the pointer again.
    mouse.drag({500, 214});
    EXPECT_FLOAT_EQ(view.value(ParameterIds::pan), 1.0f);
    // Clamping at the edge does not lose the press offset: back inside, the dot is again 10 px
    // left of the pointer.
    mouse.drag({400, 214});
    EXPECT_NEAR(view.pad.getDotPosition().x, 390.0f, 0.2f);
    mouse.release({400, 214});
}

TEST_F(XYPadTest, EveryDragEventSetsBothParametersSnappedPanFirst)
{
    mouse.press({250, 250});
    // The log is cleared after the press so only the drag events' entries count.
    log.entries.clear();

    // Only x moves, by fractions of a pixel that are no legal parameter values.
    mouse.drag({250.7f, 250});
    mouse.drag({251.3f, 250});
    mouse.drag({2000, -900}); // clamped: far right, far
    mouse.drag({2100, -1000});

    // Worked example: x 250.7 gives pan (180.7 / 360) × 2 − 1 ≈ 0.0039, snapped to 0.004,
    // normalised (0.004 + 1) / 2 = 0.502; x 251.3 gives 0.007 and 0.5035.
    const float expectedPan[] = {0.502f, 0.5035f, 1.0f, 1.0f}; // normalised 0.004, 0.007, 1, 1
    const float expectedDepth[] = {0.5f, 0.5f, 1.0f, 1.0f};
    // Four drag events times two entries: every event sends both values, pan first, even the last
    // one, which repeats the clamped maximum.
    ASSERT_EQ(log.entries.size(), 8u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(log.entries[2 * i].id, ParameterIds::pan) << i;
        EXPECT_EQ(log.entries[2 * i + 1].id, ParameterIds::depth) << i;
        EXPECT_FLOAT_EQ(log.entries[2 * i].normalised, expectedPan[i]) << i;
        EXPECT_FLOAT_EQ(log.entries[2 * i + 1].normalised, expectedDepth[i]) << i;
    }
    EXPECT_FLOAT_EQ(view.value(ParameterIds::pan), 1.0f);
    EXPECT_FLOAT_EQ(view.value(ParameterIds::depth), 1.0f);
    EXPECT_EQ(log.gestures, 0) << "the pad begins and ends no host gesture";
}

TEST_F(XYPadTest, PressesOutsideTheFieldOrWithoutDragChangeNothing)
{
    // Presses on the field's right and bottom edges, left of it, on the pan bar and in a corner:
    // none of them starts a drag.
    const juce::Point<float> outside[] = {{430, 250}, {250, 430}, {60, 250}, {250, 465}, {480, 20}};
    for (auto at : outside)
    {
        mouse.press(at);
        mouse.drag({200, 200});
        mouse.release({200, 200});
    }
    // A click at the dot without movement changes nothing either.
    mouse.click({250, 250});
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(view.pad.getDotPosition(), (juce::Point<float>{250, 250}));

    // After a release, further drag events are ignored.
    mouse.press({70, 70});
    mouse.release({70, 70});
    mouse.drag({100, 100});
    EXPECT_TRUE(log.entries.empty());
}

// --- drawing ---

// Brightest pixel of a 3x3 patch, so that antialiased one-pixel lines are found reliably.
juce::Colour brightestNear(const juce::Image& image, juce::Point<float> p)
{
    // Starts from opaque black, so an empty patch reads as black.
    juce::Colour best{0xff000000};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const auto c = image.getPixelAt(juce::roundToInt(p.x) + dx, juce::roundToInt(p.y) + dy);
            if (c.getBrightness() > best.getBrightness())
                best = c;
        }
    return best;
}

bool isVioletish(juce::Colour c)
{
    // Violet here means clear blue, red well above green and blue well above green; white and grey
    // fail the green tests.
    return c.getBlue() > 40 && c.getRed() > c.getGreen() * 3 / 2 && c.getBlue() > c.getGreen() * 2;
}

TEST_F(XYPadTest, DrawsCrosshairLevelCircleAndFadingRings)
{
    const juce::Point<float> dot{250, 250};
    auto& processor = view.processor;

    // Points off the crosshair at a given distance from the dot.
    const auto diagonal = [&](float radius) {
        // At 45° from the dot, so the sampled points stay clear of the crosshair lines through it.
        return dot + juce::Point<float>{radius, radius} * 0.70710678f;
    };

    // Silence: circle of radius 10, no ring yet, dashed crosshair across the field only.
    auto image = UiTest::render(view.pad);
    // The pad's corner, a point right of the field and one above it are all pure black.
    EXPECT_EQ(image.getPixelAt(5, 5), juce::Colour(0xff000000));
    EXPECT_EQ(image.getPixelAt(480, 250), juce::Colour(0xff000000)) << "the crosshair ends at the field";
    EXPECT_EQ(image.getPixelAt(250, 40), juce::Colour(0xff000000)) << "the crosshair ends at the field";
    // The silent level circle of radius 10 shows; at radius 20 there is nothing, since no ring has
    // been stamped.
    EXPECT_GT(brightestNear(image, diagonal(10)).getBrightness(), 0.4f);
    EXPECT_LT(brightestNear(image, diagonal(20)).getBrightness(), 0.02f);
    // Dashes of 4 from the field's left edge (x 70..74 drawn, 74..78 skipped, ...).
    const auto dash = brightestNear(image, {104, 250});
    EXPECT_GT(dash.getBrightness(), 0.05f);
    EXPECT_LT(dash.getBrightness(), 0.25f) << "the crosshair is white at alpha 0.2";
    EXPECT_LT(brightestNear(image, {108, 250}).getBrightness(), 0.02f) << "gap between dashes";
    EXPECT_GT(brightestNear(image, {250, 104}).getBrightness(), 0.05f);

    // A chaos ring of radius 72 is stamped by one paint and shows with the next.
    processor.chaos = 0.1f;
    processor.sideRms = 0.04f;
    processor.midRms = 0.25f;
    // With these meters the ring radius is 72 and the level circle's 70 (see the radius test); the
    // ring stamped by this paint does not show yet.
    image = UiTest::render(view.pad);
    EXPECT_FALSE(isVioletish(brightestNear(image, diagonal(72))));
    EXPECT_GT(brightestNear(image, diagonal(70)).getBrightness(), 0.4f) << "level circle of radius 70";

    // With the meters back at zero, the violet at radius 72 in the next paint is the ring stamped
    // by the previous one.
    processor.chaos = 0.0f;
    processor.sideRms = 0.0f;
    processor.midRms = 0.0f;
    image = UiTest::render(view.pad);
    const auto ring = brightestNear(image, diagonal(72));
    EXPECT_TRUE(isVioletish(ring)) << ring.toDisplayString(true);

    // Each paint fades the trail by 0.95: 36 % left after 20 more paints, 5 % after 60.
    for (int i = 0; i < 20; ++i)
        image = UiTest::render(view.pad);
    // 0.95 to the 20th power is about 0.358, with a wide tolerance for antialiasing and rounding.
    const auto after20 = brightestNear(image, diagonal(72));
    EXPECT_NEAR(after20.getBlue() / (float)ring.getBlue(), 0.358f, 0.08f) << after20.toDisplayString(true);
    for (int i = 0; i < 40; ++i)
        image = UiTest::render(view.pad);
    const auto after60 = brightestNear(image, diagonal(72));
    // 0.95 to the 60th power is about 0.046, below one eighth.
    EXPECT_LT(after60.getBlue(), ring.getBlue() / 8) << after60.toDisplayString(true);

    // A resize throws the trail away.
    processor.chaos = 0.1f;
    processor.sideRms = 0.04f;
    UiTest::render(view.pad);
    // Resizing away and back gives the pad a real resize, which discards the ring just stamped.
    view.pad.setSize(499, 500);
    view.pad.setSize(500, 500);
    image = UiTest::render(view.pad);
    EXPECT_FALSE(isVioletish(brightestNear(image, diagonal(72))));
}

// Share of 24 points around a circle at which the trail shows violet.
float violetShare(const juce::Image& image, juce::Point<float> centre, float radius)
{
    // 24 points, 15° apart, each read through brightestNear.
    constexpr int points = 24;
    int violet = 0;
    for (int i = 0; i < points; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * static_cast<float>(i) / points;
        if (isVioletish(
                brightestNear(image, centre + juce::Point<float>{std::cos(angle), std::sin(angle)} * radius)))
            ++violet;
    }
    return static_cast<float>(violet) / points;
}

TEST_F(XYPadTest, RingsOfAMovingSourceStayWhereItsMetersPutThem)
{
    struct Frame
    {
        float pan, depth, mid, side, chaos;
    };
    // The source moves from left to right and deeper while its meters rise and fall, so each
    // frame's ring has its own centre and radius.
    const Frame frames[] = {
        {-0.6f, 0.2f, 0.05f, 0.01f, 0.02f},  {-0.45f, 0.3f, 0.08f, 0.02f, 0.05f},
        {-0.3f, 0.4f, 0.1f, 0.03f, 0.08f},   {-0.15f, 0.5f, 0.12f, 0.04f, 0.1f},
        {0.0f, 0.55f, 0.1f, 0.05f, 0.12f},   {0.2f, 0.6f, 0.09f, 0.04f, 0.1f},
        {0.35f, 0.62f, 0.07f, 0.02f, 0.06f},
    };
    for (const auto& f : frames)
    {
        view.setPosition(f.pan, f.depth);
        view.processor.midRms = f.mid;
        view.processor.sideRms = f.side;
        view.processor.chaos = f.chaos;
        // Four paints per frame: each frame's ring is stamped, then keeps fading under the later
        // frames.
        for (int i = 0; i < 4; ++i)
            UiTest::render(view.pad);
    }
    const auto image = UiTest::render(view);
    UiTest::savePng(image, "single-view-pad.png");

    for (const auto& f : frames)
    {
        // The expected centre and radius come from PadGeometry with each frame's own position and
        // meters, so each ring must still sit where its frame put it.
        const auto centre = PadGeometry::pointFor(singleViewField, f.pan, f.depth);
        const auto radius = PadGeometry::ringRadius(PadGeometry::singleViewScale, f.chaos, f.side);
        EXPECT_GE(violetShare(image, centre, radius), 0.75f) << f.pan << " at radius " << radius;
        // The rings cross one another, but no circle a few pixels off runs along one.
        EXPECT_LT(violetShare(image, centre, radius + 6.0f), 0.5f) << f.pan;
        // A circle 6 px larger or 8 px to the side must fall mostly off the ring, so a ring merely
        // nearby cannot pass.
        EXPECT_LT(violetShare(image, centre + juce::Point<float>{8.0f, 0.0f}, radius), 0.5f) << f.pan;
    }

    view.processor.midRms = 0.0f;
    view.processor.sideRms = 0.0f;
    view.processor.chaos = 0.0f;
    view.setPosition(0.0f, 0.0f);
    // A resize away and back, as in the drawing test, discards the trail.
    view.pad.setSize(499, 500);
    view.pad.setSize(500, 500);
    const auto silence = UiTest::render(view);
    UiTest::savePng(silence, "single-view-pad-silence.png");
    const auto centre = PadGeometry::pointFor(singleViewField, 0.0f, 0.0f);
    // No violet at radius 10 around the new centre: no ring survives the resize.
    EXPECT_EQ(violetShare(silence, centre, 10.0f), 0.0f) << "a resize clears the trail";
}
} // namespace
