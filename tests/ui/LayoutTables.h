/*
 * Expected rectangles for the editor at its three reference sizes, together with functions that
 * turn a computed layout into a map keyed by the same names. A test can then look up each table
 * row in the map, or find the component of that id, and compare them. Panel children are given in
 * the panel's own coordinates.
 */
#pragma once

#include "ui/editor/EditorLayout.h"

#include <map>
#include <string>
#include <vector>

// The editor's rectangles at its three reference sizes, by component name. Panel children are in
// the panel's own coordinates.
namespace LayoutTables
{
using Rect = juce::Rectangle<int>;

// One expected rectangle, named by its component id.
struct Row
{
    const char* name;
    Rect rect;
};

// The single view's one fixed size, 500 by 590.
inline const std::vector<Row> singleViewAt500x590 = {
    {"xyPad", {0, 0, 500, 500}},
    {"panSlider", {70, 450, 360, 30}},
    {"depthSlider", {20, 70, 30, 360}},
    {"leftLabel", {70, 450, 30, 30}},
    {"rightLabel", {400, 450, 30, 30}},
    {"farLabel", {20, 70, 30, 30}},
    {"nearLabel", {20, 400, 30, 30}},
    {"nameLabel", {150, 10, 200, 24}},
    {"viewToggleLabel", {410, 10, 80, 20}},
    {"listenMonoLabel", {20, 10, 100, 20}},
    {"aboutLabel", {20, 560, 100, 20}},
    {"depthReadout", {70, 484, 180, 16}},
    {"panReadout", {250, 484, 180, 16}},
    {"lowCutLabel", {70, 518, 280, 18}},
    {"lowCutValueLabel", {350, 518, 80, 18}},
    {"lowCutSlider", {70, 542, 360, 22}},
    {"aboutCard", {0, 0, 500, 590}},
};

// The master view's default size. The pad is 996 wide, which is 1200 less the 194 pixels before it
// and the 10-pixel margin after it.
inline const std::vector<Row> masterViewAt1200x700 = {
    {"masterPad", {194, 10, 996, 610}},
    {"masterSidebar", {0, 0, 184, 700}},
    {"listenMonoLabel", {204, 10, 100, 20}},
    {"aboutLabel", {204, 670, 100, 20}},
    {"masterPanel", {206, 626, 972, 58}},
    {"masterDepthReadout", {492, 590, 180, 18}},
    {"masterPanReadout", {712, 590, 180, 18}},
    {"masterLowCutLabel", {276, 8, 330, 18}},
    {"masterLowCutValueLabel", {606, 8, 90, 18}},
    {"masterLowCutSlider", {276, 32, 420, 22}},
    {"viewToggleLabel", {1110, 10, 80, 20}},
    {"nameLabel", {500, 10, 200, 24}},
    {"aboutCard", {0, 0, 1200, 700}},
};

// At the minimum size the panel's content keeps its 420 pixels, centred.
inline const std::vector<Row> masterViewAt1000x640 = {
    {"masterPad", {194, 10, 796, 550}},         {"masterPanel", {206, 566, 772, 58}},
    {"masterLowCutLabel", {176, 8, 330, 18}},   {"masterLowCutValueLabel", {506, 8, 90, 18}},
    {"masterLowCutSlider", {176, 32, 420, 22}},
};

// The keys are the component id strings that the tables use, and shared parts are taken from the
// layout's common member.
inline std::map<std::string, Rect> byName(const EditorLayout::SingleViewLayout& l)
{
    return {{"xyPad", l.xyPad},
            {"panSlider", l.panSlider},
            {"depthSlider", l.depthSlider},
            {"leftLabel", l.leftLabel},
            {"rightLabel", l.rightLabel},
            {"farLabel", l.farLabel},
            {"nearLabel", l.nearLabel},
            {"nameLabel", l.common.nameLabel},
            {"viewToggleLabel", l.common.viewToggleLabel},
            {"aboutCard", l.common.aboutCard},
            {"listenMonoLabel", l.listenMonoLabel},
            {"aboutLabel", l.aboutLabel},
            {"depthReadout", l.depthReadout},
            {"panReadout", l.panReadout},
            {"lowCutLabel", l.lowCutLabel},
            {"lowCutValueLabel", l.lowCutValueLabel},
            {"lowCutSlider", l.lowCutSlider}};
}

// Covers the same names as the master view's default table, so every row there has a match.
inline std::map<std::string, Rect> byName(const EditorLayout::MasterViewLayout& l)
{
    return {{"masterPad", l.masterPad},
            {"masterSidebar", l.masterSidebar},
            {"listenMonoLabel", l.listenMonoLabel},
            {"aboutLabel", l.aboutLabel},
            {"masterPanel", l.masterPanel},
            {"masterDepthReadout", l.masterDepthReadout},
            {"masterPanReadout", l.masterPanReadout},
            {"masterLowCutLabel", l.masterLowCutLabel},
            {"masterLowCutValueLabel", l.masterLowCutValueLabel},
            {"masterLowCutSlider", l.masterLowCutSlider},
            {"viewToggleLabel", l.common.viewToggleLabel},
            {"nameLabel", l.common.nameLabel},
            {"aboutCard", l.common.aboutCard}};
}
} // namespace LayoutTables
