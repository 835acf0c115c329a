#pragma once

#include "CommandInterpreter.h"
#include "HostSession.h"

// The script commands, in groups.
namespace HostCommands
{
void addInstanceCommands(CommandInterpreter& interpreter, HostSession& session);
void addParameterCommands(CommandInterpreter& interpreter, HostSession& session);
void addAudioCommands(CommandInterpreter& interpreter, HostSession& session);
void addStateCommands(CommandInterpreter& interpreter, HostSession& session);
void addEditorCommands(CommandInterpreter& interpreter, HostSession& session);
void addStressCommands(CommandInterpreter& interpreter, HostSession& session);
void addFrameCommands(CommandInterpreter& interpreter, HostSession& session);

inline void addAll(CommandInterpreter& interpreter, HostSession& session)
{
    addInstanceCommands(interpreter, session);
    addParameterCommands(interpreter, session);
    addAudioCommands(interpreter, session);
    addStateCommands(interpreter, session);
    addEditorCommands(interpreter, session);
    addStressCommands(interpreter, session);
    addFrameCommands(interpreter, session);
}

// The named instance, or null with reply set to a failure.
HostedInstance* findInstance(HostSession& session, const juce::String& name,
                             CommandInterpreter::Reply& reply);

// A handler that finds the instance named by its first argument and then runs body.
using InstanceBody =
    std::function<void(HostedInstance&, const juce::StringArray& args, CommandInterpreter::Reply&)>;
CommandInterpreter::Handler forInstance(HostSession& session, InstanceBody body);
} // namespace HostCommands
