/*
 * Tests the about card in four layers: the pure layout arithmetic in AboutCardLayout, the text
 * helpers versionLine and pageAddress, an AboutComponent built from the ProductInfo texts and
 * driven by synthetic mouse and key events, and the same component inside a real desktop window.
 * Both fixtures record the card's onClose and openInBrowser callbacks into a StringArray, so every
 * behaviour check compares the joined sequence of those events. The component tests size the card
 * to 500 x 590, which the layout table pins to card (54, 145, 392, 300); the hard-coded click
 * points and pixel probes all derive from that geometry. Rendering tests also save PNGs through
 * UiTest::savePng.
 */
#include "ui/widgets/AboutComponent.h"
#include "ui/RealWindow.h"
#include "ui/UiTestSupport.h"
#include "ui/widgets/AboutCardLayout.h"
#include "ui/widgets/ProductInfo.h"

#include <gtest/gtest.h>

namespace
{
using juce::Rectangle;

// One expected layout: the overlay size, followed by the card, the content panel and the six row
// rectangles that AboutCardLayout must derive from that size.
struct LayoutCase
{
    int width, height;
    Rectangle<int> card, content, title, tagline, version, credit, link, copyright;
};

// The single view (narrow card) and the master view at its default size (wide card).
const LayoutCase editorSizes[] = {
    {500,
     590,
     {54, 145, 392, 300},
     {76, 259, 348, 148},
     {76, 163, 348, 30},
     {76, 195, 348, 20},
     {94, 274, 312, 20},
     {94, 300, 312, 20},
     {94, 360, 312, 20},
     {94, 372, 312, 20}},
    {1200,
     700,
     {370, 191, 460, 318},
     {392, 305, 416, 166},
     {392, 209, 416, 30},
     {392, 241, 416, 20},
     {410, 320, 380, 20},
     {410, 346, 380, 20},
     {410, 406, 380, 20},
     {410, 436, 380, 20}},
};

// Runs the whole chain cardBounds, then contentBounds, then rows at each editor size; SCOPED_TRACE
// tags any failure with the size so the two table entries can be told apart.
TEST(AboutCardLayout, RectanglesAtTheEditorSizes)
{
    for (const auto& c : editorSizes)
    {
        const auto card = AboutCardLayout::cardBounds(c.width, c.height);
        const auto content = AboutCardLayout::contentBounds(card);
        const auto rows = AboutCardLayout::rows(card, content);
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        EXPECT_EQ(card, c.card);
        EXPECT_EQ(content, c.content);
        EXPECT_EQ(rows.title, c.title);
        EXPECT_EQ(rows.tagline, c.tagline);
        EXPECT_EQ(rows.version, c.version);
        EXPECT_EQ(rows.credit, c.credit);
        EXPECT_EQ(rows.link, c.link);
        EXPECT_EQ(rows.copyright, c.copyright);
    }
}

// The table pins both the switch between card shapes and the clamping. A width of 620 still gets
// the 392 x 300 card, and 621 gets 460 x 318. With height 300 the card shrinks to 300 - 48 = 252
// high at top 24. Width 300 gives 252, 49 gives 1, and 48 or less gives 0 while x stays at 24, so
// a 24-pixel margin is kept on each side.
TEST(AboutCardLayout, WideAbove620AndShrinksToTheAvailableArea)
{
    struct CardCase
    {
        int width, height;
        Rectangle<int> card;
    };
    const CardCase cases[] = {
        {620, 700, {114, 200, 392, 300}}, {621, 700, {80, 191, 460, 318}}, {621, 300, {80, 24, 460, 252}},
        {300, 590, {24, 145, 252, 300}},  {49, 590, {24, 145, 1, 300}},    {48, 590, {24, 145, 0, 300}},
        {10, 590, {24, 145, 0, 300}},     {0, 0, {24, 24, 0, 0}},          {2400, 1200, {970, 441, 460, 318}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AboutCardLayout::cardBounds(c.width, c.height), c.card) << c.width << " x " << c.height;

    // However small the overlay, no rectangle gets a negative size.
    for (int width = 0; width <= 700; width += 7)
        for (int height = 0; height <= 400; height += 9)
        {
            // A grid with steps of 7 and 9 from 0 x 0 to 700 x 400 covers both card shapes and the
            // collapsed sizes. ASSERT stops at the first negative rectangle rather than reporting
            // every grid point.
            const auto card = AboutCardLayout::cardBounds(width, height);
            const auto content = AboutCardLayout::contentBounds(card);
            const auto r = AboutCardLayout::rows(card, content);
            for (auto rect : {card, content, r.title, r.tagline, r.version, r.credit, r.link, r.copyright})
                ASSERT_TRUE(rect.getWidth() >= 0 && rect.getHeight() >= 0)
                    << width << " x " << height << ": " << rect.toString();
        }
}

// versionLine is expected to trim surrounding whitespace, including tabs and newlines, and prefix
// "Version ". Empty or whitespace-only input falls back to the 0.9 line. pageAddress keeps an http
// or https scheme in any letter case and prepends https only when no scheme is present.
TEST(AboutCardTexts, VersionLineAndPageAddress)
{
    const std::pair<const char*, const char*> versions[] = {
        {"0.9", "Version 0.9"}, {" 1.2.3\t", "Version 1.2.3"}, {"", "Version 0.9"}, {"  \n", "Version 0.9"}};
    for (auto [raw, line] : versions)
        EXPECT_EQ(AboutComponent::versionLine(raw), line) << raw;

    const std::pair<const char*, const char*> addresses[] = {
        {"https://kestervane.audio/quillmar", "https://kestervane.audio/quillmar"},
        {"HTTP://KESTERVANE.AUDIO/Q", "HTTP://KESTERVANE.AUDIO/Q"},
        {"http://kestervane.audio", "http://kestervane.audio"},
        {"kestervane.audio/quillmar", "https://kestervane.audio/quillmar"},
    };
    for (auto [url, address] : addresses)
        EXPECT_EQ(AboutComponent::pageAddress(url), address) << url;

    // The click tests expect an "open" event whose address begins with this same https prefix, so
    // the product URL must keep it.
    EXPECT_TRUE(ProductInfo::productUrl().startsWith("https://kestervane.audio/"));
}

// Builds the card from the ProductInfo texts with a URL that subclasses can replace. Both
// callbacks append to events, and the card is sized to the narrow editor size so that the first
// layout table entry applies.
struct AboutCardTest : ::testing::Test
{
    explicit AboutCardTest(juce::String url = ProductInfo::productUrl())
        : card(ProductInfo::productName(), ProductInfo::tagline(), ProductInfo::creditLine(),
               ProductInfo::copyrightLine(), std::move(url))
    {
        card.onClose = [this] { events.add("close"); };
        card.openInBrowser = [this](const juce::URL& address)
        { events.add("open " + address.toString(true)); };
        card.setSize(500, 590);
    }

    juce::Label& row(int index) { return *dynamic_cast<juce::Label*>(card.getChildComponent(index)); }

    AboutComponent card;
    juce::StringArray events;
};

TEST_F(AboutCardTest, RowsTextsColoursAndFonts)
{
    struct Row
    {
        juce::String text;
        juce::uint32 colour;
        float height;
        bool bold, takesClicks;
    };
    // Only the link row intercepts clicks. Presses on every other row therefore fall through to
    // the card, which the outside-press test depends on.
    const Row rows[] = {
        {"Quillmar", 0xffffffff, 23.0f, true, false},
        {"2D Stereo Panning", 0xd6ffffff, 13.5f, false, false},
        {"Version 0.9", 0xb8ffffff, 13.0f, false, false},
        {ProductInfo::creditLine(), 0xb8ffffff, 13.0f, false, false},
        {"https://kestervane.audio/quillmar", 0xdbff8833, 13.0f, false, true},
        {ProductInfo::copyrightLine(), 0x80ffffff, 11.5f, false, false},
    };
    ASSERT_EQ(card.getNumChildComponents(), 6);
    // The expected bounds are recomputed from the narrow-size card and content rectangles, so the
    // component must place its labels exactly where AboutCardLayout says.
    const auto layout = AboutCardLayout::rows({54, 145, 392, 300}, {76, 259, 348, 148});
    const Rectangle<int> bounds[] = {layout.title,  layout.tagline, layout.version,
                                     layout.credit, layout.link,    layout.copyright};

    for (int i = 0; i < 6; ++i)
    {
        auto& label = row(i);
        SCOPED_TRACE(rows[i].text);
        EXPECT_EQ(label.getText(), rows[i].text);
        EXPECT_EQ(label.findColour(juce::Label::textColourId).getARGB(), rows[i].colour);
        EXPECT_FLOAT_EQ(label.getFont().getHeight(), rows[i].height);
        EXPECT_EQ(label.getFont().isBold(), rows[i].bold);
        EXPECT_EQ(label.getFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
        EXPECT_EQ(label.getJustificationType(), juce::Justification::centredLeft);
        EXPECT_TRUE(label.isVisible());
        EXPECT_EQ(label.getBounds(), bounds[i]);
        bool self = false, children = false;
        label.getInterceptsMouseClicks(self, children);
        EXPECT_EQ(self, rows[i].takesClicks);
    }
    EXPECT_EQ(&row(4), &card.getLinkLabel());
    // The card starts hidden and is shown by its owner. It still wants keyboard focus, so Escape
    // can reach it once it is visible.
    EXPECT_FALSE(card.isVisible()) << "the owner shows the card";
    EXPECT_TRUE(card.getWantsKeyboardFocus());
}

// Every press, with either button, must land on the card itself; only a release outside the card
// rectangle produces close. Rectangle containment is half-open: (54, 145) is inside, (445, 444) is
// the last inside pixel, and x 446 (54 + 392) and y 445 (145 + 300) are outside.
TEST_F(AboutCardTest, PressesOutsideTheCardAskToClose)
{
    // Card (54, 145, 392, 300): right and bottom edges lie outside.
    struct Case
    {
        juce::Point<float> at;
        bool closes;
    };
    const Case cases[] = {
        {{5, 5}, true},      {{53, 200}, true},   {{446, 200}, true},
        {{250, 445}, true},  {{250, 144}, true},  {{54, 145}, false},
        {{445, 444}, false}, {{250, 300}, false}, {{100, 170}, false}, // title
        {{120, 205}, false}, {{150, 284}, false}, {{150, 382}, false}, // tagline, version, copyright
    };
    for (int button : {juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier})
        for (const auto& c : cases)
        {
            events.clear();
            UiTest::MouseGesture mouse(card, juce::ModifierKeys(button));
            EXPECT_EQ(mouse.press(c.at), &card)
                << c.at.toString() << ": plain rows leave presses to the card";
            mouse.release(c.at);
            EXPECT_EQ(events.joinIntoString(","), c.closes ? "close" : "")
                << c.at.toString() << " " << button;
        }
}

// Only a bare Escape closes and returns true. Escape with shift, ctrl, alt or command, and other
// keys, return false so they pass on. The list still holds just the one close at the end.
TEST_F(AboutCardTest, EscapeWithoutModifiersAsksToClose)
{
    using juce::KeyPress;
    using juce::ModifierKeys;
    EXPECT_TRUE(card.keyPressed(KeyPress(KeyPress::escapeKey)));
    EXPECT_EQ(events.joinIntoString(","), "close");

    for (int modifier : {ModifierKeys::shiftModifier, ModifierKeys::ctrlModifier, ModifierKeys::altModifier,
                         ModifierKeys::commandModifier})
        EXPECT_FALSE(card.keyPressed(KeyPress(KeyPress::escapeKey, ModifierKeys(modifier), 0))) << modifier;
    EXPECT_FALSE(card.keyPressed(KeyPress(KeyPress::returnKey)));
    EXPECT_FALSE(card.keyPressed(KeyPress('q')));
    EXPECT_EQ(events.joinIntoString(","), "close");
}

// The link acts on release, not on press: the release opens the page and then asks to close, in
// that order. The second gesture shows that the release need not be over the link and that the
// right button also counts.
TEST_F(AboutCardTest, LinkOpensTheProductPageThenAsksToClose)
{
    const juce::Point<float> onLink{150, 370};
    UiTest::MouseGesture mouse(card);
    EXPECT_EQ(mouse.press(onLink), &card.getLinkLabel());
    EXPECT_TRUE(events.isEmpty()) << "the press alone does nothing";
    mouse.release(onLink);
    EXPECT_EQ(events.joinIntoString(","), "open https://kestervane.audio/quillmar,close");

    // A release anywhere after a press on the link counts, with any button.
    events.clear();
    UiTest::MouseGesture rightDrag(card, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    rightDrag.press(onLink);
    rightDrag.drag({480, 20});
    rightDrag.release({480, 20});
    EXPECT_EQ(events.joinIntoString(","), "open https://kestervane.audio/quillmar,close");
}

// Reruns the fixture with a URL that has no scheme. The label shows the text as given, while the
// opened address gets https prepended, matching pageAddress.
struct AboutCardWithoutSchemeTest : AboutCardTest
{
    AboutCardWithoutSchemeTest() : AboutCardTest("kestervane.audio/quillmar") {}
};

TEST_F(AboutCardWithoutSchemeTest, LinkAddsHttps)
{
    UiTest::MouseGesture(card).click({150, 370});
    EXPECT_EQ(events.joinIntoString(","), "open https://kestervane.audio/quillmar,close");
    EXPECT_EQ(card.getLinkLabel().getText(), "kestervane.audio/quillmar");
}

// With onClose cleared, the outside click and Escape record nothing, yet Escape still returns
// true. The link click still records the open, so opening the page does not depend on onClose.
TEST_F(AboutCardTest, WithoutOnCloseNothingHappensButEscapeIsConsumed)
{
    card.onClose = nullptr;
    UiTest::MouseGesture mouse(card);
    mouse.click({5, 5});
    EXPECT_TRUE(card.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    mouse.click({150, 370});
    EXPECT_EQ(events.joinIntoString(","), "open https://kestervane.audio/quillmar");
}

// setColours takes the normal colour and then the hover colour. While the mouse is over the link,
// the new hover colour applies at once; after mouseExit the new normal colour applies.
TEST_F(AboutCardTest, LinkColourFollowsTheHover)
{
    auto& link = card.getLinkLabel();
    const auto textColour = [&] { return link.findColour(juce::Label::textColourId).getARGB(); };
    const auto event = UiTest::mouseEvent(link, {5, 5}, {5, 5}, {}, false);

    EXPECT_EQ(textColour(), 0xdbff8833u);
    link.mouseEnter(event);
    EXPECT_EQ(textColour(), 0xfaffffffu);
    link.setColours(juce::Colour(0xff112233), juce::Colour(0xff445566));
    EXPECT_EQ(textColour(), 0xff445566u) << "new colours apply to the current state";
    link.mouseExit(event);
    EXPECT_EQ(textColour(), 0xff112233u);
    EXPECT_EQ(link.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::PointingHandCursor));
}

// --- drawing ---

int brightPixels(const juce::Image& image, Rectangle<int> area)
{
    // Counts the pixels in area whose brightness exceeds 0.5, over the half-open ranges [x, right)
    // and [y, bottom). This gives a rough check that text was drawn there.
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt(x, y).getBrightness() > 0.5f ? 1 : 0;
    return count;
}

TEST_F(AboutCardTest, DrawsDimmingCardGlowsAndContentPanel)
{
    const Rectangle<int> cardArea{54, 145, 392, 300}, content{76, 259, 348, 148};
    const auto image = UiTest::render(card);
    const auto pixel = [&](int x, int y) { return image.getPixelAt(x, y); };

    EXPECT_EQ(pixel(5, 5).getARGB(), 0xad000000u) << "dimming overlay";
    EXPECT_EQ(pixel(495, 585).getARGB(), 0xad000000u);
    // Six pixels below the card lies inside the drop shadow, so its alpha must exceed the plain
    // dimming overlay's.
    EXPECT_GT(pixel(250, cardArea.getBottom() + 6).getAlpha(), 0xad) << "drop shadow under the card";

    // The card: opaque, dark, lighter at the top-left than at the bottom-right.
    const auto topLeft = pixel(cardArea.getX() + 12, cardArea.getY() + 12);
    const auto bottomRight = pixel(cardArea.getRight() - 12, cardArea.getBottom() - 12);
    EXPECT_EQ(topLeft.getAlpha(), 255);
    EXPECT_EQ(bottomRight.getAlpha(), 255);
    EXPECT_GT(topLeft.getBlue(), bottomRight.getBlue() + 8) << topLeft.toDisplayString(true);
    EXPECT_LT(topLeft.getBrightness(), 0.15f);

    // Violet glow in the top-right corner, orange glow in the bottom-left, both cut at the card.
    const auto violet = pixel(cardArea.getRight() - 40, cardArea.getY() + 20);
    const auto plainTop = pixel(cardArea.getX() + 120, cardArea.getY() + 20);
    EXPECT_GT(violet.getRed(), plainTop.getRed() + 10) << violet.toDisplayString(true);
    const auto orange = pixel(cardArea.getX() + 20, cardArea.getBottom() - 20);
    EXPECT_GT(orange.getRed(), orange.getBlue()) << orange.toDisplayString(true);
    const auto aboveCard = pixel(cardArea.getRight() - 40, cardArea.getY() - 10);
    // Ten pixels above the card, only the grey overlay remains, with red equal to blue, which
    // shows that the glow is clipped to the card.
    EXPECT_EQ(aboveCard.getRed(), aboveCard.getBlue()) << "no glow outside the card";

    // The content panel is lighter than the card around it and has an outline.
    const auto panel = pixel(content.getRight() - 8, content.getY() + 20);
    const auto cardBeside = pixel(cardArea.getRight() - 8, content.getY() + 20);
    EXPECT_GT(panel.getBrightness(), cardBeside.getBrightness() + 0.02f)
        << panel.toDisplayString(true) << " " << cardBeside.toDisplayString(true);
    // Outline check: the pixel on the content panel's top edge must be brighter than the one two
    // pixels inside it.
    EXPECT_GT(pixel(content.getCentreX(), content.getY()).getBrightness(),
              pixel(content.getCentreX(), content.getY() + 2).getBrightness());

    // Text is drawn in the rows.
    EXPECT_GT(brightPixels(image, {76, 163, 348, 30}), 40) << "title";
    // At this size the link row is (94, 360, 312, 20). Its text is counted with a red-high,
    // blue-low test rather than an exact colour, so antialiased pixels also count.
    int orangeText = 0;
    for (int y = 360; y < 380; ++y)
        for (int x = 94; x < 406; ++x)
            orangeText += pixel(x, y).getRed() > 150 && pixel(x, y).getBlue() < 100 ? 1 : 0;
    EXPECT_GT(orangeText, 20) << "link";
}

TEST_F(AboutCardTest, SavesRenderingsAtBothEditorSizes)
{
    UiTest::savePng(UiTest::renderOnBlack(card), "about-card-500x590.png");
    // Resizing must lay the labels out again; the link then matches the wide entry of the layout
    // table.
    card.setSize(1200, 700);
    UiTest::savePng(UiTest::renderOnBlack(card), "about-card-1200x700.png");
    EXPECT_EQ(card.getLinkLabel().getBounds(), (Rectangle<int>{410, 406, 380, 20}));
}

// In a real window: the card takes the focus when shown and refreshed, and real keys and clicks
// reach it through the framework.
struct AboutCardInWindow : ::testing::Test
{
    // The card fills a plain top component that is shown in a real window on the private X server.
    // It is added hidden and becomes visible and is refreshed only after the window exists.
    void SetUp() override
    {
        auto& server = UiTest::PrivateXServer::get();
        // ASSERT in SetUp is fatal, so without a running server the test body does not run and the
        // server's problem is reported instead.
        ASSERT_TRUE(server.isRunning()) << server.getProblem();

        card.onClose = [this] { events.add("close"); };
        card.openInBrowser = [this](const juce::URL& address)
        { events.add("open " + address.toString(true)); };
        top.setSize(500, 590);
        top.addChildComponent(card);
        card.setBounds(top.getLocalBounds());
        window = std::make_unique<UiTest::DesktopWindow>(top);
        card.setVisible(true);
        card.refresh();
    }

    // Destroys the window while top and card still exist.
    void TearDown() override { window.reset(); }

    juce::Component top;
    AboutComponent card{ProductInfo::productName(), ProductInfo::tagline(), ProductInfo::creditLine(),
                        ProductInfo::copyrightLine(), ProductInfo::productUrl()};
    std::unique_ptr<UiTest::DesktopWindow> window;
    juce::StringArray events;
};

// Events accumulate in order. Escape adds the first close, while shift+Escape adds nothing. The
// title click and the button-3 click inside the card add nothing; the button-3 click outside the
// card adds the second close. Hovering the link switches it to its hover colour. Clicking the link
// adds open and then the third close, four events in all.
TEST_F(AboutCardInWindow, FocusKeysAndClicks)
{
    ASSERT_TRUE(UiTest::waitFor([&] { return card.hasKeyboardFocus(false); }));

    window->key("shift+Escape");
    EXPECT_TRUE(events.isEmpty());
    window->key("Escape");
    EXPECT_TRUE(UiTest::waitFor([&] { return events.size() == 1; }));

    window->click({100, 170}); // title
    window->click({250, 300}, 3);
    window->click({10, 300}, 3); // outside, right button
    EXPECT_TRUE(UiTest::waitFor([&] { return events.size() == 2; }));

    window->move({150, 370});
    EXPECT_TRUE(UiTest::waitFor(
        [&] { return card.getLinkLabel().findColour(juce::Label::textColourId).getARGB() == 0xfaffffffu; }));
    window->click({150, 370});
    EXPECT_TRUE(UiTest::waitFor([&] { return events.size() == 4; }));
    EXPECT_EQ(events.joinIntoString(","), "close,close,open https://kestervane.audio/quillmar,close");
}
} // namespace
