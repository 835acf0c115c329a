/*
 * Registers the commands that read and change one parameter of an instance the way a host would,
 * through the instance's parameter objects. forParameter is layered on forInstance: the first
 * argument picks the instance and the second picks the parameter by shown name or "#index". The
 * body runs only when both exist. set and type change the value and report it back, while text and
 * parse only ask the plug-in to convert between values and text.
 */
#include "HostCommands.h"

namespace HostCommands
{
using Reply = CommandInterpreter::Reply;

namespace
{
// Parameters are reached as a host reaches them: through the hosted instance's parameter objects,
// which talk to the plug-in's VST3 edit controller. Values are normalised 0..1.
using ParameterBody = std::function<void(juce::AudioProcessorParameter&, const juce::StringArray&, Reply&)>;

// A handler for "NAME PARAM ...": PARAM is the shown name or #index.
CommandInterpreter::Handler forParameter(HostSession& session, ParameterBody body)
{
    // The body is copied into the inner handler. When the parameter lookup returns null, the
    // handler fails with both the parameter and instance names.
    return forInstance(session,
                       [body](HostedInstance& instance, const juce::StringArray& args, Reply& reply)
                       {
                           if (auto* parameter = instance.findParameter(args[1]))
                               body(*parameter, args, reply);
                           else
                               reply = CommandInterpreter::fail("no parameter " + args[1].quoted() + " in " +
                                                                instance.getName());
                       });
}

juce::String number(double value)
{
    return CommandInterpreter::formatNumber(value);
}

void addValueFields(Reply& reply, const juce::AudioProcessorParameter& parameter)
{
    // Both fields are read from the parameter after any change, so the reply shows what the
    // instance holds rather than the number that was typed.
    reply.fields.set("value", number(parameter.getValue()));
    reply.fields.set("text", parameter.getCurrentValueAsText());
}

// The third argument as a normalised value, or a failure.
bool readValue(const juce::StringArray& args, float& value, Reply& reply)
{
    // Only digits, signs, points and exponent letters pass. For example, "0.25" and "1e-1" read as
    // numbers, while "half" fails with the argument quoted in the message.
    if (args[2].isEmpty() || !args[2].containsOnly("0123456789.-+eE"))
    {
        reply = CommandInterpreter::fail("not a number: " + args[2]);
        return false;
    }
    value = args[2].getFloatValue();
    return true;
}

void describe(juce::AudioProcessorParameter& p, const juce::StringArray&, Reply& reply)
{
    reply.fields.set("index", juce::String(p.getParameterIndex()));
    reply.fields.set("name", p.getName(1024));
    reply.fields.set("label", p.getLabel());
    addValueFields(reply, p);
    reply.fields.set("default", number(p.getDefaultValue()));
    // The default is reported both as a normalised number and as the plug-in's own text for it.
    reply.fields.set("default_text", p.getText(p.getDefaultValue(), 1024));
    reply.fields.set("automatable", p.isAutomatable() ? "yes" : "no");
}
} // namespace

void addParameterCommands(CommandInterpreter& interpreter, HostSession& session)
{
    interpreter.add("param", "NAME PARAM  -- PARAM is the shown name (\"Side LowCut\") or #index", 2, 2,
                    forParameter(session, describe));

    interpreter.add(
        "set", "NAME PARAM VALUE  -- sets the normalised value as the host", 3, 3,
        forParameter(session,
                     [](juce::AudioProcessorParameter& p, const juce::StringArray& args, Reply& reply)
                     {
                         float value = 0.0f;
                         if (!readValue(args, value, reply))
                             return;
                         // setValueNotifyingHost changes the value and also informs the listeners,
                         // as an edit from a host would.
                         p.setValueNotifyingHost(value);
                         addValueFields(reply, p);
                     }));

    interpreter.add(
        "type", "NAME PARAM TEXT  -- sets the value the plug-in reads from TEXT, as typed into a host", 3, 3,
        forParameter(session,
                     [](juce::AudioProcessorParameter& p, const juce::StringArray& args, Reply& reply)
                     {
                         // The plug-in converts the text itself, and the result is then set in the
                         // same way as a number given to set.
                         p.setValueNotifyingHost(p.getValueForText(args[2]));
                         addValueFields(reply, p);
                     }));

    interpreter.add(
        "text", "NAME PARAM VALUE  -- the plug-in's text for a normalised value", 3, 3,
        forParameter(session,
                     [](juce::AudioProcessorParameter& p, const juce::StringArray& args, Reply& reply)
                     {
                         float value = 0.0f;
                         // When readValue fails it has already filled the reply with the failure,
                         // so nothing more is added.
                         if (readValue(args, value, reply))
                             reply.fields.set("text", p.getText(value, 1024));
                     }));

    interpreter.add("parse", "NAME PARAM TEXT  -- the normalised value the plug-in reads from TEXT", 3, 3,
                    forParameter(session, [](juce::AudioProcessorParameter& p, const juce::StringArray& args,
                                             Reply& reply)
                                 { reply.fields.set("value", number(p.getValueForText(args[2]))); }));
}
} // namespace HostCommands
