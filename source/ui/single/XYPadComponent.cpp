#include "ui/single/XYPadComponent.h"

#include "engine/ParameterIds.h"
#include "ui/paint/Palette.h"
#include "ui/paint/TrailImage.h"
#include "ui/single/PadGeometry.h"

namespace
{
const juce::Colour padBackground{0xff000000};
const juce::Colour crosshairColour = juce::Colours::white.withAlpha(0.2f);
const juce::Colour levelCircleColour{0xffffffff};
const juce::Colour chaosRingColour = Palette::violet(0.8f);
constexpr float trailFadePerPaint = 0.95f;

juce::Rectangle<float> circleBounds(juce::Point<float> centre, float radius)
{
    return {centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius};
}
} // namespace

XYPadComponent::XYPadComponent(QuillmarAudioProcessor& processor, juce::Slider& pan, juce::Slider& depth)
    : processorRef(processor), panSlider(pan), depthSlider(depth)
{
}

XYPadComponent::~XYPadComponent() = default;

// Read at every mouse event: the bars may have moved since the last resize.
juce::Rectangle<float> XYPadComponent::currentField() const
{
    return PadGeometry::fieldFromBars(panSlider.getBounds(), depthSlider.getBounds());
}

void XYPadComponent::updateFromSliders()
{
    dotPosition = PadGeometry::pointFor(padArea, panSlider.getValue(), depthSlider.getValue());
    repaint();
}

void XYPadComponent::mouseDown(const juce::MouseEvent& event)
{
    dragging = PadGeometry::pressStartsDrag(currentField(), event.position);
    if (dragging)
    {
        dragStartMouse = event.position;
        dragStartDot = dotPosition;
    }
}

void XYPadComponent::mouseDrag(const juce::MouseEvent& event)
{
    const auto field = currentField();
    if (!dragging || field.isEmpty())
        return;

    const auto target = PadGeometry::dragTarget(field, dragStartMouse, dragStartDot, event.position);
    dotPosition = target;
    repaint();

    // Both are set on every event, pan first. Setting pan may already move the point back to the
    // sliders' values (through the attachments), so depth is taken from the target, not the point.
    setParameter(ParameterIds::pan, PadGeometry::panAt(field, target.x));
    setParameter(ParameterIds::depth, PadGeometry::depthAt(field, target.y));
}

void XYPadComponent::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

void XYPadComponent::setParameter(const juce::String& parameterId, float value)
{
    if (auto* parameter = processorRef.apvts.getParameter(parameterId))
    {
        const auto& range = parameter->getNormalisableRange();
        parameter->setValueNotifyingHost(range.convertTo0to1(range.snapToLegalValue(value)));
    }
}

void XYPadComponent::paint(juce::Graphics& g)
{
    g.fillAll(padBackground);

    if (trailImage.isValid())
        g.drawImage(trailImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    g.setColour(crosshairColour);
    const float dashes[] = {4.0f, 4.0f};
    g.drawDashedLine({padArea.getX(), dotPosition.y, padArea.getRight(), dotPosition.y}, dashes, 2, 1.0f);
    g.drawDashedLine({dotPosition.x, padArea.getY(), dotPosition.x, padArea.getBottom()}, dashes, 2, 1.0f);

    const float levelRadius =
        PadGeometry::levelRadius(PadGeometry::singleViewScale, processorRef.midRms.load());
    g.setColour(levelCircleColour);
    g.drawEllipse(circleBounds(dotPosition, levelRadius), 1.0f);

    stampChaosRing(PadGeometry::ringRadius(PadGeometry::singleViewScale, processorRef.chaos.load(),
                                           processorRef.sideRms.load()));
}

// The ring drawn now shows with the next paint; the trail fades once per paint.
void XYPadComponent::stampChaosRing(float radius)
{
    if (!trailImage.isValid())
        return;

    TrailImage::fade(trailImage, trailFadePerPaint);
    juce::Graphics trail(trailImage);
    trail.setColour(chaosRingColour);
    trail.drawEllipse(circleBounds(dotPosition, radius), 1.0f);
}

void XYPadComponent::resized()
{
    // A pad without area keeps no trail (an image needs a size).
    trailImage = getLocalBounds().isEmpty()
                     ? juce::Image()
                     : juce::Image(juce::Image::ARGB, getWidth(), getHeight(), true, juce::NativeImageType());
    padArea = currentField();
    updateFromSliders();
}
