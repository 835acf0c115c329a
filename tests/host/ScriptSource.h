#pragma once

#include <juce_core/juce_core.h>

#include <deque>
#include <memory>

// Command lines from a script file, or from standard input as they arrive (so that a driver program
// can talk to a running host, e.g. between X input events).
class ScriptSource
{
public:
    // A script file may repeat lines with "for NAME in VALUE..." ... "end", using $NAME inside.
    explicit ScriptSource(const juce::File& script);
    ScriptSource(); // standard input

    // Takes the next line if one has arrived.
    bool takeLine(juce::String& line);
    // No line is waiting and none will come.
    bool isExhausted() const;

private:
    struct Queue
    {
        juce::CriticalSection lock;
        std::deque<juce::String> lines;
        bool complete = false;
    };

    // Shared with the reader of standard input, which is detached: a blocked read cannot be
    // interrupted, and must not keep the host from quitting.
    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
};
