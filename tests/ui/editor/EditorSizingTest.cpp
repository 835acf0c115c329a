#include "ui/editor/EditorSizing.h"

#include <gtest/gtest.h>

namespace
{
using Size = juce::Rectangle<int>;

void expectLimits(EditorSizing& sizing, Size min, Size max)
{
    const auto& c = sizing.getConstrainer();
    EXPECT_EQ(Size(c.getMinimumWidth(), c.getMinimumHeight()), min);
    EXPECT_EQ(Size(c.getMaximumWidth(), c.getMaximumHeight()), max);
}

// A host that answers each of the editor's requests with the size it imposes; returns the number of
// requests the editor made.
int insist(EditorSizing& sizing, Size imposed, int rounds)
{
    int requests = 0;
    for (int i = 0; i < rounds; ++i)
    {
        if (!sizing.sizeChanged(imposed).request)
            continue;
        ++requests;
        if (const auto size = sizing.takeRequest(imposed))
        {
            const auto correcting = sizing.correcting();
            sizing.sizeChanged(*size);
        }
    }
    return requests;
}
} // namespace

TEST(EditorSizing, EachViewHasItsLimitsAndItsSize)
{
    EditorSizing sizing;
    expectLimits(sizing, {500, 590}, {500, 590});

    struct Case
    {
        bool master;
        Size saved, shown, min, max;
    };
    const Case cases[] = {
        {true, {1300, 690}, {1300, 690}, {1000, 640}, {2400, 1200}},
        {true, {3000, 500}, {2400, 640}, {1000, 640}, {2400, 1200}},
        {false, {1300, 690}, {500, 590}, {500, 590}, {500, 590}},
        {true, {900, 1300}, {1000, 1200}, {1000, 640}, {2400, 1200}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(sizing.enterView(c.master, c.saved), c.shown) << c.saved.toString();
        expectLimits(sizing, c.min, c.max);
    }
}

// A host that imposes an illegal size once is asked for the size the view had; one that insists is
// asked a bounded number of times, after which the view is laid out at the legal size nearest to
// what it got (the window clips it).
TEST(EditorSizing, AnImposedSizeIsAskedAboutABoundedNumberOfTimes)
{
    EditorSizing sizing;
    sizing.enterView(true, {1300, 690});

    auto outcome = sizing.sizeChanged({500, 590});
    EXPECT_EQ(outcome.layout, Size(1300, 690));
    EXPECT_TRUE(outcome.request);
    EXPECT_FALSE(sizing.sizeChanged({500, 590}).request) << "one request at a time";
    EXPECT_EQ(sizing.takeRequest({500, 590}), Size(1300, 690));
    {
        const auto correcting = sizing.correcting();
        EXPECT_FALSE(sizing.sizeChanged({1300, 690}).store);
    }
    EXPECT_EQ(sizing.takeRequest({1300, 690}), std::nullopt) << "nothing left to ask";

    // The host insists.
    EXPECT_EQ(insist(sizing, {1000, 600}, 1000), EditorSizing::requestsPerImposedSize);
    outcome = sizing.sizeChanged({1000, 600});
    EXPECT_FALSE(outcome.request);
    EXPECT_EQ(outcome.layout, Size(1000, 640));
    EXPECT_FALSE(outcome.store);

    // A host that goes round many illegal sizes is asked about only so many of them.
    int requests = 0;
    for (int round = 0; round < 50; ++round)
        for (int i = 0; i < 20; ++i)
            requests += insist(sizing, {900 + i, 600}, 1);
    EXPECT_LE(requests, EditorSizing::requestsPerImposedSize * EditorSizing::imposedSizesTracked);

    // A legal size from outside (the host gave in, or the user resized) starts afresh; so does a
    // switch of views.
    EXPECT_TRUE(sizing.sizeChanged({1400, 700}).store);
    EXPECT_EQ(insist(sizing, {1000, 600}, 1000), EditorSizing::requestsPerImposedSize);
    sizing.enterView(false, {});
    EXPECT_EQ(insist(sizing, {1000, 600}, 1000), EditorSizing::requestsPerImposedSize);
    EXPECT_EQ(sizing.sizeChanged({1000, 600}).layout, Size(500, 590));
}

TEST(EditorSizing, OnlyLegalMasterViewSizesTheUserChoseAreStored)
{
    EditorSizing sizing;
    EXPECT_FALSE(sizing.sizeChanged({500, 590}).store) << "single view";
    EXPECT_FALSE(sizing.mayStore({1200, 700})) << "single view";

    {
        const auto switching = sizing.switching();
        sizing.enterView(true, {1200, 700});
        EXPECT_FALSE(sizing.sizeChanged({1200, 700}).store) << "the switch's own resize";
    }
    EXPECT_TRUE(sizing.sizeChanged({1500, 800}).store);
    EXPECT_FALSE(sizing.sizeChanged({500, 590}).store) << "illegal";
    EXPECT_FALSE(sizing.mayStore({500, 590})) << "illegal, when the window closes";

    // The correction stands until the user resizes again.
    ASSERT_TRUE(sizing.takeRequest({500, 590}).has_value());
    {
        const auto correcting = sizing.correcting();
        EXPECT_FALSE(sizing.sizeChanged({1500, 800}).store);
    }
    EXPECT_FALSE(sizing.mayStore({1500, 800}));
    EXPECT_TRUE(sizing.sizeChanged({1400, 750}).store);
}
