#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The About overlay: dims whatever it covers and shows a card with the product's name, tagline,
// version, credit, product page link and copyright. It never hides itself; clicks outside the card,
// Escape and the link ask the owner to close it through onClose.
class AboutComponent : public juce::Component
{
public:
    // The product page link: a label with a hover colour that reports every release after a press.
    class LinkLabel : public juce::Label
    {
    public:
        LinkLabel();
        ~LinkLabel() override;

        void setColours(juce::Colour normal, juce::Colour hover);

        void mouseEnter(const juce::MouseEvent& event) override;
        void mouseExit(const juce::MouseEvent& event) override;
        void mouseUp(const juce::MouseEvent& event) override;

        std::function<void()> onClick;

    private:
        bool isHovered = false;
        juce::Colour normalColour{0xbfffffff};
        juce::Colour hoverColour{0xfaffffff};

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LinkLabel)
    };

    AboutComponent(juce::String productName, juce::String tagline, juce::String creditLine,
                   juce::String copyrightLine, juce::String productUrl);
    ~AboutComponent() override;

    // Rewrites the version line and, if the card is showing, takes the keyboard focus.
    void refresh();

    std::function<void()> onClose;

    // Opens the product page; replaceable so that tests need no browser.
    std::function<void(const juce::URL&)> openInBrowser = [](const juce::URL& url)
    { url.launchInDefaultBrowser(); };

    // "Version " and the trimmed version, "0.9" when that is empty.
    static juce::String versionLine(const juce::String& pluginVersion);
    // The address opened by the link: as given when it starts with "http", else with "https://".
    static juce::String pageAddress(const juce::String& productUrl);

    LinkLabel& getLinkLabel() { return linkLabel; }

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;

private:
    juce::Rectangle<int> getCardBounds() const;
    juce::Rectangle<int> getContentBounds() const;
    void openProductPage();
    void requestClose();
    void paintCard(juce::Graphics& g, juce::Rectangle<int> card) const;
    void paintContentPanel(juce::Graphics& g, juce::Rectangle<int> content) const;

    juce::String productName, tagline, creditLine, copyrightLine, productUrl;
    juce::Label titleLabel, taglineLabel, versionLabel, creditLabel, copyrightLabel;
    LinkLabel linkLabel;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutComponent)
};
