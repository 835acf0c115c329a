#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// Helpers for driving components without a window: renderings, PNG artefacts and synthesised
// mouse gestures delivered the way the framework delivers them.
namespace UiTest
{
inline juce::File artifactsFolder()
{
    const char* fromEnvironment = std::getenv("QUILLMAR_ARTIFACTS");
    auto folder = fromEnvironment != nullptr && *fromEnvironment != 0
                      ? juce::File(juce::String::fromUTF8(fromEnvironment))
                      : juce::File::getCurrentWorkingDirectory().getChildFile("artifacts");
    folder.createDirectory();
    return folder;
}

inline void savePng(const juce::Image& image, const juce::String& fileName)
{
    auto file = artifactsFolder().getChildFile(fileName);
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat().writeImageToStream(image, out);
}

// How many pixels of two images of one size differ: 0 for the same picture.
inline int differingPixels(const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
    return count;
}

inline juce::Image render(juce::Component& component)
{
    component.setVisible(true);
    return component.createComponentSnapshot(component.getLocalBounds());
}

// The rendering laid over opaque black, as the editor's background shows it.
inline juce::Image renderOnBlack(juce::Component& component)
{
    juce::Image result(juce::Image::RGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(result);
    g.fillAll(juce::Colours::black);
    g.drawImageAt(render(component), 0, 0);
    return result;
}

inline juce::MouseEvent mouseEvent(juce::Component& target, juce::Point<float> position,
                                   juce::Point<float> downPosition, juce::ModifierKeys mods, bool dragged,
                                   int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return {juce::Desktop::getInstance().getMainMouseSource(),
            position,
            mods,
            juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation,
            juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY,
            &target,
            &target,
            now,
            downPosition,
            now,
            clicks,
            dragged};
}

// One press-drag-release gesture. The press goes to the front-most component under the pointer that
// takes clicks (as the framework's hit test finds it); drags and the release go to that component,
// with positions given in the root's coordinates.
class MouseGesture
{
public:
    explicit MouseGesture(juce::Component& rootComponent,
                          juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
        : root(rootComponent), buttons(button)
    {
        // The hit test only finds visible components; on screen the root would be showing.
        root.setVisible(true);
    }

    juce::Component* press(juce::Point<float> position, int clicks = 1)
    {
        target = root.getComponentAt(position);
        dragged = false;
        if (target != nullptr)
        {
            downPosition = local(position);
            target->mouseDown(mouseEvent(*target, downPosition, downPosition, buttons, false, clicks));
        }
        return target;
    }

    void drag(juce::Point<float> position)
    {
        dragged = true;
        if (target != nullptr)
            target->mouseDrag(mouseEvent(*target, local(position), downPosition, buttons, true));
    }

    void release(juce::Point<float> position, int clicks = 1)
    {
        if (target != nullptr)
            target->mouseUp(mouseEvent(*target, local(position), downPosition, buttons, dragged, clicks));
    }

    void click(juce::Point<float> position)
    {
        press(position);
        release(position);
    }

private:
    juce::Point<float> local(juce::Point<float> position) const
    {
        return target->getLocalPoint(&root, position);
    }

    juce::Component& root;
    juce::ModifierKeys buttons;
    juce::Component* target = nullptr;
    juce::Point<float> downPosition;
    bool dragged = false;
};
} // namespace UiTest
