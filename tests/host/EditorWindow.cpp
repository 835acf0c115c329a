/*
 * Shows a plug-in editor in a top-level desktop window that owns the editor and matches its size
 * both ways. The window resizes when the editor changes its own size, and the editor fills the
 * window after an outside resize.
 */
#include "EditorWindow.h"

EditorWindow::EditorWindow(std::unique_ptr<juce::AudioProcessorEditor> editorToShow, juce::Point<int> topLeft)
    : editor(std::move(editorToShow))
{
    setOpaque(true);
    addAndMakeVisible(*editor);
    // The window starts at the editor's current size, at the requested screen position.
    setBounds(juce::Rectangle<int>(editor->getWidth(), editor->getHeight()).withPosition(topLeft));
    addToDesktop(juce::ComponentPeer::windowIsResizable);
    setVisible(true);
}

EditorWindow::~EditorWindow()
{
    // The window leaves the desktop while its editor still exists, and only then is the editor
    // destroyed.
    removeFromDesktop();
    editor.reset();
}

juce::String EditorWindow::getWindowId() const
{
    auto* peer = getPeer();
    // The native handle is given as a decimal number, or an empty string while the window has no
    // peer.
    return peer != nullptr ? juce::String((juce::pointer_sized_uint)peer->getNativeHandle()) : juce::String();
}

void EditorWindow::childBoundsChanged(juce::Component* child)
{
    if (child == editor.get())
        setSize(editor->getWidth(), editor->getHeight());
}

void EditorWindow::resized()
{
    if (editor != nullptr)
        editor->setBounds(getLocalBounds());
}
