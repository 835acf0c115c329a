/*
 * Drives a script from a 1 ms timer. Each tick runs every line that has arrived through the
 * interpreter and prints the reply. Once the source is exhausted, it prints the verdict and passes
 * the failure count to onFinished.
 */
#include "ScriptRunner.h"

#include <iostream>

ScriptRunner::ScriptRunner(CommandInterpreter& i, ScriptSource& s, bool shouldEcho,
                           std::function<void(int)> done)
    : interpreter(i), source(s), echo(shouldEcho), onFinished(std::move(done))
{
    startTimer(1);
}

void ScriptRunner::timerCallback()
{
    // A command that runs the message loop lets the timer tick again inside it, and busy makes
    // that nested tick return at once.
    if (busy || stopped)
        return;

    const juce::ScopedValueSetter<bool> guard(busy, true);
    juce::String line;
    while (!stopped && source.takeLine(line))
        runLine(line.trim());

    if (!stopped && source.isExhausted())
        finish();
}

void ScriptRunner::runLine(const juce::String& line)
{
    if (line.isEmpty())
        return;

    if (line.startsWithChar('#'))
    {
        std::cout << line << std::endl;
        return;
    }

    // An expectation's answer repeats it, so it is not echoed.
    if (echo && !line.startsWith("expect "))
        std::cout << "> " << line << std::endl;

    if (line == "quit")
    {
        finish();
        return;
    }

    const auto reply = interpreter.execute(line);
    // Each failed reply adds one to the count that finish reports.
    if (!reply.ok)
        ++failures;
    std::cout << CommandInterpreter::formatReply(reply) << std::endl;
}

void ScriptRunner::finish()
{
    stopped = true;
    stopTimer();
    std::cout << (failures == 0 ? "passed" : juce::String(failures) + " failed") << std::endl;
    onFinished(failures);
}
