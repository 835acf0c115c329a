#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <functional>

// Real windows for the few behaviours that need one (keyboard focus, the framework's own
// mouse-up rules), on a private Xvfb server driven with xdotool. The framework opens its X display
// once per process, when the desktop is first used (any component does), so PrivateDisplay.cpp
// decides before the first test which display the process gets.
namespace UiTest
{
inline juce::String runTool(const juce::StringArray& arguments, int timeoutMs = 5000)
{
    juce::ChildProcess process;
    if (!process.start(arguments))
        return "could not start " + arguments[0];
    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish(timeoutMs);
    return output;
}

// The framework reads DISPLAY when it first connects; X servers exist only on Linux here.
inline bool setDisplayVariable(const juce::String& display)
{
#if JUCE_LINUX
    return setenv("DISPLAY", display.toRawUTF8(), 1) == 0;
#else
    juce::ignoreUnused(display);
    return false;
#endif
}

inline void pump(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Pumps the message loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        pump(20);
    }
    return true;
}

// A private Xvfb server for this test process. It ends by itself once the last client (the
// framework's connection) is gone, also when the process dies.
class PrivateXServer
{
public:
    static PrivateXServer& get()
    {
        static PrivateXServer server;
        return server;
    }

    bool isRunning() const { return display.isNotEmpty(); }
    juce::String getProblem() const { return problem; }

private:
    PrivateXServer()
    {
        // The script finds a free display (never :0) and says which: parallel test processes
        // cannot end up on one server.
        if (xvfb.start(juce::StringArray{"bash", QUILLMAR_PRIVATE_XVFB_SCRIPT, "-terminate", "-screen", "0",
                                         "1280x800x24"},
                       juce::ChildProcess::wantStdOut))
            display = readDisplayNumber();

        if (display.isEmpty())
        {
            problem = "no Xvfb could be started (is the xvfb package installed?)";
            return;
        }

        if (!setDisplayVariable(display))
        {
            problem = "windows under Xvfb are only available on Linux";
            display = {};
            return;
        }

        // A client that holds the server until the framework is connected.
        juce::ChildProcess keeper;
        keeper.start(juce::StringArray{"xprop", "-root", "-spy"});
        juce::Thread::sleep(100);

        // On a bare server (no window manager) these atoms do not exist, and the framework's
        // window code fails on them.
        for (auto* atom : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                           "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                           "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
            runTool({"xprop", "-root", "-f", atom, "32a", "-set", atom, atom});

        juce::Desktop::getInstance().getDisplays(); // the framework connects here
        keeper.kill();
    }

    juce::String readDisplayNumber()
    {
        juce::String number;
        char c = 0;
        while (xvfb.readProcessOutput(&c, 1) == 1 && c != '\n')
            number += c;
        return number.containsOnly("0123456789") && number.isNotEmpty() ? ":" + number : juce::String();
    }

    juce::ChildProcess xvfb;
    juce::String display;
    juce::String problem;
};

// Test suites whose names end in this run in real windows on the private server; every other UI
// test runs without any X server.
inline constexpr const char* windowSuiteSuffix = "InWindow";

// A top-level window showing the given component, at the screen's origin unless told otherwise.
// Points given to it are in the component's coordinates.
class DesktopWindow
{
public:
    explicit DesktopWindow(juce::Component& contentToShow, juce::Point<int> topLeft = {})
        : content(contentToShow), origin(topLeft)
    {
        content.setTopLeftPosition(origin);
        content.addToDesktop(0);
        content.setVisible(true);
        waitFor([this] { return content.isShowing(); });
        waitUntilMapped();
        pump(150);
    }

    ~DesktopWindow() { content.removeFromDesktop(); }

    void click(juce::Point<int> at, int button = 1)
    {
        move(at);
        xdotool({"click", juce::String(button)});
    }

    void move(juce::Point<int> at)
    {
        const auto onScreen = at + origin;
        xdotool({"mousemove", juce::String(onScreen.x), juce::String(onScreen.y)});
    }
    void press(int button = 1) { xdotool({"mousedown", juce::String(button)}); }
    void release(int button = 1) { xdotool({"mouseup", juce::String(button)}); }
    void key(const juce::String& keys) { xdotool({"key", keys}); }
    void type(const juce::String& text) { xdotool({"type", text}); }

private:
    // Input sent before the server has mapped the window goes to the root window and is lost;
    // a busy machine can take a while. The pointer entering the window shows it is there.
    void waitUntilMapped()
    {
        const auto centre = content.getLocalBounds().getCentre();
        for (int attempt = 0; attempt < 20 && !content.isMouseOver(true); ++attempt)
        {
            move(centre + juce::Point<int>(attempt % 2, 0));
            waitFor([this] { return content.isMouseOver(true); }, 500);
        }
    }

    static void xdotool(juce::StringArray arguments)
    {
        arguments.insert(0, "xdotool");
        runTool(arguments);
        pump(120);
    }

    juce::Component& content;
    juce::Point<int> origin;
};
} // namespace UiTest
