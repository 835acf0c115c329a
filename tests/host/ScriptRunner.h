#pragma once

#include "CommandInterpreter.h"
#include "ScriptSource.h"

#include <juce_events/juce_events.h>

#include <functional>

// Feeds script lines to the interpreter on the message thread, one command at a time: a command
// that runs the message loop itself (run, wait) is never interrupted by the next one.
class ScriptRunner : private juce::Timer
{
public:
    ScriptRunner(CommandInterpreter& interpreter, ScriptSource& source, bool echo,
                 std::function<void(int failures)> onFinished);

private:
    void timerCallback() override;
    void runLine(const juce::String& line);
    void finish();

    CommandInterpreter& interpreter;
    ScriptSource& source;
    bool echo;
    std::function<void(int)> onFinished;
    bool busy = false, stopped = false;
    int failures = 0;
};
