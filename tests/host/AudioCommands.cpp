/*
 * Registers the host's audio commands with a CommandInterpreter: giving instances a test signal,
 * rendering a run, setting where analysis starts, and measuring the signals captured in the last
 * run. Every handler captures the session by reference, so the session must outlive the
 * interpreter's use of them. The measuring commands resolve each signal name through findSignal
 * and analyse from the session's analysis start sample up to the length of the first signal Y. A
 * missing signal ends a command with the first failure found, and no measure is taken.
 */
#include "HostCommands.h"
#include "SignalAnalysis.h"

#include <algorithm>

namespace HostCommands
{
using Reply = CommandInterpreter::Reply;

namespace
{
juce::String number(double value)
{
    return CommandInterpreter::formatNumber(value);
}

// "a.out.L" names the left output of instance a in the last run; see HostedInstance::getCaptured.
// Signals no longer than the skipped start count as missing, so that nothing is measured on nothing.
std::vector<float> findSignal(HostSession& session, const juce::String& reference, Reply& reply)
{
    // The instance name is the text before the first dot and the rest is the capture key, so
    // "a.out.L" looks up instance "a" with key "out.L".
    auto* instance = findInstance(session, reference.upToFirstOccurrenceOf(".", false, false), reply);
    if (instance == nullptr)
        return {};

    auto samples = instance->getCaptured(reference.fromFirstOccurrenceOf(".", false, false));
    if (samples.empty())
        reply = CommandInterpreter::fail("no captured signal " + reference.quoted() +
                                         " (NAME.in.X or NAME.out.X, X one of L R M S, after run)");
    else if (static_cast<int>(samples.size()) <= session.getAnalysisStartSample())
        reply = CommandInterpreter::fail("the last run is not longer than the skipped start");
    // A reply that already failed before this call also yields no samples, so a caller's first
    // error stays the one reported.
    return reply.ok ? samples : std::vector<float>();
}

Reply setSignal(HostSession& session, const juce::StringArray& args)
{
    juce::String error;
    // The first argument names the target and the rest describe the signal, so "a sine 1000 0.5"
    // parses {"sine", "1000", "0.5"}.
    const auto signal =
        TestSignal::parse(juce::StringArray(args.strings.begin() + 1, args.size() - 1), error);
    if (!signal)
        return CommandInterpreter::fail(error);

    Reply reply;
    // "*" gives the same signal to every instance; with no instances this succeeds and changes
    // nothing.
    if (args[0] == "*")
    {
        for (auto* instance : session.getInstances())
            instance->setSignal(*signal);
        return reply;
    }

    if (auto* instance = findInstance(session, args[0], reply))
        instance->setSignal(*signal);
    return reply;
}

Reply run(HostSession& session, const juce::StringArray& args)
{
    const auto seconds = args[0].getDoubleValue();
    const auto options = juce::StringArray(args.strings.begin() + 1, args.size() - 1);
    const auto realtime = options.contains("realtime"), more = options.contains("more");
    // Text that is not a number reads as 0 seconds and is rejected. Each option word must be a
    // known one used once: "run 2 realtime realtime" expects one option but finds two, so it
    // fails.
    if (seconds <= 0.0 || seconds > 600.0 || options.size() != (realtime ? 1 : 0) + (more ? 1 : 0))
        return CommandInterpreter::fail("usage: run SECONDS [realtime] [more]");

    // With "more", capture continues from the last run's instead of starting fresh.
    session.render(seconds, realtime,
                   more ? HostedInstance::Capture::continued : HostedInstance::Capture::fresh);
    Reply reply;
    // The count is derived here rather than taken from the render: 1.5 seconds at 48000 Hz reports
    // 72000.
    reply.fields.set("samples", juce::String(juce::roundToInt(seconds * session.getSampleRate())));
    return reply;
}

Reply measure(HostSession& session, const juce::StringArray& args)
{
    Reply reply;
    const auto y = findSignal(session, args[0], reply);
    // X is looked up only when Y was found, so an empty X covers both failures.
    const auto x = y.empty() ? y : findSignal(session, args[1], reply);
    if (x.empty())
        return reply;

    const auto from = session.getAnalysisStartSample();
    const auto to = static_cast<int>(y.size());
    // MAXLAG is optional and defaults to 0; text that is not a number also gives 0.
    const auto maxLag = args.size() == 3 ? args[2].getIntValue() : 0;
    const auto fit = SignalAnalysis::bestFit(y, x, from, to, maxLag);

    reply.fields.set("gain", number(fit.gain));
    reply.fields.set("residual", number(fit.residual));
    reply.fields.set("lag", juce::String(fit.lag));
    reply.fields.set("rms_y", number(SignalAnalysis::rms(y, from, to)));
    reply.fields.set("rms_x", number(SignalAnalysis::rms(x, from, to)));
    return reply;
}

// A measure of Y against the largest of the same measure of the references, over the same stretch of
// the last run: "peak" for the peak, "step" for the largest one-sample step.
using Measure = double (*)(const std::vector<float>&, int, int);

Reply ratioToReferences(HostSession& session, const juce::StringArray& args, Measure measureOf,
                        const char* name)
{
    Reply reply;
    const auto y = findSignal(session, args[0], reply);
    const auto from = session.getAnalysisStartSample();
    const auto to = static_cast<int>(y.size());
    double reference = 0.0;
    // The reference starts at 0 and the loop stops at the first missing signal, including a
    // missing Y, whose failure leaves the loop with no reference looked up.
    for (int i = 1; i < args.size() && reply.ok; ++i)
        reference = std::max(reference, measureOf(findSignal(session, args[i], reply), from, to));
    if (!reply.ok)
        return reply;

    const auto value = measureOf(y, from, to);
    reply.fields.set(name, number(value));
    reply.fields.set("reference", number(reference));
    // Peaks 0.2 and 0.6 give reference 0.6, and a Y peak of 0.3 gives ratio 0.5. When every
    // reference measures 0, the ratio is 0 instead of a division by zero.
    reply.fields.set("ratio", number(reference > 0.0 ? value / reference : 0.0));
    return reply;
}

// How far Y strays from REF at worst, against the peak of DRY: a change's effect on the output, on the
// scale of the signal it acts on.
Reply departure(HostSession& session, const juce::StringArray& args)
{
    Reply reply;
    const auto y = findSignal(session, args[0], reply);
    const auto reference = y.empty() ? y : findSignal(session, args[1], reply);
    // Each lookup runs only when the one before it succeeded, so the first missing signal's
    // failure is the one returned.
    const auto dry = reference.empty() ? reference : findSignal(session, args[2], reply);
    if (dry.empty())
        return reply;

    const auto from = session.getAnalysisStartSample();
    const auto to = static_cast<int>(y.size());
    const auto value = SignalAnalysis::largestDifference(y, reference, from, to);
    const auto dryPeak = SignalAnalysis::peak(dry, from, to);
    reply.fields.set("departure", number(value));
    reply.fields.set("dry_peak", number(dryPeak));
    // A largest difference of 0.05 against a dry peak of 0.5 gives ratio 0.1; a silent dry signal
    // gives 0.
    reply.fields.set("ratio", number(dryPeak > 0.0 ? value / dryPeak : 0.0));
    return reply;
}
} // namespace

void addAudioCommands(CommandInterpreter& interpreter, HostSession& session)
{
    // The two numbers are the fewest and most arguments: a name plus up to five signal words, as
    // "ms" needs.
    interpreter.add("signal",
                    "NAME|* silence | sine HZ LEVEL | ms MIDHZ MIDLEVEL SIDEHZ SIDELEVEL | noise LEVEL"
                    " | stereo-noise LEVEL  -- the instance's input",
                    2, 6, [&session](const juce::StringArray& args) { return setSignal(session, args); });

    interpreter.add("run",
                    "SECONDS [realtime] [more]  -- every instance processes on the audio thread; more: what"
                    " it captures follows the last run's",
                    1, 3, [&session](const juce::StringArray& args) { return run(session, args); });

    interpreter.add("skip", "SECONDS  -- analysis starts this far into a run (default 0.1)", 1, 1,
                    [&session](const juce::StringArray& args)
                    {
                        // The seconds are passed on without checks here; how they are limited is
                        // up to the session.
                        session.setAnalysisStart(args[0].getDoubleValue());
                        return Reply{};
                    });

    interpreter.add("level", "SIGNAL  -- rms and peak of a captured signal, e.g. a.out.R", 1, 1,
                    [&session](const juce::StringArray& args)
                    {
                        Reply reply;
                        const auto y = findSignal(session, args[0], reply);
                        if (y.empty())
                            return reply;
                        const auto from = session.getAnalysisStartSample();
                        const auto to = static_cast<int>(y.size());
                        reply.fields.set("rms", number(SignalAnalysis::rms(y, from, to)));
                        reply.fields.set("peak", number(SignalAnalysis::peak(y, from, to)));
                        return reply;
                    });

    interpreter.add("measure",
                    "Y X [MAXLAG]  -- Y ~ gain * X delayed by lag; residual is relative to X's rms", 2, 3,
                    [&session](const juce::StringArray& args) { return measure(session, args); });

    // Y plus one to five references.
    interpreter.add("peak-ratio", "Y REF [REF...]  -- Y's peak over the largest of the references' peaks", 2,
                    6,
                    [&session](const juce::StringArray& args)
                    { return ratioToReferences(session, args, SignalAnalysis::peak, "peak"); });

    interpreter.add("step-ratio",
                    "Y REF [REF...]  -- Y's largest one-sample step over the largest of the references'", 2,
                    6,
                    [&session](const juce::StringArray& args)
                    { return ratioToReferences(session, args, SignalAnalysis::largestStep, "step"); });

    interpreter.add("departure", "Y REF DRY  -- the largest |Y - REF|; ratio: that over DRY's peak", 3, 3,
                    [&session](const juce::StringArray& args) { return departure(session, args); });
}
} // namespace HostCommands
