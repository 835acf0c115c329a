/*
 * Tests the pad's own rasteriser, which writes straight into BitmapData: the per-pixel coverage
 * ramps, circles measured against exact areas and against juce::Graphics, the four-pixel and
 * one-pixel paths, rejection of non-finite or off-image circles, and compositing of a trail image.
 * Destinations are FramePixelData frames or plain software images of the same size filled with
 * identical seeded noise, so each routine is checked on both kinds. Comparisons use red, green and
 * blue through sameRgb, or alpha when a circle is drawn onto transparency.
 */
#include "ui/paint/PadRaster.h"
#include "ui/paint/FramePixelData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Mode = juce::Image::BitmapData::ReadWriteMode;

// Random opaque colours, so that blends show any difference in every byte.
juce::Image noise(juce::Image image, int seed)
{
    // Seeded, so two calls with the same seed give identical images; several tests rely on this to
    // start two destinations equal.
    juce::Random random(seed);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt(x, y, juce::Colour((juce::uint32)random.nextInt()).withAlpha((juce::uint8)255));
    return image;
}

juce::Image softwareImage(juce::Image::PixelFormat format, int width, int height)
{
    // Zero-filled and of the software type, so its pixels are held in memory that BitmapData reads
    // and writes directly.
    return juce::Image(format, width, height, true, juce::SoftwareImageType());
}

// A trail: violet rings of every opacity, faded, over transparency.
juce::Image trail(int width, int height)
{
    auto image = softwareImage(juce::Image::ARGB, width, height);
    juce::Graphics g(image);
    // A fixed seed, so each call of the same size draws the same 40 rings, with radii from 3 to 33
    // pixels and centres anywhere in the image, so some run off the edges.
    juce::Random random(3);
    for (int i = 0; i < 40; ++i)
    {
        g.setColour(juce::Colour::fromFloatRGBA(0.9f, 0.4f, 1.0f, random.nextFloat()));
        const auto r = 3.0f + 30.0f * random.nextFloat();
        g.drawEllipse(random.nextFloat() * (float)width - r, random.nextFloat() * (float)height - r, 2.0f * r,
                      2.0f * r, 1.0f);
    }
    // Every alpha is scaled once more after drawing, so the source holds reduced alpha values
    // throughout, not only those the rings were drawn with.
    image.multiplyAllAlphas(0.95f);
    return image;
}

::testing::AssertionResult sameRgb(const juce::Image& a, const juce::Image& b, int tolerance = 0)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            // Alpha is not compared, since RGB frames carry none; the first pixel that differs by
            // more than the tolerance is reported with both colours.
            if (std::abs(p.getRed() - q.getRed()) > tolerance ||
                std::abs(p.getGreen() - q.getGreen()) > tolerance ||
                std::abs(p.getBlue() - q.getBlue()) > tolerance)
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << "): " << p.toDisplayString(true) << " vs "
                       << q.toDisplayString(true);
        }
    return ::testing::AssertionSuccess();
}

double sumOfAlpha(const juce::Image& image)
{
    // The summed alpha measures the amount of ink, wherever along an edge it lands.
    double sum = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            sum += image.getPixelAt(x, y).getAlpha();
    return sum;
}
} // namespace

TEST(PadRaster, CoverageRampsOnePixelWideAtEachEdge)
{
    // Expected values: a ring of thickness t fully covers distances within t/2 of its radius, with
    // a one-pixel linear ramp centred on each edge; a disc is full up to radius − 0.5 and empty
    // from radius + 0.5. For radius 5 and thickness 1, distance 5.25 lies a quarter into the outer
    // ramp 5..6, giving ring 0.75 and disc 0.25.
    struct Case
    {
        float distance, radius, thickness, ring, disc;
    } cases[] = {
        {0.0f, 5.0f, 1.0f, 0.0f, 1.0f},    {4.0f, 5.0f, 1.0f, 0.0f, 1.0f},   {4.5f, 5.0f, 1.0f, 0.5f, 1.0f},
        {5.0f, 5.0f, 1.0f, 1.0f, 0.5f},    {5.5f, 5.0f, 1.0f, 0.5f, 0.0f},   {6.0f, 5.0f, 1.0f, 0.0f, 0.0f},
        {5.25f, 5.0f, 1.0f, 0.75f, 0.25f}, {10.0f, 10.0f, 3.0f, 1.0f, 0.5f}, {11.5f, 10.0f, 3.0f, 0.5f, 0.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(PadRaster::ringCoverage(c.distance, c.radius, c.thickness), c.ring)
            << c.distance << " from a ring of radius " << c.radius;
        EXPECT_FLOAT_EQ(PadRaster::discCoverage(c.distance, c.radius), c.disc)
            << c.distance << " from a disc of radius " << c.radius;
    }
    // coverageLevel scales to 0..255, rounds and clamps: 0.5 × 255 = 127.5 gives 128, and a
    // negative coverage gives 0.
    EXPECT_EQ(PadRaster::coverageLevel(1.0f), 255);
    EXPECT_EQ(PadRaster::coverageLevel(0.5f), 128);
    EXPECT_EQ(PadRaster::coverageLevel(-1.0f), 0);
}

namespace
{
// The exact share of the pixel at (x, y) inside a circle of the radius around the centre: the
// chord's overlap with the pixel, integrated over 512 columns.
double exactDiscShare(int x, int y, juce::Point<double> centre, double radius)
{
    // Each column is a vertical strip 1/512 of a pixel wide, sampled at its middle; the chord of
    // the circle at that x is intersected with the pixel's rows y..y+1, and the overlaps are
    // averaged. A pixel wholly inside the circle gives 1 in every column, so an area of 1.
    constexpr int columns = 512;
    double area = 0.0;
    for (int i = 0; i < columns; ++i)
    {
        const auto dx = (double)x + ((double)i + 0.5) / columns - centre.x;
        if (std::abs(dx) >= radius)
            continue;
        const auto halfChord = std::sqrt(radius * radius - dx * dx);
        area += std::max(0.0, std::min((double)y + 1.0, centre.y + halfChord) -
                                  std::max((double)y, centre.y - halfChord));
    }
    return area / columns;
}

// The worst difference in level between an image drawn in opaque white and the exact circle.
int worstAgainstExact(const juce::Image& image, juce::Point<float> centre, float outer, float inner)
{
    int worst = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto d = juce::Point<float>((float)x + 0.5f, (float)y + 0.5f).getDistanceFrom(centre);
            const bool nearOuter = std::abs(d - outer) < 1.0f;
            const bool nearInner = inner > 0.0f && std::abs(d - inner) < 1.0f;
            // Pixels more than a pixel from both edges count as fully in or out; only those near
            // an edge get the integrated share, with the inner circle's share subtracted for a
            // ring.
            double share = d < outer && d > inner ? 1.0 : 0.0;
            if (nearOuter || nearInner)
                share = exactDiscShare(x, y, centre.toDouble(), outer) -
                        (inner > 0.0f ? exactDiscShare(x, y, centre.toDouble(), inner) : 0.0);
            worst = std::max(worst,
                             std::abs(image.getPixelAt(x, y).getAlpha() - juce::roundToInt(share * 255.0)));
        }
    return worst;
}
} // namespace

// Rings and discs at many radii and sub-pixel centres, every pixel against the exact share of
// its area that the circle covers: the ramp is off most where an edge runs diagonally, up to 22
// levels for a ring and 12 for a disc. (juce::Graphics, measured the same way, is up to 62
// levels off at these radii.)
TEST(PadRaster, CirclesAreWithinTheirBoundOfTheExactArea)
{
    const auto white = juce::PixelARGB(255, 255, 255, 255);
    for (const auto radius : {4.0f, 5.0f, 7.3f, 12.5f, 18.0f, 41.7f, 96.2f})
        for (const auto offset : {0.0f, 0.25f, 0.5f, 0.8f, 0.37f})
        {
            const juce::Point<float> centre{110.0f + offset, 105.0f + 0.6f * offset};
            // Ring and disc are drawn into separate transparent images so each is measured alone.
            auto ring = softwareImage(juce::Image::ARGB, 220, 210), disc = ring.createCopy();
            PadRaster::strokeCircle(juce::Image::BitmapData(ring, Mode::readWrite), centre, radius, 1.0f,
                                    white);
            PadRaster::fillCircle(juce::Image::BitmapData(disc, Mode::readWrite), centre, radius, white);
            // A ring of thickness 1 at radius r is the band between r − 0.5 and r + 0.5, so it is
            // measured as the outer circle minus the inner one.
            const auto r = worstAgainstExact(ring, centre, radius + 0.5f, radius - 0.5f);
            const auto d = worstAgainstExact(disc, centre, radius, 0.0f);
            EXPECT_LE(r, 22) << "ring " << radius << " + " << offset;
            EXPECT_LE(d, 12) << "disc " << radius << " + " << offset;
        }
}

// Rings drawn by the framework and ours, at many radii and sub-pixel centres: the same amount of
// ink in the same place. The framework draws a circle as a polygon, so at the antialiased edges a
// pixel's level differs by up to 58 of 255 at this colour's 80 % opacity (72 at full opacity),
// more as the radius grows.
TEST(PadRaster, CirclesMatchTheFrameworksAtEveryRadiusAndOffset)
{
    // A colour at 80 % opacity, so both renderers also apply opacity while blending.
    const auto colour = juce::Colour::fromFloatRGBA(0.9f, 0.4f, 1.0f, 0.8f);
    for (const auto radius : {5.0f, 7.3f, 18.0f, 41.7f, 96.2f})
        for (const auto offset : {0.0f, 0.25f, 0.5f, 0.8f})
        {
            const juce::Point<float> centre{110.0f + offset, 105.0f + 0.6f * offset};
            auto ours = softwareImage(juce::Image::ARGB, 220, 210), theirs = ours.createCopy();
            auto oursDisc = ours.createCopy(), theirsDisc = ours.createCopy();
            PadRaster::strokeCircle(juce::Image::BitmapData(ours, Mode::readWrite), centre, radius, 1.0f,
                                    colour.getPixelARGB());
            PadRaster::fillCircle(juce::Image::BitmapData(oursDisc, Mode::readWrite), centre, radius,
                                  colour.getPixelARGB());
            {
                juce::Graphics g(theirs), gd(theirsDisc);
                g.setColour(colour);
                gd.setColour(colour);
                const juce::Rectangle<float> box(centre.x - radius, centre.y - radius, 2.0f * radius,
                                                 2.0f * radius);
                g.drawEllipse(box, 1.0f);
                gd.fillEllipse(box);
            }
            // The totals of ink must agree within 3 % for rings and 1 % for discs, even where
            // single pixels differ by much more.
            EXPECT_NEAR(sumOfAlpha(ours) / sumOfAlpha(theirs), 1.0, 0.03)
                << "ring " << radius << " + " << offset;
            EXPECT_NEAR(sumOfAlpha(oursDisc) / sumOfAlpha(theirsDisc), 1.0, 0.01) << "disc " << radius;

            int worst = 0;
            for (int y = 0; y < ours.getHeight(); ++y)
                for (int x = 0; x < ours.getWidth(); ++x)
                    worst = std::max(worst, std::abs(ours.getPixelAt(x, y).getAlpha() -
                                                     theirs.getPixelAt(x, y).getAlpha()));
            for (int y = 0; y < ours.getHeight(); ++y)
                for (int x = 0; x < ours.getWidth(); ++x)
                    worst = std::max(worst, std::abs(oursDisc.getPixelAt(x, y).getAlpha() -
                                                     theirsDisc.getPixelAt(x, y).getAlpha()));
            // One bound covers both the ring and the disc comparison, since worst is carried from
            // the first loop into the second.
            EXPECT_LE(worst, 58) << "circle " << radius << " + " << offset;
        }
}

// Four pixels at a time where the layout allows it, one at a time elsewhere: the same pixels.
TEST(PadRaster, FourAtATimeDrawsWhatOneAtATimeDraws)
{
    // A FramePixelData frame and a packed RGB image get the same seeded noise and are asserted
    // equal before drawing, so any later difference comes from PadRaster alone.
    auto wide = FramePixelData::create(160, 120);
    auto packed = softwareImage(juce::Image::RGB, 160, 120);
    {
        juce::Graphics(wide).drawImageAt(noise(softwareImage(juce::Image::RGB, 160, 120), 5), 0, 0);
        juce::Graphics(packed).drawImageAt(noise(softwareImage(juce::Image::RGB, 160, 120), 5), 0, 0);
    }
    ASSERT_TRUE(sameRgb(wide, packed));

    const auto draw = [](juce::Image& image)
    {
        // One BitmapData is held for all 60 circles, and both images receive the same sequence
        // from seed 11.
        const juce::Image::BitmapData pixels(image, Mode::readWrite);
        juce::Random random(11);
        for (int i = 0; i < 60; ++i)
        {
            // Centres range from −20 to 180 across and −20 to 140 down, so some circles reach past
            // the 160 x 120 edges; every third circle is a disc of radius 1 to 10, the rest are
            // rings of radius 2 to 72, each with a random colour and opacity.
            const juce::Point<float> centre{random.nextFloat() * 200.0f - 20.0f,
                                            random.nextFloat() * 160.0f - 20.0f};
            const auto colour = juce::Colour((juce::uint32)random.nextInt()).withAlpha(random.nextFloat());
            if (i % 3 == 0)
                PadRaster::fillCircle(pixels, centre, 1.0f + 9.0f * random.nextFloat(),
                                      colour.getPixelARGB());
            else
                PadRaster::strokeCircle(pixels, centre, 2.0f + 70.0f * random.nextFloat(), 1.0f,
                                        colour.getPixelARGB());
        }
    };
    draw(wide);
    draw(packed);
    EXPECT_TRUE(sameRgb(wide, packed));
}

TEST(PadRaster, CirclesWithoutANumberOrOutsideTheImageDrawNothing)
{
    auto image = FramePixelData::create(64, 48);
    const auto before = image.createCopy();
    const juce::Image::BitmapData pixels(image, Mode::readWrite);
    const auto white = juce::PixelARGB(255, 255, 255, 255);
    // Each case below must leave the image untouched: a non-finite centre or radius, a radius of
    // zero or less, or a circle wholly off the image.
    const auto nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        float x, y, radius;
        bool disc; // a disc as large as the image's distance covers it: rings only
    } cases[] = {{nan, 10.0f, 5.0f, true},      {10.0f, inf, 5.0f, true},   {10.0f, 10.0f, nan, true},
                 {10.0f, 10.0f, inf, true},     {10.0f, 10.0f, 0.0f, true}, {10.0f, 10.0f, -3.0f, true},
                 {-500.0f, 10.0f, 20.0f, true}, {30.0f, 1e9f, 8.0f, true},  {30.0f, 20.0f, 1e30f, false},
                 {-1e30f, -1e30f, 1e30f, true}, {30.0f, 20.0f, 5e3f, false}};
    // Every case is drawn as a ring; only those flagged are also drawn as discs.
    for (const auto& c : cases)
    {
        PadRaster::strokeCircle(pixels, {c.x, c.y}, c.radius, 1.0f, white);
        if (c.disc)
            PadRaster::fillCircle(pixels, {c.x, c.y}, c.radius, white);
    }
    // A NaN or zero thickness must draw nothing as well.
    PadRaster::strokeCircle(pixels, {10.0f, 10.0f}, 5.0f, nan, white);
    PadRaster::strokeCircle(pixels, {10.0f, 10.0f}, 5.0f, 0.0f, white);
    EXPECT_TRUE(sameRgb(image, before));

    // Partly outside: clipped at every edge.
    PadRaster::strokeCircle(pixels, {0.0f, 0.0f}, 30.0f, 1.0f, white);
    // Both circles are clipped at the image's edges: the ring around the origin of radius 30
    // covers pixel (29, 3), whose centre lies about 29.7 from the origin, inside the band
    // 29.5..30.5; the disc centred on the bottom-right pixel's centre covers that pixel fully, so
    // it is pure white.
    PadRaster::fillCircle(pixels, {63.5f, 47.5f}, 9.0f, white);
    EXPECT_GT(image.getPixelAt(29, 3).getBrightness(), 0.3f);
    EXPECT_EQ(image.getPixelAt(63, 47), juce::Colours::white);
}

// Drawing an image at an opacity: what the framework draws, into both kinds of image, within the
// level by which the framework blends the first pixel of each of its runs more strongly.
TEST(PadRaster, CompositesAsTheFrameworkDrawsAnImage)
{
    // A 150 x 100 trail placed at (13, 7) in a 170 x 110 destination, so it lies wholly inside
    // with noise around it.
    const auto source = trail(150, 100);
    // Opacities from full down to 1 of 255, each over three kinds of destination filled with the
    // same seeded noise.
    for (const auto alpha : {(juce::uint8)255, (juce::uint8)179, (juce::uint8)89, (juce::uint8)1})
        for (auto destination : {noise(FramePixelData::create(170, 110), 2),
                                 noise(softwareImage(juce::Image::ARGB, 170, 110), 2),
                                 noise(softwareImage(juce::Image::RGB, 170, 110), 2)})
        {
            // The framework's result is drawn into a copy, so both start from identical pixels.
            auto theirs = destination.createCopy();
            {
                juce::Graphics g(theirs);
                g.setColour(juce::Colours::white.withAlpha(alpha));
                g.drawImageAt(source, 13, 7);
            }
            PadRaster::compositeAt(juce::Image::BitmapData(destination, Mode::readWrite),
                                   juce::Image::BitmapData(source, Mode::readOnly), {13, 7}, alpha);
            EXPECT_TRUE(sameRgb(destination, theirs, 1)) << "opacity " << (int)alpha;
        }
}

// Black under the trail's live area in one pass: what black, then the trail drawn over it, gives.
TEST(PadRaster, BlackUnderTheTrailIsBlackThenTheTrailAtItsOpacity)
{
    const auto source = trail(200, 130);
    // The second rectangle reaches the right edge (96 + 104 = 200) and the third the bottom edge
    // (96 + 34 = 130).
    juce::RectangleList<int> live;
    live.add({0, 0, 64, 32});
    live.add({96, 32, 104, 64});
    live.add({32, 96, 160, 34});

    for (auto frame :
         {noise(FramePixelData::create(200, 130), 4), noise(softwareImage(juce::Image::RGB, 200, 130), 4)})
    {
        // The reference is black everywhere, with the trail at 0.7 opacity only inside the live
        // rectangles, so the single pass must black every pixel of the frame and leave no trail
        // ink outside the live area.
        auto theirs = frame.createCopy();
        {
            juce::Graphics g(theirs);
            g.fillAll(juce::Colours::black);
            g.setColour(juce::Colours::white.withAlpha(0.7f));
            g.reduceClipRegion(live);
            g.drawImageAt(source, 0, 0);
        }
        PadRaster::fillBlackUnderTrail(juce::Image::BitmapData(frame, Mode::readWrite),
                                       juce::Image::BitmapData(source, Mode::readOnly), live,
                                       juce::Colours::white.withAlpha(0.7f).getAlpha());
        EXPECT_TRUE(sameRgb(frame, theirs, 1));
    }
}

TEST(FramePixelData, IsAnOpaqueImageTheFrameworkDrawsIntoAndCopies)
{
    auto frame = FramePixelData::create(40, 30);
    // The frame is opaque RGB with no alpha channel, yet juce::Graphics draws into it like any
    // other image.
    EXPECT_EQ(frame.getFormat(), juce::Image::RGB);
    EXPECT_FALSE(frame.hasAlphaChannel());
    {
        juce::Graphics g(frame);
        g.fillAll(juce::Colours::black);
        g.setColour(juce::Colour(0xff336699));
        g.fillRect(10, 5, 20, 10);
    }
    EXPECT_EQ(frame.getPixelAt(15, 8), juce::Colour(0xff336699));
    EXPECT_EQ(frame.getPixelAt(5, 8), juce::Colours::black);

    auto canvas = softwareImage(juce::Image::ARGB, 40, 30);
    // Drawn into an ARGB canvas it gives opaque pixels of the same colours, and a copy of it keeps
    // the same pixels.
    juce::Graphics(canvas).drawImageAt(frame, 0, 0);
    EXPECT_TRUE(sameRgb(canvas, frame));
    EXPECT_EQ(canvas.getPixelAt(15, 8).getAlpha(), 255);
    EXPECT_TRUE(sameRgb(frame.createCopy(), frame));
}
