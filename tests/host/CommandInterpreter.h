#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <map>

// Runs one script line at a time. Every command answers with ok or fail and a set of named fields;
// "expect FIELD OP VALUE [TOLERANCE]" checks a field of the last answer, so scripts can assert
// without the interpreter knowing what the plug-in should do.
class CommandInterpreter
{
public:
    struct Reply
    {
        bool ok = true;
        juce::String message;
        juce::StringPairArray fields;
    };

    using Handler = std::function<Reply(const juce::StringArray& args)>;

    // args excludes the command word; the handler is called only with minArgs..maxArgs of them.
    void add(const juce::String& name, const juce::String& usage, int minArgs, int maxArgs, Handler handler);

    Reply execute(const juce::String& line);

    // Splits at blanks; double quotes keep blanks inside one word and are removed.
    static juce::StringArray tokenise(const juce::String& line);

    static Reply fail(const juce::String& message);
    static juce::String formatNumber(double value);
    static juce::String formatReply(const Reply& reply);

private:
    Reply expect(const juce::StringArray& args) const;
    Reply help() const;

    struct Command
    {
        juce::String usage;
        int minArgs = 0, maxArgs = 0;
        Handler handler;
    };

    std::map<juce::String, Command> commands;
    juce::StringPairArray lastFields;
};
