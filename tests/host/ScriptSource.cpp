#include "ScriptSource.h"

#include <iostream>
#include <string>
#include <thread>

namespace
{
// Copies lines[first, last) into out, unrolling "for NAME in A B C" ... "end" blocks (nested ones too)
// with $NAME replaced by each value in turn; returns the index after the last line used. With several
// names, "for NAME LIMIT in A 1 B 2", the values are taken that many at a time: a table of cases.
int expandLoops(const juce::StringArray& lines, int first, int last, std::deque<juce::String>& out)
{
    int i = first;
    while (i < last)
    {
        const auto words = juce::StringArray::fromTokens(lines[i].trim(), " \t", "");
        if (words[0] == "end")
            return i + 1;
        const auto names = words.indexOf("in") - 1;
        const auto values = words.size() - names - 2;
        if (words[0] != "for" || names < 1 || values < 1 || values % names != 0)
        {
            out.push_back(lines[i++]);
            continue;
        }

        std::deque<juce::String> body;
        const auto after = expandLoops(lines, i + 1, last, body);
        for (int v = names + 2; v < words.size(); v += names)
            for (auto line : body)
            {
                for (int n = 0; n < names; ++n)
                    line = line.replace("$" + words[1 + n], words[v + n]);
                out.push_back(line);
            }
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
