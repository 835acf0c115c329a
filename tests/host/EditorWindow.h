#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A top-level window showing a hosted instance's editor at its origin, so that window coordinates
// are editor coordinates. It follows the editor when the plug-in resizes itself, and resizes the
// editor when the window is resized from outside (as a host's frame would).
class EditorWindow : public juce::Component
{
public:
    EditorWindow(std::unique_ptr<juce::AudioProcessorEditor> editor, juce::Point<int> topLeft);
    ~EditorWindow() override;

    // The X window, for xdotool and screenshots.
    juce::String getWindowId() const;
    juce::AudioProcessorEditor& getEditor() { return *editor; }

    void childBoundsChanged(juce::Component* child) override;
    void resized() override;

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    JUCE_DECLARE_NON_COPYABLE(EditorWindow)
};
