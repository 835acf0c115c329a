/*
 * Computes the editor's rectangles as pure arithmetic on the editor size, so nothing here depends
 * on a window. Both views share computeCommon's header and about card. Each view's bottom strip
 * holds a side-low-cut row that StripCutter cuts from the top. StripCutter clamps every piece to
 * what is left, so a short strip gives zero heights rather than negative ones.
 */
#include "ui/editor/EditorLayout.h"

namespace EditorLayout
{
namespace
{
// Hands out heights from the top of a strip; never more than what is left, so nothing goes negative.
struct StripCutter
{
    int top, left;

    int take(int wanted)
    {
        // Example: with 10 left, take(18) returns 10, and every later take returns 0.
        const auto taken = juce::jmin(wanted, left);
        top += taken;
        left -= taken;
        return taken;
    }
};

// A caption with its value at the right end, then a gap and the slider below.
struct SliderRow
{
    Rect label, value, slider;
};

SliderRow layoutSliderRow(int x, int width, int top, int height, int topGap, int valueWidth)
{
    // From the top: topGap, an 18-pixel caption row, a 6-pixel gap and a 22-pixel slider, so only
    // a height of 46 plus topGap fits everything in full.
    StripCutter cut{top, height};
    cut.take(topGap);

    const auto rowTop = cut.top;
    const auto rowHeight = cut.take(18);
    // The value column never exceeds the row: with width 60 and valueWidth 80 it takes all 60 and
    // the caption gets 0.
    const auto vw = juce::jmin(width, valueWidth);
    cut.take(6);
    const auto sliderTop = cut.top;
    const auto sliderHeight = cut.take(22);

    return {{x, rowTop, width - vw, rowHeight},
            {x + width - vw, rowTop, vw, rowHeight},
            {x, sliderTop, width, sliderHeight}};
}
} // namespace

CommonLayout computeCommon(int w, int h, int windowWidth)
{
    // Example: w 600 in a 500-wide window puts the name label at x 150 and the toggle at x 410,
    // while the about card still covers all of w x h.
    const auto headerW = juce::jmin(w, windowWidth);
    return {{headerW / 2 - 100, 10, 200, 24}, {headerW - 90, 10, 80, 20}, {0, 0, w, h}};
}

SingleViewLayout computeSingleView(int w, int h)
{
    SingleViewLayout l;
    l.common = computeCommon(w, h, w);

    const auto bottomStrip = juce::jmin(h, 90);
    // The XY pad takes everything above a bottom strip of up to 90 pixels.
    const auto padH = h - bottomStrip;

    l.panSlider = {70, padH - 50, w - 140, 30};
    const auto pan = l.panSlider;
    // The vertical depth slider is as long as the pan slider is wide and ends 70 pixels above the
    // pad's bottom.
    l.depthSlider = {20, padH - pan.getWidth() - 70, 30, pan.getWidth()};
    const auto depth = l.depthSlider;

    l.leftLabel = {pan.getX(), pan.getY(), 30, 30};
    l.rightLabel = {pan.getRight() - 30, pan.getY(), 30, 30};
    l.farLabel = {depth.getX(), depth.getY(), 30, 30};
    l.nearLabel = {depth.getX(), depth.getBottom() - 30, 30, 30};

    l.xyPad = {0, 0, w, padH};
    l.listenMonoLabel = {20, 10, 100, 20};
    l.aboutLabel = {20, h - 30, 100, 20};

    const auto half = juce::jmin(pan.getWidth(), pan.getWidth() / 2);
    const auto readoutY = pan.getBottom() + 4;
    l.depthReadout = {pan.getX(), readoutY, half, 16};
    l.panReadout = {pan.getX() + half, readoutY, pan.getWidth() - half, 16};

    // Example: h 400 gives padH 310, so the row starts at 318 with 74 pixels, the caption at 328
    // and the slider at 352.
    const auto row = layoutSliderRow(pan.getX(), juce::jmax(0, pan.getWidth()), padH + 8,
                                     juce::jmax(0, bottomStrip - 16), 10, 80);
    l.lowCutLabel = row.label;
    l.lowCutValueLabel = row.value;
    l.lowCutSlider = row.slider;
    return l;
}

MasterViewLayout computeMasterView(int w, int h)
{
    MasterViewLayout l;
    l.common = computeCommon(w, h, w);

    // Example: 800 x 500 gives a 184-wide sidebar, a 596 x 410 pad at (194, 10) and a 572 x 58
    // panel at (206, 426).
    const auto sidebarW = juce::jmin(w, 184);
    const auto innerH = juce::jmax(0, h - 20);
    const auto panelStripH = juce::jmin(innerH, 70);
    const auto padW = juce::jmax(0, w - sidebarW - 20);
    const auto padH = innerH - panelStripH;

    l.masterPad = {sidebarW + 10, 10, padW, padH};
    l.masterSidebar = {0, 0, sidebarW, h};
    l.listenMonoLabel = {sidebarW + 20, 10, 100, 20};
    l.aboutLabel = {sidebarW + 20, h - 30, 100, 20};
    l.masterPanel = {sidebarW + 22, padH + 16, juce::jmax(0, w - sidebarW - 44),
                     juce::jmax(0, panelStripH - 12)};

    const auto centreX = l.masterPad.getX() + l.masterPad.getWidth() / 2;
    const auto bottom = l.masterPad.getY() + l.masterPad.getHeight();
    // Both readouts sit 30 pixels above the pad's bottom, one on each side of its centre.
    l.masterDepthReadout = {centreX - 200, bottom - 30, 180, 18};
    l.masterPanReadout = {centreX + 20, bottom - 30, 180, 18};

    const auto pw = l.masterPanel.getWidth();
    const auto contentW = juce::jmin(pw, 420);
    // Centred in the panel and at most 420 wide, so a 572-wide panel puts the row at x 76.
    const auto row = layoutSliderRow((pw - contentW) / 2, contentW, 0, l.masterPanel.getHeight(), 8, 90);
    l.masterLowCutLabel = row.label;
    l.masterLowCutValueLabel = row.value;
    l.masterLowCutSlider = row.slider;
    return l;
}
} // namespace EditorLayout
