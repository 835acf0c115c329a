#include "HostCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cmath>

// A large session in a real window: many instances at once, and how often an editor's picture
// changes while they play, next to how evenly a timer of the host's own gets its turn on the same
// message thread.
namespace HostCommands
{
using Reply = CommandInterpreter::Reply;

namespace
{
// Instances on a grid over the whole field, so that every part of a pad has dots and rings.
Reply loadMany(HostSession& session, const juce::StringArray& args)
{
    const auto prefix = args[0];
    const auto count = args[1].getIntValue();
    if (count < 1 || count > 1024 || prefix.containsChar('.'))
        return CommandInterpreter::fail("usage: load-many PREFIX COUNT (1..1024, no '.' in PREFIX)");

    const auto columns = (int)std::ceil(std::sqrt((double)count));
    const auto rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i)
    {
        const auto name = prefix + juce::String(i + 1);
        const auto result = session.load(name, false);
        if (result.failed())
            return CommandInterpreter::fail(name + ": " + result.getErrorMessage());

        auto* instance = session.find(name);
        instance->findParameter("Pan")->setValueNotifyingHost(((float)(i % columns) + 0.5f) / (float)columns);
        instance->findParameter("Depth")->setValueNotifyingHost(((float)(i / columns) + 0.5f) / (float)rows);
    }
    return {};
}

// Counts how often a region of a window changes, sampled with an X connection of its own so that
// the message thread does nothing for it. A picture that changes twice between two samples counts
// once, so the count never exceeds the pictures really shown.
class PictureCounter : private juce::Thread
{
public:
    PictureCounter(unsigned long windowToWatch, juce::Rectangle<int> regionToWatch)
        : juce::Thread("picture counter"), window(windowToWatch), region(regionToWatch)
    {
        startThread();
    }

    ~PictureCounter() override { stopThread(2000); }

    int stop()
    {
        stopThread(2000);
        return changes;
    }

    bool failed() const { return !connected; }

private:
    void run() override
    {
        auto* display = XOpenDisplay(nullptr);
        connected = display != nullptr;
        if (display == nullptr)
            return;

        juce::uint64 last = 0;
        while (!threadShouldExit())
        {
            if (auto* image =
                    XGetImage(display, (Window)window, region.getX(), region.getY(),
                              (unsigned)region.getWidth(), (unsigned)region.getHeight(), AllPlanes, ZPixmap))
            {
                const auto hash = fnv1a(image->data, (size_t)(image->bytes_per_line * image->height));
                XDestroyImage(image);
                if (last != 0 && hash != last)
                    ++changes;
                last = hash;
            }
            wait(2);
        }
        XCloseDisplay(display);
    }

    static juce::uint64 fnv1a(const char* data, size_t size)
    {
        juce::uint64 hash = 14695981039346656037ull;
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ (juce::uint8)data[i]) * 1099511628211ull;
        return hash;
    }

    const unsigned long window;
    const juce::Rectangle<int> region;
    std::atomic<bool> connected{true};
    std::atomic<int> changes{0};
};

// A timer of the host's own on the message thread: the longest wait between two of its calls is
// how long the host's user interface would have been held up.
class GapTimer : private juce::Timer
{
public:
    GapTimer() { startTimer(10); }
    ~GapTimer() override { stopTimer(); }

    double getLongestGapMs() const { return longestGapMs; }
    int getCalls() const { return calls; }

private:
    void timerCallback() override
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        if (calls++ > 0)
            longestGapMs = juce::jmax(longestGapMs, now - lastCall);
        lastCall = now;
    }

    double lastCall = 0.0, longestGapMs = 0.0;
    int calls = 0;
};

// "picture-rate NAME SECONDS X Y W H": every instance plays in real time while the region of NAME's
// editor window is watched.
void pictureRate(HostSession& session, EditorWindow& window, const juce::StringArray& args, Reply& reply)
{
    const auto seconds = args[1].getDoubleValue();
    const juce::Rectangle<int> region(args[2].getIntValue(), args[3].getIntValue(), args[4].getIntValue(),
                                      args[5].getIntValue());
    if (seconds <= 0.0 || seconds > 600.0 || region.isEmpty())
    {
        reply = CommandInterpreter::fail("usage: picture-rate NAME SECONDS X Y W H");
        return;
    }

    GapTimer hostTimer;
    PictureCounter counter((unsigned long)window.getWindowId().getLargeIntValue(), region);
    session.render(seconds, true, HostedInstance::Capture::none);
    const auto pictures = counter.stop();
    if (counter.failed())
    {
        reply = CommandInterpreter::fail("no X display to watch the window on");
        return;
    }

    reply.fields.set("pictures", juce::String(pictures));
    reply.fields.set("per_second", CommandInterpreter::formatNumber(pictures / seconds));
    reply.fields.set("host_timer_calls", juce::String(hostTimer.getCalls()));
    reply.fields.set("longest_gap_ms", CommandInterpreter::formatNumber(hostTimer.getLongestGapMs()));
}
} // namespace

void addFrameCommands(CommandInterpreter& interpreter, HostSession& session)
{
    interpreter.add("load-many",
                    "PREFIX COUNT  -- instances PREFIX1..PREFIXCOUNT on a grid of pans and depths", 2, 2,
                    [&session](const juce::StringArray& args) { return loadMany(session, args); });

    interpreter.add(
        "picture-rate",
        "NAME SECONDS X Y W H  -- all play in real time; how often the region of NAME's window "
        "changes, and the longest gap between calls of a 10 ms host timer",
        6, 6,
        forInstance(session,
                    [&session](HostedInstance& instance, const juce::StringArray& args, Reply& reply)
                    {
                        if (auto* window = instance.getEditorWindow())
                            pictureRate(session, *window, args, reply);
                        else
                            reply = CommandInterpreter::fail("no editor window is open for " +
                                                             instance.getName());
                    }));
}
} // namespace HostCommands
