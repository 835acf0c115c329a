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

CommonLayout computeCommon(int w, int h);
SingleViewLayout computeSingleView(int w, int h);
MasterViewLayout computeMasterView(int w, int h);
} // namespace EditorLayout
