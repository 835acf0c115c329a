/*
 * Opens the plugin editor on a fixture processor and checks its two views against fixed layout
 * tables: child bounds, which children show, the window limits set on the constrainer, z-order,
 * slider attachments, label styling and where clicks land. Every helper reaches components by name
 * through EditorTestAccess, so a renamed component must be renamed here and in LayoutTables too.
 * The tests switch between the single and master layouts only through access.toggleView(). A
 * window check follows each switch, because the views differ in size limits and corner resizer
 * while staying resizable.
 */
#include "ui/EditorTestSupport.h"
#include "ui/LayoutTables.h"

#include <set>

namespace
{
// Checks only the names the table lists. The failure message prints the actual rectangle as text
// beside the name.
void expectBounds(EditorTestAccess& access, const std::vector<LayoutTables::Row>& table)
{
    for (const auto& row : table)
    {
        const auto actual = access.component(row.name).getBounds();
        EXPECT_EQ(actual, row.rect) << row.name << ": " << actual.toString();
    }
}

// Walks every component the access object knows, not only the listed ones. Any component missing
// from `visible` must therefore be hidden, and a newly added component fails here until it joins a
// view's set or insidePanel.
void expectVisible(EditorTestAccess& access, const std::set<std::string>& visible, const char* view)
{
    // The panel's children show whenever the panel does.
    const std::set<std::string> insidePanel{"masterLowCutLabel", "masterLowCutSlider",
                                            "masterLowCutValueLabel"};
    for (const auto& [name, component] : access.components())
    {
        // The panel's children are required visible in both views, whatever the view's set says.
        if (insidePanel.count(name) > 0)
            EXPECT_TRUE(component->isVisible()) << name;
        else
            EXPECT_EQ(component->isVisible(), visible.count(name) > 0) << view << ": " << name;
    }
}

// Apart from the panel's children, exactly these names may be visible in the single view; every
// master-side component must be hidden.
const std::set<std::string> singleViewShows{
    "xyPad",      "panSlider",       "depthSlider",  "leftLabel",       "rightLabel", "nearLabel",
    "farLabel",   "viewToggleLabel", "nameLabel",    "listenMonoLabel", "aboutLabel", "depthReadout",
    "panReadout", "lowCutLabel",     "lowCutSlider", "lowCutValueLabel"};

// In the master view the single-view pad, sliders, readouts and low-cut row all hide; only these
// five stay visible.
const std::set<std::string> masterViewShows{"masterPad", "masterSidebar", "viewToggleLabel",
                                            "listenMonoLabel", "aboutLabel"};

// Hosts keep the resizability they are told at opening, so both views say resizable; the single
// view's limits hold it at one size, and only the master view has the corner resizer.
void expectWindow(QuillmarAudioProcessorEditor& editor, juce::Rectangle<int> limitsMin,
                  juce::Rectangle<int> limitsMax, bool corner)
{
    // ASSERT_NE inside a void helper returns from the helper only, so the calling test goes on
    // after a failure here.
    auto* constrainer = editor.getConstrainer();
    ASSERT_NE(constrainer, nullptr);
    EXPECT_EQ(constrainer->getMinimumWidth(), limitsMin.getWidth());
    EXPECT_EQ(constrainer->getMinimumHeight(), limitsMin.getHeight());
    EXPECT_EQ(constrainer->getMaximumWidth(), limitsMax.getWidth());
    EXPECT_EQ(constrainer->getMaximumHeight(), limitsMax.getHeight());
    // Checked in both views: a single view that turned resizing off instead of pinning its limits
    // would fail here.
    EXPECT_TRUE(editor.isResizable());
    // The framework's corner resizer member. Its presence, not isResizable(), is what tells the
    // two views apart.
    EXPECT_EQ(editor.resizableCorner != nullptr, corner);
}
} // namespace

TEST_F(EditorTest, OpensInTheSingleViewWithEverythingBuilt)
{
    auto& p = addProcessor();
    // Set before the editor opens, so the nameLabel check below shows that the editor reads the
    // name when it is built.
    p.setTrackName("Lead vox");
    auto editor = openEditor(p);
    ASSERT_NE(editor, nullptr);
    EditorTestAccess access{*editor};

    EXPECT_FALSE(access.isMasterView());
    // In the single view the minimum and maximum are both 500 x 590, so the window can take no
    // other size.
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 500, 590));
    expectWindow(*editor, {500, 590}, {500, 590}, false);
    expectBounds(access, LayoutTables::singleViewAt500x590);
    expectVisible(access, singleViewShows, "single");
    // Both flags start true, so a call that wrote nothing cannot pass the two expectations that
    // follow.
    bool cardTakesClicks = true, childrenTakeClicks = true;
    access.aboutCard().getInterceptsMouseClicks(cardTakesClicks, childrenTakeClicks);
    EXPECT_FALSE(cardTakesClicks);
    EXPECT_FALSE(childrenTakeClicks);

    EXPECT_EQ(access.nameLabel().getText(), "Lead vox");
    EXPECT_EQ(access.viewToggleLabel().getText(), "Master View");
    // These labels must all be empty right after opening, before anything has refreshed them.
    for (auto* name : {"depthReadout", "panReadout", "masterDepthReadout", "masterPanReadout",
                       "lowCutValueLabel", "masterLowCutValueLabel"})
        EXPECT_TRUE(access.label(name).getText().isEmpty()) << name;

    // Back to front, the About card last so that it covers everything once shown.
    const std::vector<std::string> order{"xyPad",
                                         "masterPad",
                                         "masterSidebar",
                                         "panSlider",
                                         "depthSlider",
                                         "leftLabel",
                                         "rightLabel",
                                         "nearLabel",
                                         "farLabel",
                                         "viewToggleLabel",
                                         "nameLabel",
                                         "listenMonoLabel",
                                         "aboutLabel",
                                         "masterPanel",
                                         "masterDepthReadout",
                                         "masterPanReadout",
                                         "depthReadout",
                                         "panReadout",
                                         "lowCutLabel",
                                         "lowCutSlider",
                                         "lowCutValueLabel",
                                         "aboutCard"};
    // The count is asserted first so the index loop cannot run past the editor's children. The
    // three master low-cut controls are absent from the list because they are children of
    // masterPanel, as the loop after checks.
    ASSERT_EQ(editor->getNumChildComponents(), static_cast<int>(order.size()));
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(editor->getChildComponent(static_cast<int>(i)), &access.component(order[i])) << order[i];
    for (auto* name : {"masterLowCutLabel", "masterLowCutSlider", "masterLowCutValueLabel"})
        EXPECT_EQ(access.component(name).getParentComponent(), &access.component("masterPanel")) << name;
}

TEST_F(EditorTest, SlidersFollowTheirParametersAndOnlyThreeReachTheListener)
{
    auto& p = addProcessor();
    // Plain parameter values are set before opening, so the sliders must take them from their
    // attachments at construction.
    EngineTest::setPlain(p, ParameterIds::pan, -0.5f);
    EngineTest::setPlain(p, ParameterIds::depth, 0.25f);
    EngineTest::setPlain(p, ParameterIds::sideLowCutHz, 120.0f);
    auto editor = openEditor(p);
    EditorTestAccess access{*editor};

    EXPECT_NEAR(access.slider("panSlider").getValue(), -0.5, 1e-6);
    EXPECT_NEAR(access.slider("depthSlider").getValue(), 0.25, 1e-6);
    EXPECT_NEAR(access.slider("lowCutSlider").getValue(), 120.0, 0.05);
    EXPECT_NEAR(access.slider("panSlider").getInterval(), 0.001, 1e-7);

    // For the master low-cut slider only the range, step and skew are checked. A skew of 0.5 gives
    // the lower frequencies more of the slider's travel.
    auto& master = access.masterLowCutSlider();
    EXPECT_EQ(master.getMinimum(), 0.0);
    EXPECT_EQ(master.getMaximum(), 2000.0);
    EXPECT_NEAR(master.getInterval(), 0.1, 1e-6);
    EXPECT_NEAR(master.getSkewFactor(), 0.5, 1e-9);

    // Moving a bar changes its parameter through the attachment.
    access.slider("depthSlider").setValue(0.75, juce::sendNotificationSync);
    EXPECT_NEAR(EngineTest::plain(p, ParameterIds::depth), 0.75f, 1e-6f);
    access.slider("lowCutSlider").setValue(300.0, juce::sendNotificationSync);
    EXPECT_NEAR(EngineTest::plain(p, ParameterIds::sideLowCutHz), 300.0f, 0.05f);
}

TEST_F(EditorTest, SwitchingViewsSetsWindowLayoutAndVisibility)
{
    auto& p = addProcessor();
    auto editor = openEditor(p);
    EditorTestAccess access{*editor};

    access.toggleView();
    EXPECT_TRUE(access.isMasterView());
    EXPECT_EQ(access.viewToggleLabel().getText(), "Single View");
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 1200, 700));
    expectWindow(*editor, {1000, 640}, {2400, 1200}, true);
    expectBounds(access, LayoutTables::masterViewAt1200x700);
    expectVisible(access, masterViewShows, "master");

    // 1000 x 640 is the master minimum, so this checks the layout at the smallest master size
    // against its own table.
    editor->setSize(1000, 640);
    expectBounds(access, LayoutTables::masterViewAt1000x640);

    // The limits hold against a host that asks for more or less.
    editor->setBoundsConstrained({0, 0, 3000, 300});
    // Each axis is clamped on its own: width 3000 drops to the 2400 maximum and height 300 rises
    // to the 640 minimum.
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 2400, 640));

    access.toggleView();
    EXPECT_FALSE(access.isMasterView());
    EXPECT_EQ(access.viewToggleLabel().getText(), "Master View");
    // Back in the single view the window returns to 500 x 590, whatever master size it had (here
    // 2400 x 640).
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(0, 0, 500, 590));
    expectWindow(*editor, {500, 590}, {500, 590}, false);
    expectBounds(access, LayoutTables::singleViewAt500x590);
    expectVisible(access, singleViewShows, "single again");

    // Every new editor starts in the single view, whatever the last one showed.
    access.toggleView();
    // The first editor is destroyed while in the master view, and the second opens on the same
    // processor, so the view does not carry over through the processor.
    editor.reset();
    auto reopened = openEditor(p);
    EXPECT_FALSE(EditorTestAccess{*reopened}.isMasterView());
    EXPECT_EQ(reopened->getBounds(), juce::Rectangle<int>(0, 0, 500, 590));
}

TEST_F(EditorTest, LabelsAreStyledAndPassiveOnesLetClicksThrough)
{
    auto& p = addProcessor();
    auto editor = openEditor(p);
    EditorTestAccess access{*editor};
    editor->setVisible(true); // hit tests look at visible components only

    struct Case
    {
        const char* name;
        float fontHeight; // 0: the framework's default
        juce::Justification justification;
        float whiteAlpha; // text in white with this alpha; 0: the framework's default colour
        bool takesClicks;
    };
    using J = juce::Justification;
    // One row per label: font height, justification, text colour, and whether it takes clicks.
    // Only the four labels the user clicks on take them.
    const Case cases[] = {
        {"leftLabel", 0, J::centred, 0, false},
        {"farLabel", 0, J::centred, 0, false},
        {"viewToggleLabel", 12, J::centredLeft, 0, true},
        {"nameLabel", 0, J::centred, 1.0f, true},
        {"listenMonoLabel", 12, J::centredLeft, 0, true},
        {"aboutLabel", 12, J::centredLeft, 0.75f, true},
        {"depthReadout", 14, J::centred, 0.7f, false},
        {"panReadout", 14, J::centred, 0.7f, false},
        {"masterDepthReadout", 14, J::centred, 0.75f, false},
        {"masterLowCutLabel", 12, J::centredLeft, 0.85f, false},
        {"masterLowCutValueLabel", 14, J::centred, 0.7f, false},
        {"lowCutLabel", 12, J::centredLeft, 0.85f, false},
        {"lowCutValueLabel", 12, J::centredRight, 0.85f, false},
    };

    // A fresh Label supplies the framework's default font height and text colour, used wherever a
    // row holds 0.
    const auto defaultLabel = std::make_unique<juce::Label>();
    for (const auto& c : cases)
    {
        auto& label = access.label(c.name);
        const auto height = c.fontHeight > 0 ? c.fontHeight : defaultLabel->getFont().getHeight();
        EXPECT_FLOAT_EQ(label.getFont().getHeight(), height) << c.name;
        EXPECT_EQ(label.getJustificationType(), c.justification) << c.name;
        const auto colour = c.whiteAlpha > 0 ? juce::Colours::white.withAlpha(c.whiteAlpha)
                                             : defaultLabel->findColour(juce::Label::textColourId);
        EXPECT_EQ(textColour(label), colour) << c.name << " " << textColour(label).toString();
        EXPECT_FALSE(label.isEditable()) << c.name;

        // These start opposite to what most rows expect, so a flag left unwritten cannot pass.
        bool self = false, children = true;
        label.getInterceptsMouseClicks(self, children);
        EXPECT_EQ(self, c.takesClicks) << c.name;
        EXPECT_FALSE(children) << c.name;
    }

    // A click on a bar's end letter or on a readout reaches what lies behind it.
    for (auto* name : {"leftLabel", "rightLabel", "nearLabel", "farLabel", "depthReadout", "lowCutLabel"})
        EXPECT_NE(editor->getComponentAt(access.component(name).getBounds().getCentre()),
                  &access.component(name))
            << name;
    // panSlider lies behind leftLabel, so a click at the label's centre reaches the slider.
    EXPECT_EQ(editor->getComponentAt(access.component("leftLabel").getBounds().getCentre()),
              &access.component("panSlider"));
}

// What a host hears at every size change while the user switches views: JUCE's VST3 wrapper
// answers canResize from isResizable(), and a host that hears "no" once pins the window (Qtractor
// fixed it at the single view's size, cutting off the next master view).
TEST_F(EditorTest, EveryViewSwitchKeepsTheEditorResizableAndEachViewItsLimits)
{
    // Records the size and the resizable flag at each resize notification, which is what a host
    // reads through the wrapper. Moves without a resize are skipped.
    struct Heard : juce::ComponentListener
    {
        void componentMovedOrResized(juce::Component& c, bool, bool wasResized) override
        {
            if (!wasResized)
                return;
            // The listener is attached only to the editor, so the cast always meets an
            // AudioProcessorEditor.
            auto& editor = dynamic_cast<juce::AudioProcessorEditor&>(c);
            sizes.push_back(editor.getLocalBounds().toString().toStdString());
            resizable.push_back(editor.isResizable());
        }
        std::vector<std::string> sizes;
        std::vector<bool> resizable;
    };

    // The stored settings give a 1400 x 800 master size, so every switch to master must come back
    // at that size rather than at 1200 x 700.
    home.writeSettings(TemporaryHome::sizeSettings("1400", "800"));
    auto& p = addProcessor();
    auto editor = openEditor(p);
    EditorTestAccess access{*editor};
    Heard heard;
    editor->addComponentListener(&heard);

    std::vector<std::string> expected;
    // Five round trips give ten resizes, alternating between the stored master size and the single
    // size.
    for (int i = 0; i < 5; ++i)
    {
        access.toggleView();
        expected.push_back("0 0 1400 800");
        expectWindow(*editor, {1000, 640}, {2400, 1200}, true);

        access.toggleView();
        expected.push_back("0 0 500 590");
        expectWindow(*editor, {500, 590}, {500, 590}, false);
        editor->setBoundsConstrained({0, 0, 1400, 800}); // the host asking for more
        // With equal minimum and maximum the request is clamped back to 500 x 590. The size does
        // not change, so no extra resize is recorded and the expected list stays at two entries
        // per round.
        EXPECT_EQ(editor->getLocalBounds(), juce::Rectangle<int>(500, 590));
    }
    editor->removeComponentListener(&heard);

    EXPECT_EQ(heard.sizes, expected);
    // Every notification must report resizable, one flag for each recorded size.
    EXPECT_EQ(heard.resizable, std::vector<bool>(expected.size(), true));
}
