#include "engine/ParameterGrid.h"
#include "EngineTestHelpers.h"

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
struct Grid
{
    const char* id;
    float start, end, interval;
    int stepsPerUnit;
};

const Grid grids[] = {
    {"pan", -1.0f, 1.0f, 0.001f, 1000},
    {"ratio", 0.0f, 1.0f, 0.001f, 1000},
    {"sideLowCutHz", 0.0f, 2000.0f, 0.1f, 10},
};
} // namespace

TEST(ParameterGrid, EveryGridValueSnapsToTheFloatNearestToIt)
{
    for (const auto& g : grids)
    {
        const int first = juce::roundToInt(g.start * (float)g.stepsPerUnit);
        const int last = juce::roundToInt(g.end * (float)g.stepsPerUnit);
        for (int k = first; k <= last; ++k)
        {
            const auto nearest = (float)((double)k / g.stepsPerUnit);
            const float beside = nearest + 0.4f * g.interval;
            ASSERT_EQ(ParameterGrid::snap(g.start, g.end, g.interval, nearest), nearest)
                << g.id << " step " << k;
            ASSERT_EQ(ParameterGrid::snap(g.start, g.end, g.interval, juce::jmin(beside, g.end)), nearest)
                << g.id << " step " << k;
        }
        EXPECT_EQ(ParameterGrid::snap(g.start, g.end, g.interval, g.start - 1.0f), g.start) << g.id;
        EXPECT_EQ(ParameterGrid::snap(g.start, g.end, g.interval, g.end + 1.0f), g.end) << g.id;
    }
}

// Normalised values a host may set that are exact in binary and lie on the grid: the plug-in keeps
// them bit for bit, also through its saved state. JUCE's own float snapping moved these by one float
// step, so a reopened session reported values other than the ones the host had set.
TEST(ParameterGrid, HostValuesOnTheGridComeBackBitForBit)
{
    const std::pair<const char*, float> cases[] = {
        {"pan", 0.8125f},  {"pan", 0.875f},         {"pan", 0.9375f},
        {"pan", 0.0625f},  {"ratio", 0.875f},       {"ratio", 0.375f},
        {"ratio", 0.625f}, {"sideLowCutHz", 0.75f}, {"sideLowCutHz", 0.25f},
    };
    for (const auto& [id, normalised] : cases)
    {
        QuillmarAudioProcessor saved;
        auto* parameter = saved.apvts.getParameter(id);
        parameter->setValueNotifyingHost(normalised);
        EXPECT_EQ(parameter->getValue(), normalised) << id << " set to " << normalised;

        juce::MemoryBlock blob;
        saved.getStateInformation(blob);
        QuillmarAudioProcessor reopened;
        reopened.setStateInformation(blob.getData(), (int)blob.getSize());
        EXPECT_EQ(reopened.apvts.getParameter(id)->getValue(), normalised)
            << id << " restored from " << normalised;
    }
}
