/*
 * Starts the scripted host as a GUI application. It reads the plug-in path and script options,
 * builds the session and the command table, and hands both to a ScriptRunner. The runner's
 * completion callback sets the exit code and quits, so the message loop keeps running for the
 * whole script.
 */
#include "HostCommands.h"
#include "ScriptRunner.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
const char* const usage = "usage: QuillmarHost --plugin PATH [--script FILE] [--echo]\n"
                          "  PATH: the Quillmar.vst3 bundle or a file inside it (default: $QUILLMAR_VST3)\n"
                          "  FILE: command script; without it commands are read from standard input\n"
                          "  Commands are listed by the command help.";

// The bundle folder for a path to the bundle or to any file inside it.
juce::File findBundle(const juce::String& path)
{
    // Walks up from the given path until a folder with the vst3 extension is found. The walk stops
    // at the root, whose parent is itself, and then returns an empty File.
    for (auto file = juce::File(path); file != file.getParentDirectory(); file = file.getParentDirectory())
        if (file.hasFileExtension("vst3") && file.isDirectory())
            return file;
    return {};
}
} // namespace

// Set up as a GUI application, as JUCE expects on Linux: the message loop runs for the whole
// script, so the instances' timers tick and editor windows can be added.
class QuillmarHostApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "QuillmarHost"; }
    const juce::String getApplicationVersion() override { return "0.9"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String&) override
    {
        const auto args = getCommandLineParameterArray();
        const auto option = [&args](const juce::String& name)
        {
            const auto index = args.indexOf(name);
            // The word after the flag is returned. A flag given last on the line yields an empty
            // string, because StringArray returns one for an index out of range.
            return index >= 0 ? args[index + 1] : juce::String();
        };

        auto pluginPath = option("--plugin");
        if (pluginPath.isEmpty())
            pluginPath = juce::SystemStats::getEnvironmentVariable("QUILLMAR_VST3", {});
        const auto bundle = findBundle(pluginPath);
        const auto scriptPath = option("--script");

        // An unusable bundle path or a named script that does not exist ends the run with exit
        // code 2, before anything is loaded.
        if (!bundle.isDirectory() || (scriptPath.isNotEmpty() && !juce::File(scriptPath).existsAsFile()))
        {
            std::cerr << usage << std::endl;
            setApplicationReturnValue(2);
            quit();
            return;
        }

        session = std::make_unique<HostSession>(bundle);
        HostCommands::addAll(interpreter, *session);
        source = scriptPath.isNotEmpty() ? std::make_unique<ScriptSource>(juce::File(scriptPath))
                                         : std::make_unique<ScriptSource>();
        runner = std::make_unique<ScriptRunner>(interpreter, *source, args.contains("--echo"),
                                                [this](int failures)
                                                {
                                                    // Exit code 0 means no script line failed, and 1
                                                    // means at least one did.
                                                    setApplicationReturnValue(failures == 0 ? 0 : 1);
                                                    quit();
                                                });
    }

    void shutdown() override
    {
        // The runner goes first, since it was given references to the interpreter and the script
        // source.
        runner.reset();
        session.reset();
        source.reset();
    }

private:
    CommandInterpreter interpreter;
    std::unique_ptr<HostSession> session;
    std::unique_ptr<ScriptSource> source;
    std::unique_ptr<ScriptRunner> runner;
};

START_JUCE_APPLICATION(QuillmarHostApplication)
