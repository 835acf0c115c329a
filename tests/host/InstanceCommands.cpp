/*
 * Registers the script commands that load, unload, list, describe and re-prepare instances of the
 * session's bundle. Most handlers go through forInstance, which looks up the instance named by the
 * first argument and fails the reply when there is none. Their bodies therefore run only with a
 * live instance. info and layouts turn what the plug-in reports into reply fields, rate changes
 * the session's audio settings, and wait runs the message loop for a while.
 */
#include "HostCommands.h"

#include <juce_events/juce_events.h>

namespace HostCommands
{
using Reply = CommandInterpreter::Reply;

HostedInstance* findInstance(HostSession& session, const juce::String& name, Reply& reply)
{
    // The lookup fills the reply with a failure but still returns null, so the caller tests the
    // pointer and returns the reply as it is.
    auto* instance = session.find(name);
    if (instance == nullptr)
        reply = CommandInterpreter::fail("no instance named " + name.quoted());
    return instance;
}

CommandInterpreter::Handler forInstance(HostSession& session, InstanceBody body)
{
    // The session is captured by reference and must outlive the handler, while the body is copied
    // in. When the body leaves the reply untouched, the default Reply is returned, which is the
    // same value the commands return on success.
    return [&session, body](const juce::StringArray& args)
    {
        Reply reply;
        if (auto* instance = findInstance(session, args[0], reply))
            body(*instance, args, reply);
        return reply;
    };
}

namespace
{
juce::String yesNo(bool value)
{
    return value ? "yes" : "no";
}

void describe(const juce::PluginDescription& description, juce::AudioPluginInstance& plugin,
              juce::StringPairArray& f)
{
    f.set("name", plugin.getName());
    f.set("vendor", description.manufacturerName);
    f.set("version", description.version);
    f.set("category", description.category);
    f.set("inputs", juce::String(plugin.getTotalNumInputChannels()));
    f.set("outputs", juce::String(plugin.getTotalNumOutputChannels()));
    // A bus name is empty when the plug-in has no bus in that direction.
    f.set("input_bus", plugin.getBus(true, 0) != nullptr ? plugin.getBus(true, 0)->getName() : "");
    f.set("output_bus", plugin.getBus(false, 0) != nullptr ? plugin.getBus(false, 0)->getName() : "");
    f.set("midi_in", yesNo(plugin.acceptsMidi()));
    f.set("midi_out", yesNo(plugin.producesMidi()));
    f.set("latency", juce::String(plugin.getLatencySamples()));
    f.set("tail", CommandInterpreter::formatNumber(plugin.getTailLengthSeconds()));
    f.set("editor", yesNo(plugin.hasEditor()));
    f.set("programs", juce::String(plugin.getNumPrograms()));

    const auto& parameters = plugin.getParameters();
    f.set("params", juce::String(parameters.size()));
    // Parameter names go into numbered fields in the order of the instance's parameter list, which
    // is the order "#index" refers to. For example, three parameters give params 3 and the fields
    // param0 to param2.
    for (int i = 0; i < parameters.size(); ++i)
        f.set("param" + juce::String(i), parameters[i]->getName(1024));
}

// Stereo in, mono in and stereo out must be accepted; mono out must be refused.
void describeLayouts(HostSession& session, juce::AudioPluginInstance& plugin, juce::StringPairArray& f)
{
    // A VST3 plug-in answers layout questions only while it is inactive.
    plugin.releaseResources();
    const auto check = [&](const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
    {
        auto layout = plugin.getBusesLayout();
        layout.inputBuses.getReference(0) = in;
        layout.outputBuses.getReference(0) = out;
        // checkBusesLayoutSupported only asks, and the instance's current layout stays as it was.
        return yesNo(plugin.checkBusesLayoutSupported(layout));
    };
    using Set = juce::AudioChannelSet;
    f.set("stereo_stereo", check(Set::stereo(), Set::stereo()));
    f.set("mono_stereo", check(Set::mono(), Set::stereo()));
    f.set("stereo_mono", check(Set::stereo(), Set::mono()));
    f.set("mono_mono", check(Set::mono(), Set::mono()));
    // The instance is prepared again at the session's rate and block size, which undoes
    // releaseResources above.
    session.prepare(plugin);
}

Reply load(HostSession& session, const juce::StringArray& args)
{
    // A second argument is accepted only as the word mono. So "load a mono" loads a mono-input
    // instance, and any other second word fails without loading.
    if (args.size() == 2 && args[1] != "mono")
        return CommandInterpreter::fail("the only option of load is mono");
    // A name holding '.' is refused here, before the session is touched. A duplicate name is
    // refused by the session itself.
    if (args[0].containsChar('.'))
        return CommandInterpreter::fail("instance names cannot hold '.'");
    const auto result = session.load(args[0], args.size() == 2);
    return result.wasOk() ? Reply{} : CommandInterpreter::fail(result.getErrorMessage());
}

Reply listInstances(HostSession& session)
{
    Reply reply;
    juce::StringArray names;
    for (auto* instance : session.getInstances())
        names.add(instance->getName());
    reply.fields.set("count", juce::String(names.size()));
    reply.fields.set("names", names.joinIntoString(","));
    return reply;
}
} // namespace

void addInstanceCommands(CommandInterpreter& interpreter, HostSession& session)
{
    interpreter.add("load", "NAME [mono]  -- a new instance of the bundle, prepared at the current rate", 1,
                    2, [&session](const juce::StringArray& args) { return load(session, args); });

    // Going through forInstance makes an unknown name a failure. Destroying the HostedInstance
    // also closes its editor window and deactivates the plug-in.
    interpreter.add("unload", "NAME  -- destroys the instance", 1, 1,
                    forInstance(session, [&session](HostedInstance& instance, const juce::StringArray&,
                                                    Reply&) { session.unload(instance.getName()); }));

    interpreter.add("unload-all", "", 0, 0,
                    [&session](const juce::StringArray&)
                    {
                        session.unloadAll();
                        return Reply{};
                    });

    interpreter.add("instances", "  -- count and names of the loaded instances", 0, 0,
                    [&session](const juce::StringArray&) { return listInstances(session); });

    interpreter.add("info", "NAME  -- what the host sees of the instance", 1, 1,
                    forInstance(session,
                                [&session](HostedInstance& instance, const juce::StringArray&, Reply& reply)
                                { describe(session.getDescription(), instance.getPlugin(), reply.fields); }));

    interpreter.add("layouts", "NAME  -- which bus layouts the instance accepts", 1, 1,
                    forInstance(session,
                                [&session](HostedInstance& instance, const juce::StringArray&, Reply& reply)
                                { describeLayouts(session, instance.getPlugin(), reply.fields); }));

    interpreter.add("rate", "SAMPLERATE BLOCKSIZE  -- prepares every instance again", 2, 2,
                    [&session](const juce::StringArray& args)
                    {
                        const auto rate = args[0].getDoubleValue();
                        const auto block = args[1].getIntValue();
                        // A non-numeric argument reads as 0 and is refused, as is any rate under
                        // 1000 Hz or any block below one sample. For example, "rate 44100 256"
                        // passes.
                        if (rate < 1000.0 || block < 1)
                            return CommandInterpreter::fail("bad sample rate or block size");
                        session.setAudioSettings(rate, block);
                        return Reply{};
                    });

    interpreter.add("wait", "MILLISECONDS  -- runs the message loop (timers tick)", 1, 1,
                    [](const juce::StringArray& args)
                    {
                        // Blocks the script for the given milliseconds while messages and timers
                        // are dispatched. A non-numeric argument reads as 0.
                        juce::MessageManager::getInstance()->runDispatchLoopUntil(args[0].getIntValue());
                        return Reply{};
                    });
}
} // namespace HostCommands
