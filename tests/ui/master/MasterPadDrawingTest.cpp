/*
 * Renders the master XY pad to images and checks chosen pixels for dot colours by selection and
 * audibility, glow rings, name boxes, handle arms, the lasso and the fading trail. The fixture
 * publishes instance statuses to the registry from RegistryFixture, and refresh() hands the
 * registry's snapshot to the pad. Each test therefore changes the registry, refreshes, then
 * renders. Mouse input goes through a MouseDriver bound to the pad. Pixel checks compare colour
 * channels within a tolerance and blend translucent colours over black, the pad's background.
 */
#include "ui/MasterTestSupport.h"
#include "ui/master/MasterXYPadComponent.h"

using namespace MasterTest;

namespace
{
const juce::Colour orange(0xffffa500);
const juce::Colour white(0xffffffff);
const juce::Colour violet = juce::Colour::fromFloatRGBA(0.9f, 0.4f, 1.0f, 1.0f);

// A colour with the given alpha as it shows over the pad's black background.
juce::Colour overBlack(juce::Colour c, float alpha)
{
    // Over opaque black each channel scales by alpha: orange at 0.35 comes out near (89, 58, 0).
    return juce::Colours::black.overlaidWith(c.withAlpha(alpha));
}

::testing::AssertionResult pixelIs(const juce::Image& image, int x, int y, juce::Colour expected,
                                   int tolerance = 3)
{
    const auto actual = image.getPixelAt(x, y);
    // Alpha is ignored; red, green and blue must each lie within the tolerance.
    const auto off = [](juce::uint8 a, juce::uint8 b) { return std::abs((int)a - (int)b); };
    if (off(actual.getRed(), expected.getRed()) <= tolerance &&
        off(actual.getGreen(), expected.getGreen()) <= tolerance &&
        off(actual.getBlue(), expected.getBlue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString(true) << ", expected "
           << expected.toDisplayString(true);
}

// Sum of the trail's alpha in a square around a point: the amount of ring drawn there.
double trailAlphaAround(const juce::Image& trail, juce::Point<float> centre, int halfSize = 12)
{
    // Sums raw alpha values (0 to 255) over a square 2 * halfSize + 1 pixels wide, 25 x 25 by
    // default. The tests compare ratios of these sums, so the scale drops out.
    double sum = 0.0;
    for (int y = (int)centre.y - halfSize; y <= (int)centre.y + halfSize; ++y)
        for (int x = (int)centre.x - halfSize; x <= (int)centre.x + halfSize; ++x)
            sum += trail.getPixelAt(x, y).getAlpha();
    return sum;
}

class MasterPadDrawing : public RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // At 500 x 400, pan -0.2 and depth 0.5 land at (208, 200), the positions the tests'
        // comments give.
        pad.setSize(500, 400);
    }

    void refresh() { pad.updateFromSnapshot(registry->getSnapshot()); }

    MasterXYPadComponent pad;
    // Declared after pad, so it is built from a pad that already exists.
    MouseDriver mouse{pad};
};
} // namespace

TEST_F(MasterPadDrawing, DotsShowSelectionAndAudibility)
{
    // Kept off the centre guide line, which would show through translucent dots.
    publish("a", "Selected", -0.2f, 0.5f); // (208, 200)
    publish("b", "Muted", 0.5f, 0.5f);     // (355, 200)
    publish("c", "Plain", -0.5f, 0.5f);    // (145, 200)
    publish("d", "Hidden", 0.2f, 0.25f);   // (292, 280)
    registry->toggleMute("b");
    refresh();
    // The click selects a, and the shift-clicks add b and d, so three dots are selected in the pad
    // itself.
    mouse.click({208.0f, 200.0f});
    mouse.click({355.0f, 200.0f}, MouseDriver::shift());
    mouse.click({292.0f, 280.0f}, MouseDriver::shift());
    // d stays selected but is hidden, so its pixel must show the background.
    registry->toggleShown("d");
    registry->clearSelection(); // the pad's own selection decides the colour
    refresh();

    auto image = render(pad);
    EXPECT_TRUE(pixelIs(image, 208, 200, orange));
    // Muted b keeps the selection colour at 35 % alpha. c, neither selected nor silent, stays
    // white.
    EXPECT_TRUE(pixelIs(image, 355, 200, overBlack(orange, 0.35f)));
    EXPECT_TRUE(pixelIs(image, 145, 200, white));
    EXPECT_TRUE(pixelIs(image, 292, 280, juce::Colours::black)); // hidden, although selected

    // Soloing "c" silences every other instance; names dim with their dots.
    registry->toggleSolo("c");
    refresh();
    image = render(pad);
    // a, still selected, is silent under the solo and dims the way muted b did.
    EXPECT_TRUE(pixelIs(image, 208, 200, overBlack(orange, 0.35f)));
    EXPECT_TRUE(pixelIs(image, 145, 200, white));

    auto brightestIn = [&image](juce::Rectangle<int> area)
    {
        float brightest = 0.0f;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                brightest = juce::jmax(brightest, image.getPixelAt(x, y).getBrightness());
        return brightest;
    };
    // These are the name boxes to the right of c's dot at x 145 and a's dot at x 208: c's name
    // stays bright and a's dims.
    EXPECT_GT(brightestIn({153, 190, 80, 15}), 0.9f);
    EXPECT_LT(brightestIn({216, 190, 80, 15}), 0.5f); // 0.35, or a little more over the guide line
}

TEST_F(MasterPadDrawing, GlowFollowsTheMidLevelOfAudibleInstancesOnly)
{
    auto loud = published("Loud", 0.0f, 0.5f);
    loud.midRms = 0.25f; // glow radius 35
    publish("a", loud);
    auto quiet = loud;
    quiet.pan = -0.5f;
    publish("b", quiet);
    registry->toggleMute("b");
    refresh();

    // The ring straddles pixel edges, so its pixels are half covered.
    const auto image = render(pad);
    // (250, 235) is the lowest point of the loud instance's ring, centre (250, 200), radius 35.
    EXPECT_GT(image.getPixelAt(250, 200 + 35).getBrightness(), 0.3f);
    // b is muted, so no ring appears below its dot at x 145.
    EXPECT_TRUE(pixelIs(image, 145, 200 + 35, juce::Colours::black));
}

TEST_F(MasterPadDrawing, LongNamesEndInAnEllipsisInsideTheirBox)
{
    // Thirty W characters are far wider than the 80-pixel name box.
    publish("a", juce::String::repeatedString("W", 30), -0.5f,
            0.5f); // dot (145, 200), name box (153, 190, 80, 15)
    refresh();
    const auto image = render(pad);

    // Bounding box of the bright pixels near the name. It starts inverted so that the first lit
    // pixel sets it.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 185; y < 210; ++y)
        for (int x = 152; x < 260; ++x)
            if (image.getPixelAt(x, y).getBrightness() > 0.3f)
                left = juce::jmin(left, x), right = juce::jmax(right, x), top = juce::jmin(top, y),
                bottom = juce::jmax(bottom, y);

    ASSERT_GT(right, left);
    // The rightmost ink must stay left of the box's right edge at 233.
    EXPECT_LT(right, 153 + 80);
    EXPECT_GT(bottom - top, 5); // the letters are tall...

    // ...but what ends the line sits on the baseline: dots, not a cut-off letter.
    for (int y = top; y < bottom - 2; ++y)
        for (int x = right - 5; x <= right; ++x)
            EXPECT_LT(image.getPixelAt(x, y).getBrightness(), 0.3f) << x << ", " << y;
}

TEST_F(MasterPadDrawing, HandleArmsShowTheAxisBeingDragged)
{
    // Three points on the handle at the top of the pad: above its centre on the vertical arm, left
    // of it on the horizontal arm, and the centre itself.
    const juce::Point<int> up{250, 13}, left{242, 21}, centre{250, 21};

    auto image = render(pad);
    EXPECT_TRUE(pixelIs(image, up.x, up.y, overBlack(violet, 0.65f)));
    EXPECT_TRUE(pixelIs(image, left.x, left.y, overBlack(orange, 0.65f)));
    EXPECT_TRUE(pixelIs(image, centre.x, centre.y, overBlack(white, 0.42f), 20));

    // Pressing the handle raises its centre from 0.42 to 0.7 alpha, while the vertical arm keeps
    // its resting 0.65.
    mouse.press({250.0f, 21.0f});
    image = render(pad); // pressed, axis not yet fixed
    EXPECT_TRUE(pixelIs(image, up.x, up.y, overBlack(violet, 0.65f)));
    EXPECT_TRUE(pixelIs(image, centre.x, centre.y, overBlack(white, 0.7f), 20));

    // A vertical drag fixes the vertical axis: its arm turns fully violet and the horizontal arm
    // disappears.
    mouse.drag({250.0f, 30.0f});
    image = render(pad);
    EXPECT_TRUE(pixelIs(image, up.x, up.y, violet));
    EXPECT_TRUE(pixelIs(image, left.x, left.y, juce::Colours::black));

    // With shift held, both arms show at full colour.
    mouse.drag({250.0f, 40.0f}, MouseDriver::shift());
    image = render(pad);
    EXPECT_TRUE(pixelIs(image, up.x, up.y, violet));
    EXPECT_TRUE(pixelIs(image, left.x, left.y, orange));
    savePng(image, "master-pad-group-drag.png");

    // After the release the arms go back to their resting 0.65 alpha.
    mouse.release({250.0f, 40.0f});
    image = render(pad);
    EXPECT_TRUE(pixelIs(image, left.x, left.y, overBlack(orange, 0.65f)));
}

TEST_F(MasterPadDrawing, LassoIsDrawnOnlyWhileDragging)
{
    refresh();
    mouse.press({100.0f, 100.0f});
    mouse.drag({200.0f, 200.0f});
    auto image = render(pad);
    // Inside the lasso from (100, 100) to (200, 200) the fill is white at 15 % alpha; outside it
    // the pad stays black.
    EXPECT_TRUE(pixelIs(image, 150, 150, overBlack(white, 0.15f)));
    EXPECT_TRUE(pixelIs(image, 50, 150, juce::Colours::black));

    mouse.release({200.0f, 200.0f});
    image = render(pad);
    EXPECT_TRUE(pixelIs(image, 150, 150, juce::Colours::black));
}

TEST_F(MasterPadDrawing, TrailFadesUnlessAudibilityChangesAndNewIdsClearIt)
{
    publish("a", "A", 0.0f, 0.5f);
    publish("b", "B", -0.5f, 0.5f);
    refresh();
    const juce::Point<float> first{250.0f, 200.0f}, moved{355.0f, 200.0f};
    // A reference to the pad's trail image, read again after each refresh.
    const auto& trail = pad.getTrailImage();
    const auto drawn = trailAlphaAround(trail, first);
    ASSERT_GT(drawn, 0.0);

    publish("a", "A", 0.5f, 0.5f); // a plain move fades the old ring
    refresh();
    // A refresh without an audibility change multiplies old rings' alpha by about 0.95, so after
    // the next refresh the ratio is about 0.9025.
    EXPECT_NEAR(trailAlphaAround(trail, first) / drawn, 0.95, 0.02);
    EXPECT_GT(trailAlphaAround(trail, moved), 0.0);

    registry->removeInstance("b"); // leaving does not count as a change
    refresh();
    EXPECT_NEAR(trailAlphaAround(trail, first) / drawn, 0.95 * 0.95, 0.02);

    publish("b", "B", -0.5f, 0.5f); // a new id clears everything
    refresh();
    EXPECT_EQ(trailAlphaAround(trail, first), 0.0);

    publish("a", "A", 0.0f, 0.5f);
    refresh();
    registry->toggleSolo("a"); // B goes silent: cleared, and B draws no ring
    refresh();
    EXPECT_EQ(trailAlphaAround(trail, moved), 0.0);
    EXPECT_EQ(trailAlphaAround(trail, {145.0f, 200.0f}), 0.0);
    EXPECT_GT(trailAlphaAround(trail, first), 0.0);
}

TEST_F(MasterPadDrawing, ResizeDropsTheTrail)
{
    publish("a", "A", 0.0f, 0.5f);
    refresh();
    ASSERT_GT(trailAlphaAround(pad.getTrailImage(), {250.0f, 200.0f}), 0.0);

    // The trail is rebuilt at the new width and starts empty.
    pad.setSize(600, 400);
    EXPECT_EQ(pad.getTrailImage().getWidth(), 600);
    EXPECT_EQ(trailAlphaAround(pad.getTrailImage(), {250.0f, 200.0f}), 0.0);

    pad.setSize(0, 0); // no area: no trail, and refreshing or painting is harmless
    refresh();
    EXPECT_FALSE(pad.getTrailImage().isValid());
}

TEST_F(MasterPadDrawing, RenderWithSeveralInstances)
{
    // A larger size for the saved images. Positions here come from padPosition on getPadArea(),
    // not from fixed numbers.
    pad.setSize(800, 560);
    struct Row
    {
        const char* id;
        const char* name;
        float pan, depth, mid, side, chaos;
    } rows[] = {{"a1", "Lead Vocal", -0.1f, 0.2f, 0.20f, 0.05f, 0.05f},
                {"b2", "Drum Overheads Left and Right", 0.55f, 0.7f, 0.35f, 0.10f, 0.20f},
                {"c3", "Bass", 0.0f, 0.05f, 0.45f, 0.01f, 0.0f},
                {"d4", "Muted Guitar", -0.6f, 0.55f, 0.3f, 0.1f, 0.1f},
                {"e5", "Strings", 0.8f, 0.35f, 0.1f, 0.2f, 0.4f},
                {"f6", "Hidden Pad", -0.8f, 0.9f, 0.2f, 0.1f, 0.1f}};
    for (const auto& r : rows)
    {
        auto status = published(r.name, r.pan, r.depth);
        status.midRms = r.mid;
        status.sideRms = r.side;
        status.chaos = r.chaos;
        publish(r.id, status);
    }
    registry->toggleMute("d4");
    registry->toggleShown("f6");
    refresh();
    render(pad);

    const auto area = pad.getPadArea();
    auto at = [&](float pan, float depth) { return MasterPadLogic::padPosition(area, pan, depth); };
    mouse.click(at(-0.1f, 0.2f));
    mouse.click(at(0.55f, 0.7f), MouseDriver::shift());

    // A few refreshes with moving meters leave a trail of rings.
    for (int i = 0; i < 12; ++i)
    {
        for (const auto& r : rows)
        {
            auto status = published(r.name, r.pan, r.depth);
            status.midRms = r.mid;
            // i % 4 and i % 3 change the side level and chaos from one refresh to the next, so the
            // meters move across the 12 refreshes.
            status.sideRms = r.side * (float)(i % 4);
            status.chaos = r.chaos * (float)(i % 3);
            publish(r.id, status);
        }
        refresh();
    }
    savePng(render(pad), "master-pad.png");

    registry->toggleSolo("c3");
    refresh();
    const auto soloed = render(pad);
    savePng(soloed, "master-pad-solo.png");
    // Under the solo the bass dot, the only audible instance, stays fully white.
    const auto bass = at(0.0f, 0.05f).roundToInt();
    EXPECT_TRUE(pixelIs(soloed, bass.x, bass.y, white));
}
