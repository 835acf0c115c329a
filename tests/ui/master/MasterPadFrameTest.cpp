// The master pad draws its dots, glows, names and trail into an image of its own pixels; these
// check that picture against what juce::Graphics draws, and at a display scale above 1.
#include "ui/MasterTestSupport.h"
#include "ui/master/MasterXYPadComponent.h"
#include "ui/single/PadGeometry.h"

using namespace MasterTest;

namespace
{
class MasterPadFrame : public RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        pad.setSize(500, 400);
    }

    void refresh() { pad.updateFromSnapshot(registry->getSnapshot()); }

    void publishLoud(const juce::String& id, float pan, float depth, int frame)
    {
        auto status = published("Loud", pan, depth);
        status.midRms = 0.25f;
        status.sideRms = 0.02f * (float)(frame % 5);
        status.chaos = 0.1f;
        publish(id, status);
    }

    MasterXYPadComponent pad;
};
} // namespace

// Rings left where an instance was, across both guide lines: black, the lines, then the trail at
// 70 %, as the framework draws them one over the other. The framework blends the first pixel of a
// run a level more strongly, and its runs start where the trail's live area does, so one level of
// difference is allowed there.
TEST_F(MasterPadFrame, TrailAndGuideLinesLookAsTheFrameworkDrawsThem)
{
    for (int frame = 0; frame < 8; ++frame)
    {
        publishLoud("a", 0.0f, 0.0f, frame); // on both guide lines
        refresh();
    }
    publishLoud("a", -0.8f, 0.9f, 0); // far away: what remains of the old place is trail alone
    refresh();
    const auto picture = render(pad);

    juce::Image expected(juce::Image::ARGB, 500, 400, true);
    {
        juce::Graphics g(expected);
        g.fillAll(juce::Colours::black);
        g.setColour(juce::Colours::white.withAlpha(0.7f));
        const auto area = pad.getPadArea();
        g.drawLine(area.getX(), area.getBottom(), area.getRight(), area.getBottom(), 0.5f);
        g.drawLine(area.getCentreX(), area.getBottom(), area.getCentreX(), area.getY(), 0.5f);
        g.drawImageAt(pad.getTrailImage(), 0, 0);
    }

    const auto centre = MasterPadLogic::padPosition(pad.getPadArea(), 0.0f, 0.0f).roundToInt();
    int worst = 0, lit = 0;
    for (int y = centre.y - 60; y < std::min(400, centre.y + 40); ++y)
        for (int x = centre.x - 60; x < centre.x + 60; ++x)
        {
            const auto p = picture.getPixelAt(x, y), q = expected.getPixelAt(x, y);
            worst = std::max({worst, std::abs(p.getRed() - q.getRed()), std::abs(p.getGreen() - q.getGreen()),
                              std::abs(p.getBlue() - q.getBlue())});
            lit += p.getBrightness() > 0.05f ? 1 : 0;
        }
    EXPECT_LE(worst, 1);
    EXPECT_GT(lit, 200); // rings and lines are there to compare
}

// On a display with two physical pixels per point the pad draws at that resolution: dots, glows
// and lines sit at twice their coordinates, and a glow is a thin ring, not a blurred one.
TEST_F(MasterPadFrame, DrawsAtTheDisplaysPixelScale)
{
    auto status = published("Loud", 0.0f, 0.5f);
    status.midRms = 0.25f; // glow radius 35
    publish("a", status);
    refresh();

    pad.setVisible(true);
    const auto twice = pad.createComponentSnapshot(pad.getLocalBounds(), true, 2.0f);
    ASSERT_EQ(twice.getWidth(), 1000);

    const auto dot = MasterPadLogic::padPosition(pad.getPadArea(), 0.0f, 0.5f) * 2.0f;
    const auto glow = 2.0f * PadGeometry::levelRadius(PadGeometry::masterViewScale, 0.25f);
    EXPECT_EQ(twice.getPixelAt((int)dot.x + 3, (int)dot.y + 3), juce::Colours::white);

    // Across the glow's ring below the dot: one bright pixel row, dark on both sides.
    const auto x = (int)dot.x + 1, ringY = (int)std::floor(dot.y + glow);
    EXPECT_GT(
        std::max(twice.getPixelAt(x, ringY).getBrightness(), twice.getPixelAt(x, ringY - 1).getBrightness()),
        0.45f);
    EXPECT_LT(twice.getPixelAt(x, ringY - 4).getBrightness(), 0.1f);
    EXPECT_LT(twice.getPixelAt(x, ringY + 4).getBrightness(), 0.1f);

    // The bottom guide line, twice as far down.
    const auto bottom = (int)(pad.getPadArea().getBottom() * 2.0f);
    EXPECT_GT(std::max(twice.getPixelAt(100, bottom).getBrightness(),
                       twice.getPixelAt(100, bottom - 1).getBrightness()),
              0.2f);
    EXPECT_LT(twice.getPixelAt(100, bottom - 6).getBrightness(), 0.05f);
}

// Names are drawn from pictures made once per name: in the pad they must land exactly where, and
// look as, drawText puts them, bright and dimmed.
TEST_F(MasterPadFrame, NamesLookAsDrawTextDrawsThemInTheirBoxes)
{
    publish("a", "Lead Vocal", -0.5f, 0.5f);
    publish("b", "Drum Overheads Left and Right", 0.4f, 0.7f);
    registry->toggleMute("b");
    refresh();
    const auto picture = render(pad);
    const auto snapshot = registry->getSnapshot();

    for (const auto& [id, alpha] : {std::pair<const char*, float>{"a", 1.0f}, {"b", 0.35f}})
    {
        const auto& status = snapshot.at(id);
        const auto box = MasterPadLogic::trackNameBounds(
            MasterPadLogic::padPosition(pad.getPadArea(), status.pan, status.depth));
        juce::Image expected(juce::Image::ARGB, 500, 400, true);
        {
            juce::Graphics g(expected);
            g.fillAll(juce::Colours::black);
            g.setColour(juce::Colours::white.withAlpha(alpha));
            g.setFont(12.0f);
            g.drawText(status.trackName, box, juce::Justification::left, true);
        }
        int worst = 0, inked = 0;
        for (int y = box.getY() - 4; y < box.getBottom() + 4; ++y)
            for (int x = box.getX(); x < box.getRight() + 4; ++x)
            {
                worst = std::max(worst, std::abs(picture.getPixelAt(x, y).getGreen() -
                                                 expected.getPixelAt(x, y).getGreen()));
                inked += expected.getPixelAt(x, y).getGreen() > 20 ? 1 : 0;
            }
        EXPECT_LE(worst, 2) << id;
        EXPECT_GT(inked, 30) << id;
    }
}

// At 125, 150 and 175 % the pad's origin in the master view, (194, 10), lies on a fraction of a
// display pixel. The pad's picture must still land on whole display pixels, not be resampled
// (which blurs a one-pixel ring into two half-bright ones): it matches the same scene drawn
// through juce::Graphics at that scale, within a level where the framework draws the trail and
// the lines for both, and near the dots and glows within what circles drawn either way differ by
// (up to 72 levels at full opacity).
TEST_F(MasterPadFrame, FractionalDisplayScalesLandOnWholeDisplayPixels)
{
    juce::Component window;
    window.setSize(720, 420);
    window.addAndMakeVisible(pad);
    pad.setTopLeftPosition(194, 10);

    for (const auto scale : {1.25f, 1.5f, 1.75f})
    {
        // The first paint at a scale starts the trail afresh in its pixels; rings follow.
        window.createComponentSnapshot(window.getLocalBounds(), true, scale);
        for (int frame = 0; frame < 6; ++frame)
        {
            auto near = published("", 0.3f, 0.4f), far = published("", -0.55f, 0.8f);
            near.midRms = far.midRms = 0.25f; // glows of radius 35
            near.sideRms = 0.01f * (float)frame;
            publish("a", near);
            publish("b", far);
            refresh();
        }
        const auto picture = window.createComponentSnapshot(window.getLocalBounds(), true, scale);

        juce::Image expected(juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
        {
            juce::Graphics g(expected);
            const auto toDisplay = juce::AffineTransform::translation(194.0f, 10.0f).scaled(scale);
            const auto area = pad.getPadArea();
            {
                const juce::Graphics::ScopedSaveState state(g);
                g.addTransform(toDisplay);
                g.fillAll(juce::Colours::black);
                g.setColour(juce::Colours::white.withAlpha(0.7f));
                g.drawLine(area.getX(), area.getBottom(), area.getRight(), area.getBottom(), 0.5f);
                g.drawLine(area.getCentreX(), area.getBottom(), area.getCentreX(), area.getY(), 0.5f);
            }
            // The trail is kept in display pixels, from the one the pad's origin lies in.
            ASSERT_EQ(pad.getTrailImage().getWidth(),
                      (int)std::ceil(194.0f * scale + 500.0f * scale) - (int)(194.0f * scale));
            g.setColour(juce::Colours::white.withAlpha(0.7f));
            g.drawImageAt(pad.getTrailImage(), (int)(194.0f * scale), (int)(10.0f * scale));

            // Its rings lie around the dots, one display pixel thick: the quiet one's, radius 5.
            const auto quiet = MasterPadLogic::padPosition(area, -0.55f, 0.8f) * scale +
                               juce::Point<float>(194.0f * scale, 10.0f * scale) -
                               juce::Point<float>((float)(int)(194.0f * scale), (float)(int)(10.0f * scale));
            const auto alphaAt = [&](float dx)
            { return pad.getTrailImage().getPixelAt((int)(quiet.x + dx), (int)quiet.y).getAlpha(); };
            EXPECT_GT(std::max(alphaAt(5.0f * scale), alphaAt(5.0f * scale - 1.0f)), 150) << "at " << scale;
            EXPECT_EQ(alphaAt(0.0f), 0) << "at " << scale;
            EXPECT_EQ(alphaAt(5.0f * scale + 2.0f), 0) << "at " << scale;
            g.addTransform(toDisplay);
            g.setColour(juce::Colours::white);
            for (const auto& [pan, depth] : {std::pair{0.3f, 0.4f}, {-0.55f, 0.8f}})
            {
                const auto dot = MasterPadLogic::padPosition(area, pan, depth);
                g.fillEllipse(dot.x - 5.0f, dot.y - 5.0f, 10.0f, 10.0f);
                g.drawEllipse(dot.x - 35.0f, dot.y - 35.0f, 70.0f, 70.0f, 1.0f);
            }
        }

        const auto nearACircle = [&](int x, int y)
        {
            const auto at =
                juce::Point<float>(((float)x + 0.5f) / scale - 194.0f, ((float)y + 0.5f) / scale - 10.0f);
            for (const auto& [pan, depth] : {std::pair{0.3f, 0.4f}, {-0.55f, 0.8f}})
            {
                const auto d = at.getDistanceFrom(MasterPadLogic::padPosition(pad.getPadArea(), pan, depth));
                if (d < 5.0f || std::abs(d - 5.0f) * scale < 2.0f || std::abs(d - 35.0f) * scale < 2.0f)
                    return true;
            }
            return false;
        };

        // The pad below its handle, a pixel in from its edges.
        int worstNear = 0, worstElsewhere = 0, lit = 0;
        for (auto y = (int)std::ceil(51.0f * scale); y < (int)(409.0f * scale); ++y)
            for (auto x = (int)std::ceil(195.0f * scale); x < (int)(693.0f * scale); ++x)
            {
                const auto p = picture.getPixelAt(x, y), q = expected.getPixelAt(x, y);
                const auto off =
                    std::max({std::abs(p.getRed() - q.getRed()), std::abs(p.getGreen() - q.getGreen()),
                              std::abs(p.getBlue() - q.getBlue())});
                (nearACircle(x, y) ? worstNear : worstElsewhere) =
                    std::max(nearACircle(x, y) ? worstNear : worstElsewhere, off);
                lit += p.getBrightness() > 0.05f ? 1 : 0;
            }
        EXPECT_LE(worstNear, 72) << "at " << scale;
        EXPECT_LE(worstElsewhere, 1) << "at " << scale;
        EXPECT_GT(lit, 1000) << "at " << scale;
    }
    window.removeChildComponent(&pad);
}
