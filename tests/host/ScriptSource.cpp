#include "ScriptSource.h"

#include <iostream>
#include <string>
#include <thread>

namespace
{
// Copies lines[first, last) into out, unrolling "for NAME in A B C" ... "end" blocks (nested ones too)
// with $NAME replaced by each value in turn; returns the index after the last line used.
int expandLoops(const juce::StringArray& lines, int first, int last, std::deque<juce::String>& out)
{
    int i = first;
    while (i < last)
    {
        const auto words = juce::StringArray::fromTokens(lines[i].trim(), " \t", "");
        if (words[0] == "end")
            return i + 1;
        if (words[0] != "for" || words.size() < 4 || words[2] != "in")
        {
            out.push_back(lines[i++]);
            continue;
        }

        std::deque<juce::String> body;
        const auto after = expandLoops(lines, i + 1, last, body);
        for (int v = 3; v < words.size(); ++v)
            for (const auto& line : body)
                out.push_back(line.replace("$" + words[1], words[v]));
        i = after;
    }
    return i;
}
} // namespace

ScriptSource::ScriptSource(const juce::File& script)
{
    juce::StringArray fileLines;
    script.readLines(fileLines);
    expandLoops(fileLines, 0, fileLines.size(), queue->lines);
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
