/*
 * Computes every rectangle of the About card from the overlay size and a scale, passing each fixed
 * length through scaled. cardBounds places the card, contentBounds trims it to the inner panel,
 * and rows lays out the text rows from both, so the three are called in that order with the same
 * scale.
 */
#include "ui/widgets/AboutCardLayout.h"

namespace AboutCardLayout
{
namespace
{
struct Scaler
{
    float scale;
    // Lets each function write px(24) for a length at the current scale.
    int operator()(int length) const { return scaled(length, scale); }
};
} // namespace

int scaled(int length, float scale)
{
    return juce::roundToInt(static_cast<float>(length) * scale);
}

juce::Rectangle<int> cardBounds(int overlayWidth, int overlayHeight, float scale)
{
    const Scaler px{scale};
    const int margin = px(24);
    const int availableWidth = juce::jmax(0, overlayWidth - 2 * margin);
    const int availableHeight = juce::jmax(0, overlayHeight - 2 * margin);
    // The breakpoint is scaled too, so at scale 2 the card turns wide only above 1240 pixels.
    const bool wide = overlayWidth > px(620);
    const int width = juce::jmin(availableWidth, wide ? px(460) : px(392));
    const int height = juce::jmin(availableHeight, wide ? px(318) : px(300));
    // Centres within the margin-reduced area: for an 800 x 600 overlay at scale 1 the area is 752
    // x 552, and the wide 460 x 318 card lands at (24 + 376 - 230, 24 + 276 - 159) = (170, 141).
    return {margin + availableWidth / 2 - width / 2, margin + availableHeight / 2 - height / 2, width,
            height};
}

juce::Rectangle<int> contentBounds(juce::Rectangle<int> card, float scale)
{
    const Scaler px{scale};
    auto content = card.reduced(px(22));
    // The header's title and tagline sit in the removed top strip; rows places them from the card,
    // not from the content.
    content.removeFromTop(px(92));
    content.removeFromBottom(px(16));
    return content;
}

Rows rows(juce::Rectangle<int> card, juce::Rectangle<int> content, float scale)
{
    const Scaler px{scale};
    const int headerLeft = card.getX() + px(22);
    const int headerWidth = juce::jmax(0, card.getWidth() - px(44));
    const int titleTop = card.getY() + px(18);
    const int titleHeight = px(30);

    const int left = content.getX() + px(18);
    const int width = juce::jmax(0, content.getWidth() - px(36));
    const int rowHeight = px(20);
    const int rowStep = rowHeight + px(6);
    const int top = content.getY() + px(15);

    Rows r;
    r.title = {headerLeft, titleTop, headerWidth, titleHeight};
    r.tagline = {headerLeft, titleTop + titleHeight + px(2), headerWidth, rowHeight};
    r.version = {left, top, width, rowHeight};
    r.credit = {left, top + rowStep, width, rowHeight};
    r.link = {left, top + 2 * rowStep + rowHeight + px(14), width, rowHeight};
    // Anchored to the content's bottom, not to the rows above: its bottom edge ends about 15
    // scaled pixels above the content's bottom, or at top when the content is shorter than 30.
    r.copyright = {left, top + juce::jmax(0, content.getHeight() - px(30)) - rowHeight, width, rowHeight};
    return r;
}
} // namespace AboutCardLayout
