#include "ui/paint/PadRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if JUCE_INTEL && (defined(__SSE2__) || defined(_M_X64))
#include <emmintrin.h>
#define QUILLMAR_PAD_RASTER_SSE2 1
#else
#define QUILLMAR_PAD_RASTER_SSE2 0
#endif

namespace PadRaster
{
namespace
{
template <typename Pixel> Pixel* pixelAt(const juce::Image::BitmapData& image, int x, int y)
{
    return reinterpret_cast<Pixel*>(image.getPixelPointer(x, y));
}

// The first pixel whose centre lies right of the coordinate, and the first at or right of the
// pixel whose centre lies left of it, clamped to 0 .. limit before they become ints, so that huge
// or far-away circles cost nothing and never overflow.
int firstPixelRightOf(float coordinate, int limit)
{
    const auto c = std::clamp(coordinate - 0.5f, -1.0f, (float)limit);
    return std::min(limit, (int)(c + 1.0f)); // floor(c) + 1, as c + 1 is not negative
}

int endOfPixelsLeftOf(float coordinate, int limit)
{
    const auto c = std::clamp(coordinate - 0.5f, 0.0f, (float)limit);
    const auto whole = (int)c;
    return (float)whole < c ? whole + 1 : whole;
}

// A circle's coverage at a distance from its centre: full inside the outer edge, none inside the
// inner edge (none for a disc, whose inner edge lies at minus infinity), a ramp one pixel wide at
// each edge. The edges are given half a pixel out, where the ramps reach 1.
struct Edges
{
    float outer, inner;

    float coverageAt(float distance) const
    {
        return std::clamp(outer - distance, 0.0f, 1.0f) - std::clamp(inner - distance, 0.0f, 1.0f);
    }
};

// Coverage as the extra alpha of the framework's blend: full coverage is 256, as its blend
// without an extra alpha is, and 0 leaves a pixel as it is.
juce::uint32 extraAlphaFor(float coverage)
{
    const auto level = (juce::uint32)coverageLevel(coverage);
    return level + (level == 255 ? 1u : 0u);
}

#if QUILLMAR_PAD_RASTER_SSE2
// Four pixels at a time, for images whose pixels lie four bytes apart with the colour bytes where
// an ARGB pixel has them. The same integer steps as the framework's blend, in 16-bit lanes, so the
// pixels come out the same as one at a time.
namespace Sse2
{
// Two pixels, their bytes widened to 16 bits, under a source already scaled by its extra alpha.
inline __m128i blendOnto(__m128i destination, __m128i source)
{
    constexpr int a = juce::PixelARGB::indexA;
    const auto alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(a, a, a, a)), _MM_SHUFFLE(a, a, a, a));
    const auto remaining = _mm_sub_epi16(_mm_set1_epi16(256), alpha);
    return _mm_add_epi16(source, _mm_srli_epi16(_mm_mullo_epi16(destination, remaining), 8));
}

inline __m128i scaled(__m128i bytes16, __m128i extraAlpha16)
{
    return _mm_srli_epi16(_mm_mullo_epi16(bytes16, extraAlpha16), 8);
}

// Blends four pixels with the sources for the first and the last two, already scaled.
inline void blendFour(juce::uint8* pixels, __m128i firstTwo, __m128i lastTwo)
{
    const auto zero = _mm_setzero_si128();
    const auto destination = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const auto low = blendOnto(_mm_unpacklo_epi8(destination, zero), firstTwo);
    const auto high = blendOnto(_mm_unpackhi_epi8(destination, zero), lastTwo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(low, high));
}

// Blends a colour into four pixels at the coverages of their centres, dx .. dx + 3 across and
// dy2 squared down from a circle's centre.
inline void circleFour(juce::uint8* pixels, float dx, float dy2, Edges edges, __m128i colour16)
{
    const auto across = _mm_add_ps(_mm_set1_ps(dx), _mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f));
    const auto distance = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(across, across), _mm_set1_ps(dy2)));
    const auto zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const auto ramp = [&](float edge)
    { return _mm_min_ps(one, _mm_max_ps(zero, _mm_sub_ps(_mm_set1_ps(edge), distance))); };
    const auto coverage = _mm_sub_ps(ramp(edges.outer), ramp(edges.inner));

    auto level = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(coverage, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    level = _mm_sub_epi32(level, _mm_cmpeq_epi32(level, _mm_set1_epi32(255))); // 255 means 256
    const auto level16 = _mm_packs_epi32(level, level);
    const auto pairs = _mm_unpacklo_epi16(level16, level16);
    blendFour(pixels, scaled(colour16, _mm_unpacklo_epi32(pairs, pairs)),
              scaled(colour16, _mm_unpackhi_epi32(pairs, pairs)));
}

// Draws four ARGB pixels over four pixels at an extra alpha; transparent sources are skipped.
inline void compositeFour(juce::uint8* pixels, const juce::uint8* source, __m128i extraAlpha16)
{
    const auto zero = _mm_setzero_si128();
    const auto from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(from, zero)) == 0xffff)
        return;
    blendFour(pixels, scaled(_mm_unpacklo_epi8(from, zero), extraAlpha16),
              scaled(_mm_unpackhi_epi8(from, zero), extraAlpha16));
}
} // namespace Sse2
#endif

// Whether an RGB pixel's colour bytes lie where an ARGB pixel's do (not on every platform).
constexpr bool sameByteOrder = (int)juce::PixelRGB::indexR == (int)juce::PixelARGB::indexR &&
                               (int)juce::PixelRGB::indexG == (int)juce::PixelARGB::indexG &&
                               (int)juce::PixelRGB::indexB == (int)juce::PixelARGB::indexB;

// Whether four pixels of the image can be worked on at once.
bool fourAtOnce(const juce::Image::BitmapData& image)
{
    return QUILLMAR_PAD_RASTER_SSE2 && image.pixelStride == 4 &&
           (image.pixelFormat == juce::Image::ARGB || sameByteOrder);
}

// Blends the colour into every pixel whose centre lies within reach of the centre and outside
// the hole, at the coverage of its centre.
template <typename Pixel>
void rasterise(const juce::Image::BitmapData& image, juce::Point<float> centre, Edges edges, float reach,
               float hole, juce::PixelARGB colour)
{
    const auto width = image.width, stride = image.pixelStride;
    const auto cx = centre.x, cy = centre.y;
    const auto reach2 = reach * reach, hole2 = hole > 0.0f ? hole * hole : 0.0f;
    const auto firstRow = firstPixelRightOf(cy - reach, image.height);
    const auto endRow = endOfPixelsLeftOf(cy + reach, image.height);
    const auto vectorised = fourAtOnce(image);
#if QUILLMAR_PAD_RASTER_SSE2
    const auto colour16 = _mm_unpacklo_epi8(_mm_set1_epi32((int)colour.getNativeARGB()), _mm_setzero_si128());
#endif

    for (int y = firstRow; y < endRow; ++y)
    {
        const auto dy = (float)y + 0.5f - cy;
        const auto dy2 = dy * dy;
        if (!(dy2 < reach2))
            continue;
        const auto half = std::sqrt(reach2 - dy2);
        const auto first = firstPixelRightOf(cx - half, width);
        const auto end = std::max(first, endOfPixelsLeftOf(cx + half, width));

        // Inside the hole the coverage is 0: the runs skip it.
        auto holeFirst = end, holeEnd = end;
        if (dy2 < hole2)
        {
            const auto holeHalf = std::sqrt(hole2 - dy2);
            holeFirst = std::clamp(firstPixelRightOf(cx - holeHalf, width), first, end);
            holeEnd = std::clamp(endOfPixelsLeftOf(cx + holeHalf, width), holeFirst, end);
        }

        // Four pixels at a time may run past the hole or the end of the span: the coverage there
        // is 0, which leaves those pixels as they are, and no pixel is visited twice.
        auto* line = image.getLinePointer(y);
        for (int x = first; x < end;)
        {
            if (x >= holeFirst && x < holeEnd)
            {
                x = holeEnd;
                continue;
            }
#if QUILLMAR_PAD_RASTER_SSE2
            if (vectorised && x + 4 <= width)
            {
                Sse2::circleFour(line + x * stride, (float)x + 0.5f - cx, dy2, edges, colour16);
                x += 4;
                continue;
            }
#endif
            const auto dx = (float)x + 0.5f - cx;
            reinterpret_cast<Pixel*>(line + x * stride)
                ->blend(colour, extraAlphaFor(edges.coverageAt(std::sqrt(dx * dx + dy2))));
            ++x;
        }
    }
    juce::ignoreUnused(vectorised);
}

void rasterise(const juce::Image::BitmapData& image, juce::Point<float> centre, Edges edges, float reach,
               float hole, juce::PixelARGB colour)
{
    if (image.pixelFormat == juce::Image::ARGB)
        rasterise<juce::PixelARGB>(image, centre, edges, reach, hole, colour);
    else if (image.pixelFormat == juce::Image::RGB)
        rasterise<juce::PixelRGB>(image, centre, edges, reach, hole, colour);
}

// An opacity as the extra alpha of the framework's blend, 1 .. 256. The framework itself blends
// all but the first pixel of each run a level weaker; a level is all that differs.
juce::uint32 extraAlphaForOpacity(juce::uint8 alpha)
{
    return (juce::uint32)alpha + 1;
}

template <typename Pixel>
void compositeInto(const juce::Image::BitmapData& image, const juce::Image::BitmapData& source,
                   juce::Rectangle<int> area, juce::Point<int> sourceOffset, juce::uint32 extraAlpha)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        const auto* from = pixelAt<juce::PixelARGB>(source, area.getX() - sourceOffset.x, y - sourceOffset.y);
        auto* to = image.getPixelPointer(area.getX(), y);
        int x = 0;
#if QUILLMAR_PAD_RASTER_SSE2
        if (fourAtOnce(image))
            for (const auto alpha16 = _mm_set1_epi16((short)extraAlpha); x + 4 <= area.getWidth(); x += 4)
                Sse2::compositeFour(to + x * 4, reinterpret_cast<const juce::uint8*>(from + x), alpha16);
#endif
        for (; x < area.getWidth(); ++x)
            if (from[x].getNativeARGB() != 0)
                reinterpret_cast<Pixel*>(to + x * image.pixelStride)->blend(from[x], extraAlpha);
    }
}

void compositeInto(const juce::Image::BitmapData& image, const juce::Image::BitmapData& source,
                   juce::Rectangle<int> area, juce::Point<int> sourceOffset, juce::uint8 alpha)
{
    jassert(source.pixelFormat == juce::Image::ARGB);
    const auto clipped =
        area.getIntersection({image.width, image.height})
            .getIntersection(juce::Rectangle<int>(source.width, source.height) + sourceOffset);
    if (clipped.isEmpty() || alpha == 0 || source.pixelFormat != juce::Image::ARGB)
        return;

    if (image.pixelFormat == juce::Image::ARGB)
        compositeInto<juce::PixelARGB>(image, source, clipped, sourceOffset, extraAlphaForOpacity(alpha));
    else if (image.pixelFormat == juce::Image::RGB)
        compositeInto<juce::PixelRGB>(image, source, clipped, sourceOffset, extraAlphaForOpacity(alpha));
}

bool allFinite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}
} // namespace

namespace
{
Edges discEdges(float radius)
{
    return {radius + 0.5f, -std::numeric_limits<float>::infinity()};
}

Edges ringEdges(float radius, float thickness)
{
    const auto half = 0.5f * thickness;
    return {radius + half + 0.5f, radius - half + 0.5f};
}
} // namespace

float discCoverage(float distance, float radius)
{
    return discEdges(radius).coverageAt(distance);
}

float ringCoverage(float distance, float radius, float thickness)
{
    return ringEdges(radius, thickness).coverageAt(distance);
}

int coverageLevel(float coverage)
{
    return (int)(std::clamp(coverage, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void fillCircle(const juce::Image::BitmapData& image, juce::Point<float> centre, float radius,
                juce::PixelARGB colour)
{
    if (!allFinite({centre.x, centre.y, radius}) || radius <= 0.0f)
        return;
    rasterise(image, centre, discEdges(radius), radius + 0.5f, 0.0f, colour);
}

void strokeCircle(const juce::Image::BitmapData& image, juce::Point<float> centre, float radius,
                  float thickness, juce::PixelARGB colour)
{
    if (!allFinite({centre.x, centre.y, radius, thickness}) || radius <= 0.0f || thickness <= 0.0f)
        return;
    const auto half = 0.5f * thickness;
    rasterise(image, centre, ringEdges(radius, thickness), radius + half + 0.5f, radius - half - 0.5f,
              colour);
}

void composite(const juce::Image::BitmapData& image, const juce::Image::BitmapData& source,
               juce::Rectangle<int> area, juce::uint8 alpha)
{
    compositeInto(image, source, area, {}, alpha);
}

void compositeAt(const juce::Image::BitmapData& image, const juce::Image::BitmapData& source,
                 juce::Point<int> topLeft, juce::uint8 alpha)
{
    compositeInto(image, source, juce::Rectangle<int>(source.width, source.height) + topLeft, topLeft, alpha);
}

void fillBlack(const juce::Image::BitmapData& image, juce::Rectangle<int> area)
{
    jassert(image.pixelFormat == juce::Image::RGB);
    area = area.getIntersection({image.width, image.height});
    for (int y = area.getY(); y < area.getBottom(); ++y)
        std::memset(image.getPixelPointer(area.getX(), y), 0, (size_t)(area.getWidth() * image.pixelStride));
}

void fillBlackUnderTrail(const juce::Image::BitmapData& image, const juce::Image::BitmapData& trail,
                         const juce::RectangleList<int>& trailArea, juce::uint8 alpha)
{
    jassert(image.pixelFormat == juce::Image::RGB && trail.pixelFormat == juce::Image::ARGB);

    // The trail's area is written in full below: black is needed only around it.
    juce::RectangleList<int> aroundTheTrail(juce::Rectangle<int>(image.width, image.height));
    aroundTheTrail.subtract(trailArea);
    for (const auto& area : aroundTheTrail)
        fillBlack(image, area);

    // Over black, the framework's blend leaves each colour byte times the extra alpha / 256.
    const auto extraAlpha = extraAlphaForOpacity(alpha);
    const auto times = [extraAlpha](juce::uint8 byte) { return (juce::uint8)((byte * extraAlpha) >> 8); };
    const auto blendOverBlack = [&](const juce::uint8* from, juce::uint8* to)
    {
        const auto& pixel = *reinterpret_cast<const juce::PixelARGB*>(from);
        reinterpret_cast<juce::PixelRGB*>(to)->setARGB(255, times(pixel.getRed()), times(pixel.getGreen()),
                                                       times(pixel.getBlue()));
    };

    for (auto area : trailArea)
    {
        area = area.getIntersection({image.width, image.height}).getIntersection({trail.width, trail.height});
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            const auto* from = trail.getPixelPointer(area.getX(), y);
            auto* to = image.getPixelPointer(area.getX(), y);
            if (image.pixelStride == 4 && sameByteOrder)
            {
                // The same byte order as the trail's pixels, and the fourth byte unused: byte by
                // byte with 16-bit lanes, the loop vectorises.
                const auto times16 = (juce::uint16)extraAlpha;
                for (int i = 0; i < area.getWidth() * 4; ++i)
                    to[i] = (juce::uint8)((juce::uint16)(from[i] * times16) >> 8);
                continue;
            }
            for (int x = 0; x < area.getWidth(); ++x, to += image.pixelStride, from += 4)
                blendOverBlack(from, to);
        }
    }
}
} // namespace PadRaster
