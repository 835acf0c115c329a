/*
 * Checks that the image the sidebar keeps between paints always matches a fresh paint. One Window
 * is updated again and again through a list of registry changes. After each change, its paint is
 * compared pixel by pixel with a new Window that is built and painted once from the same snapshot.
 * Window puts a sidebar filling a 184 × 400 parent and renders the parent into a cleared ARGB
 * image.
 */
#include "ui/SidebarTestSupport.h"

#include <functional>

using namespace MasterTest;

namespace
{
// The sidebar keeps an image of itself between paints. What it shows after every refresh must be
// what a sidebar painted for the first time from the same registry shows.
class SidebarPaint : public RegistryFixture
{
protected:
    struct Window
    {
        Window()
        {
            parent.setSize(184, 400);
            parent.addAndMakeVisible(sidebar);
            sidebar.setBounds(parent.getLocalBounds());
        }

        juce::Image paint()
        {
            // The true argument clears the image, so the only pixels that can differ are the ones
            // the sidebar paints.
            juce::Image image(juce::Image::ARGB, parent.getWidth(), parent.getHeight(), true);
            juce::Graphics g(image);
            parent.paintEntireComponent(g, true);
            return image;
        }

        juce::Component parent;
        MasterSidebarComponent sidebar;
    };

    juce::Image paintFresh()
    {
        // This Window lives only for this call, so it is painted exactly once and has no kept
        // image.
        Window fresh;
        fresh.sidebar.updateFromSnapshot(registry->getSnapshot());
        return fresh.paint();
    }
};
} // namespace

TEST_F(SidebarPaint, TheKeptImageFollowsEveryChangeOfTheRows)
{
    // Twenty rows need 27 × 20 + 19 = 559 pixels, more than the 400 available, so the list
    // scrolls.
    for (int i = 0; i < 20; ++i) // more rows than the 400 pixels show
        publish(juce::String::formatted("id%02d", i), "Track " + juce::String(i));

    Window kept;
    kept.sidebar.updateFromSnapshot(registry->getSnapshot());
    // This first paint gives the sidebar an image to keep before any change is made.
    kept.paint();

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"a rename", [this] { publish("id03", "A much longer name than fits"); }},
        {"hidden", [this] { registry->toggleShown("id01"); }},
        {"muted", [this] { registry->toggleMute("id02"); }},
        {"soloed", [this] { registry->toggleSolo("id05"); }},
        {"selected", [this] { registry->setSelected("id00"); }},
        {"shown again, solo off",
         [this]
         {
             registry->toggleShown("id01");
             registry->toggleSolo("id05");
         }},
        {"a new row", [this] { publish("id99", "New"); }},
        {"a row gone", [this] { registry->removeInstance("id00"); }},
        {"rows gone until all fit",
         [this]
         {
             // This removes id01 to id11; with id00 already gone, id12 to id19 and id99 remain,
             // and their 9 × 27 + 19 = 262 pixels fit in 400.
             for (int i = 1; i < 12; ++i)
                 registry->removeInstance(juce::String::formatted("id%02d", i));
         }},
    };

    for (const auto& [what, change] : changes)
    {
        change();
        kept.sidebar.updateFromSnapshot(registry->getSnapshot());
        // Any differing pixel fails the test, and the step's label names the change that caused
        // it.
        EXPECT_EQ(UiTest::differingPixels(kept.paint(), paintFresh()), 0) << what;
    }
}
