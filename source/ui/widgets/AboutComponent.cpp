/*
 * Draws the About overlay and routes its input to the owner's callbacks. The constructor styles
 * and adds the six labels, refresh fills the version, and resized places them from AboutCardLayout
 * with the same scale that paint uses for the card and panel, so text and shapes line up. Presses
 * outside the card, a bare Escape and the link all end in requestClose, which only calls onClose;
 * the link first hands the page address to openInBrowser. Nothing here hides or removes the
 * component.
 */
#include "ui/widgets/AboutComponent.h"

#include "ui/paint/Palette.h"
#include "ui/widgets/AboutCardLayout.h"

namespace
{
// Colours are 0xAARRGGBB; most carry a partial alpha so they blend with whatever is drawn beneath.
const juce::Colour dimming{0xad000000};
const juce::Colour cardShadow{0x7a000000};
const juce::Colour cardTopLeft{0xff14161e};
const juce::Colour cardBottomRight{0xff07080c};
// Palette's violet with its alpha byte replaced.
const juce::Colour violetGlow = Palette::violet().withAlpha(juce::uint8{0x1a});
const juce::Colour orangeGlow{0x13ff8833};
const juce::Colour cardBorder{0x16ffffff};
const juce::Colour contentShadow{0x47000000};
const juce::Colour contentTopLeft{0xeb1f1d27};
const juce::Colour contentBottomRight{0xf50d0f16};
const juce::Colour contentBorder{0x1dffffff};
const juce::Colour contentInnerBorder{0x09ffffff};

const juce::Colour linkColour{0xdbff8833};
const juce::Colour linkHoverColour{0xfaffffff};

// Shared by card and panel: a linear gradient running from the top-left corner to the bottom-right
// one, filled as a rounded rectangle.
void fillWithDiagonalGradient(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour topLeft,
                              juce::Colour bottomRight, float cornerSize)
{
    const auto r = area.toFloat();
    g.setGradientFill(
        juce::ColourGradient(topLeft, r.getX(), r.getY(), bottomRight, r.getRight(), r.getBottom(), false));
    g.fillRoundedRectangle(r, cornerSize);
}

// Sets the text without notifying listeners, left-aligned and vertically centred, in the given
// colour.
void styleRow(juce::Label& label, const juce::String& text, juce::Colour colour)
{
    label.setText(text, juce::dontSendNotification);
    label.setJustificationType(juce::Justification::centredLeft);
    label.setColour(juce::Label::textColourId, colour);
}
} // namespace

AboutComponent::LinkLabel::LinkLabel() : juce::Label({}, {})
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    // Takes its own clicks but none for children, so presses on the link reach mouseUp instead of
    // the overlay's mouseDown.
    setInterceptsMouseClicks(true, false);
}

AboutComponent::LinkLabel::~LinkLabel()
{
    // With the callback cleared, mouseUp finds nothing to call while the label is torn down.
    onClick = nullptr;
}

void AboutComponent::LinkLabel::setColours(juce::Colour normal, juce::Colour hover)
{
    normalColour = normal;
    hoverColour = hover;
    // Applies whichever colour matches the current hover state, so changing colours while hovered
    // keeps the hover look.
    setColour(juce::Label::textColourId, isHovered ? hoverColour : normalColour);
}

void AboutComponent::LinkLabel::mouseEnter(const juce::MouseEvent&)
{
    isHovered = true;
    setColour(juce::Label::textColourId, hoverColour);
}

void AboutComponent::LinkLabel::mouseExit(const juce::MouseEvent&)
{
    isHovered = false;
    setColour(juce::Label::textColourId, normalColour);
}

void AboutComponent::LinkLabel::mouseUp(const juce::MouseEvent&)
{
    // Fires on every release, wherever the mouse has moved by then.
    if (onClick)
        onClick();
}

AboutComponent::AboutComponent(juce::String name, juce::String tag, juce::String credit,
                               juce::String copyright, juce::String url)
    : productName(std::move(name)), tagline(std::move(tag)), creditLine(std::move(credit)),
      copyrightLine(std::move(copyright)), productUrl(std::move(url))
{
    // Children may take clicks too; the plain labels are switched off below, leaving only the link
    // with its own.
    setInterceptsMouseClicks(true, true);
    setWantsKeyboardFocus(true);

    styleRow(titleLabel, productName, juce::Colour(0xffffffff));
    styleRow(taglineLabel, tagline, juce::Colour(0xd6ffffff));
    styleRow(versionLabel, {}, juce::Colour(0xb8ffffff));
    styleRow(creditLabel, creditLine, juce::Colour(0xb8ffffff));
    styleRow(linkLabel, productUrl, linkColour);
    styleRow(copyrightLabel, copyrightLine, juce::Colour(0x80ffffff));

    // Presses on the plain rows belong to the card (inside it, so they close nothing).
    for (auto* label : {&titleLabel, &taglineLabel, &versionLabel, &creditLabel, &copyrightLabel})
        label->setInterceptsMouseClicks(false, false);
    linkLabel.setColours(linkColour, linkHoverColour);
    // Captures this; the label is a member, so the callback cannot outlive the component.
    linkLabel.onClick = [this] { openProductPage(); };

    // The cast gives the braced list one element type, Label*, which it could not deduce from a
    // mix of Label* and LinkLabel*.
    for (auto* label : {&titleLabel, &taglineLabel, &versionLabel, &creditLabel,
                        static_cast<juce::Label*>(&linkLabel), &copyrightLabel})
        addAndMakeVisible(*label);

    // Not yet showing while being constructed, so here refresh only fills the version line.
    refresh();

    // Font heights follow the same scale as the layout's lengths.
    const auto font = [this](float height, int style)
    { return juce::Font(juce::FontOptions({}, height * scale, style)); };
    titleLabel.setFont(font(23.0f, juce::Font::bold));
    taglineLabel.setFont(font(13.5f, juce::Font::plain));
    versionLabel.setFont(font(13.0f, juce::Font::plain));
    creditLabel.setFont(font(13.0f, juce::Font::plain));
    linkLabel.setFont(font(13.0f, juce::Font::plain));
    copyrightLabel.setFont(font(11.5f, juce::Font::plain));

    // Placed at once, before the owner gives a size; at 0 x 0 the layout's jmax clamps keep every
    // width and height at zero or above.
    resized();
    repaint();
}

AboutComponent::~AboutComponent() = default;

juce::String AboutComponent::versionLine(const juce::String& pluginVersion)
{
    const auto version = pluginVersion.trim();
    // A blank version falls back: "  " gives "Version 0.9", while " 1.2 " gives "Version 1.2".
    return "Version " + (version.isEmpty() ? juce::String("0.9") : version);
}

juce::String AboutComponent::pageAddress(const juce::String& url)
{
    return url.startsWithIgnoreCase("http") ? url : "https://" + url;
}

void AboutComponent::refresh()
{
    versionLabel.setText(versionLine(JucePlugin_VersionString), juce::dontSendNotification);

    // Focus can only be taken on screen; a visible card that is not showing cannot have it anyway.
    if (isShowing())
        grabKeyboardFocus();
    repaint();
}

void AboutComponent::openProductPage()
{
    // Without openInBrowser the click still closes the card.
    if (openInBrowser)
        openInBrowser(juce::URL(pageAddress(productUrl)));
    requestClose();
}

void AboutComponent::requestClose()
{
    if (onClose)
        onClose();
}

juce::Rectangle<int> AboutComponent::getCardBounds() const
{
    return AboutCardLayout::cardBounds(getWidth(), getHeight(), scale);
}

juce::Rectangle<int> AboutComponent::getContentBounds() const
{
    return AboutCardLayout::contentBounds(getCardBounds(), scale);
}

void AboutComponent::mouseDown(const juce::MouseEvent& event)
{
    // Presses on the plain rows or the panel land here too, but inside the card, so they do
    // nothing.
    if (!getCardBounds().contains(event.getPosition()))
        requestClose();
}

bool AboutComponent::keyPressed(const juce::KeyPress& key)
{
    // Only Escape without modifiers is taken; anything else returns false so it can be handled
    // elsewhere.
    if (key.getKeyCode() != juce::KeyPress::escapeKey || key.getModifiers().isAnyModifierKeyDown())
        return false;

    requestClose();
    return true;
}

void AboutComponent::resized()
{
    // Card and content are recomputed from the current size on every call, so the rows follow each
    // resize.
    const auto rows = AboutCardLayout::rows(getCardBounds(), getContentBounds(), scale);
    titleLabel.setBounds(rows.title);
    taglineLabel.setBounds(rows.tagline);
    versionLabel.setBounds(rows.version);
    creditLabel.setBounds(rows.credit);
    linkLabel.setBounds(rows.link);
    copyrightLabel.setBounds(rows.copyright);
}

void AboutComponent::paint(juce::Graphics& g)
{
    // Painted from back to front: dimming over everything, then the card, then the content panel
    // on top of it.
    g.fillAll(dimming);
    paintCard(g, getCardBounds());
    paintContentPanel(g, getContentBounds());
}

void AboutComponent::paintCard(juce::Graphics& g, juce::Rectangle<int> card) const
{
    const auto px = [this](int length) { return AboutCardLayout::scaled(length, scale); };
    const float corner = 16.0f * scale;

    // Drawn before the fill, so the card covers the shadow beneath it and only the edge, offset 8
    // scaled pixels down, remains visible.
    juce::DropShadow(cardShadow, px(22), {0, px(8)}).drawForRectangle(g, card);
    fillWithDiagonalGradient(g, card, cardTopLeft, cardBottomRight, corner);

    {
        // The glows are cut by the card's plain rectangle; only their inner parts show.
        juce::Graphics::ScopedSaveState saved(g);
        // The saved state restores the clip when the block ends, so the border below, which
        // straddles the card's edge, is not cut.
        g.reduceClipRegion(card);
        g.setColour(violetGlow);
        // The violet glow hangs off the top-right corner, the orange one off the bottom-left.
        g.fillEllipse(juce::Rectangle<int>(card.getRight() - px(150), card.getY() - px(86), px(210), px(170))
                          .toFloat());
        g.setColour(orangeGlow);
        g.fillEllipse(juce::Rectangle<int>(card.getX() - px(78), card.getBottom() - px(118), px(170), px(145))
                          .toFloat());
    }

    g.setColour(cardBorder);
    g.drawRoundedRectangle(card.toFloat(), corner, 1.0f * scale);
}

void AboutComponent::paintContentPanel(juce::Graphics& g, juce::Rectangle<int> content) const
{
    const auto px = [this](int length) { return AboutCardLayout::scaled(length, scale); };
    const float corner = 11.0f * scale;

    juce::DropShadow(contentShadow, px(10), {0, px(3)}).drawForRectangle(g, content);
    fillWithDiagonalGradient(g, content, contentTopLeft, contentBottomRight, corner);

    g.setColour(contentBorder);
    g.drawRoundedRectangle(content.toFloat(), corner, 1.0f * scale);

    g.setColour(contentInnerBorder);
    // Inset by 4 scaled pixels, with its corner shrunk by the same 4 but never below 7: at scale 1
    // that is max(11 - 4, 7) = 7.
    g.drawRoundedRectangle(content.reduced(px(4)).toFloat(), juce::jmax(corner - 4.0f * scale, 7.0f * scale),
                           1.0f * scale);
}
