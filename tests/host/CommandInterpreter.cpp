/*
 * Turns one script line into a Reply: the line is split into words, the first word picks a
 * registered command, and its arguments are checked against that command's limits before its
 * handler runs. The fields of each registered command's reply are kept, so a later "expect" line
 * compares against them. "help" and "expect" are built in and never reach the command table.
 */
#include "CommandInterpreter.h"

void CommandInterpreter::add(const juce::String& name, const juce::String& usage, int minArgs, int maxArgs,
                             Handler handler)
{
    // Adding a name that is already registered replaces the earlier command.
    commands[name] = {usage, minArgs, maxArgs, std::move(handler)};
}

juce::StringArray CommandInterpreter::tokenise(const juce::String& line)
{
    juce::StringArray words;
    // Example: set A "two words" gives set, A and "two words", and the quotes are stripped below.
    words.addTokens(line, " \t", "\"");
    words.removeEmptyStrings();
    for (auto& word : words)
        word = word.unquoted();
    return words;
}

CommandInterpreter::Reply CommandInterpreter::fail(const juce::String& message)
{
    return {false, message, {}};
}

juce::String CommandInterpreter::formatNumber(double value)
{
    // Nine significant digits, so 1.0 / 3.0 prints as 0.333333333 and 0.5 prints as 0.5.
    return juce::String::formatted("%.9g", value);
}

juce::String CommandInterpreter::formatReply(const Reply& reply)
{
    auto text = juce::String(reply.ok ? "ok" : "fail");
    if (reply.message.isNotEmpty())
        text << " " << reply.message;

    const auto& keys = reply.fields.getAllKeys();
    const auto& values = reply.fields.getAllValues();
    for (int i = 0; i < keys.size(); ++i)
    {
        const auto& value = values[i];
        // Empty values and values with blanks or quotes are quoted, so tokenise can read the line
        // back into the same words.
        text << " " << keys[i] << "="
             << (value.isEmpty() || value.containsAnyOf(" \t\"") ? value.quoted() : value);
    }
    return text;
}

CommandInterpreter::Reply CommandInterpreter::execute(const juce::String& line)
{
    const auto words = tokenise(line);
    // A blank line answers ok with no message and leaves lastFields as it was.
    if (words.isEmpty())
        return {};

    const auto name = words[0];
    const auto args = juce::StringArray(words.strings.begin() + 1, words.size() - 1);

    if (name == "expect")
        return expect(args);
    if (name == "help")
        return help();

    const auto it = commands.find(name);
    if (it == commands.end())
        return fail("unknown command " + name.quoted() + " (try help)");

    const auto& command = it->second;
    if (args.size() < command.minArgs || args.size() > command.maxArgs)
        return fail("usage: " + name + " " + command.usage);

    auto reply = command.handler(args);
    // Only registered commands reach this line, so "expect" and "help" never replace the fields
    // they check. A failing handler's fields do replace them.
    lastFields = reply.fields;
    return reply;
}

CommandInterpreter::Reply CommandInterpreter::expect(const juce::StringArray& args) const
{
    if (args.size() < 3 || args.size() > 4)
        return fail("usage: expect FIELD (= | ~ | < | > | <= | >=) VALUE [TOLERANCE]");

    const auto& key = args[0];
    const auto& op = args[1];
    const auto& wanted = args[2];

    if (!lastFields.containsKey(key))
        return fail("the last answer has no field " + key.quoted());

    const auto actual = lastFields[key];
    const auto a = actual.getDoubleValue(), b = wanted.getDoubleValue();
    // Example: actual 0.5000004 against "~ 0.5" differs by 4e-7, which is within the default 1e-6,
    // so it is met. A text that is not a number reads as 0.
    const auto tolerance = args.size() == 4 ? args[3].getDoubleValue() : 1.0e-6;

    bool met = false;
    if (op == "=")
        met = actual == wanted;
    else if (op == "~")
        met = std::abs(a - b) <= tolerance;
    else if (op == "<")
        met = a < b;
    else if (op == ">")
        met = a > b;
    else if (op == "<=")
        met = a <= b;
    else if (op == ">=")
        met = a >= b;
    else
        return fail("unknown comparison " + op.quoted());

    auto expectation = key + " " + op + " " + wanted.quoted();
    if (op == "~")
        expectation << " within " << formatNumber(tolerance);

    if (met)
        return {true, expectation, {}};
    return fail("expected " + expectation + ", got " + actual.quoted());
}

CommandInterpreter::Reply CommandInterpreter::help() const
{
    Reply reply;
    // The commands come out sorted by name, each on its own line under an opening newline.
    for (const auto& [name, command] : commands)
        reply.message << "\n  " << name << " " << command.usage;
    reply.message << "\n  expect FIELD (= | ~ | < | > | <= | >=) VALUE [TOLERANCE]";
    return reply;
}
