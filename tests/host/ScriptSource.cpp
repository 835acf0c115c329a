#include "ScriptSource.h"

#include <iostream>
#include <string>
#include <thread>

ScriptSource::ScriptSource(const juce::File& script)
{
    juce::StringArray fileLines;
    script.readLines(fileLines);
    for (const auto& line : fileLines)
        queue->lines.push_back(line);
    queue->complete = true;
}

ScriptSource::ScriptSource()
{
    std::thread(
        [shared = queue]
        {
            std::string line;
            while (std::getline(std::cin, line))
            {
                const juce::ScopedLock sl(shared->lock);
                shared->lines.push_back(juce::String::fromUTF8(line.c_str()));
            }
            const juce::ScopedLock sl(shared->lock);
            shared->complete = true;
        })
        .detach();
}

bool ScriptSource::takeLine(juce::String& line)
{
    const juce::ScopedLock sl(queue->lock);
    if (queue->lines.empty())
        return false;
    line = queue->lines.front();
    queue->lines.pop_front();
    return true;
}

bool ScriptSource::isExhausted() const
{
    const juce::ScopedLock sl(queue->lock);
    return queue->complete && queue->lines.empty();
}
