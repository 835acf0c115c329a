#pragma once

#include <juce_graphics/juce_graphics.h>

// Every rectangle of the editor's two views for a given editor size. resized() only copies them
// into the components; the numbers live here so that they can be checked without a window.
namespace EditorLayout
{
using Rect = juce::Rectangle<int>;

// Placed in both views.
struct CommonLayout
{
    Rect nameLabel, viewToggleLabel, aboutCard;
};

struct SingleViewLayout
{
    CommonLayout common;
    Rect xyPad, panSlider, depthSlider;
    Rect leftLabel, rightLabel, farLabel, nearLabel;
    Rect listenMonoLabel, aboutLabel;
    Rect depthReadout, panReadout;
    Rect lowCutLabel, lowCutValueLabel, lowCutSlider;
};

struct MasterViewLayout
{
    CommonLayout common;
    Rect masterPad, masterSidebar;
    Rect listenMonoLabel, aboutLabel;
    Rect masterPanel, masterDepthReadout, masterPanReadout;
    // In masterPanel's own coordinates.
    Rect masterLowCutLabel, masterLowCutValueLabel, masterLowCutSlider;
};

// The header row keeps to what the window shows of a layout of w x h: all of it at a legal size.
// When the host holds the window under the view's minimum, the layout keeps a legal size, clipped,
// and the header moves in with the window's right edge, so that the view toggle stays in reach.
// The row lies at the top, so only a window narrower than the layout can hide it.
CommonLayout computeCommon(int w, int h, int windowWidth);

// The view's own rectangles and its header, in a window of exactly w x h.
SingleViewLayout computeSingleView(int w, int h);
MasterViewLayout computeMasterView(int w, int h);
} // namespace EditorLayout
