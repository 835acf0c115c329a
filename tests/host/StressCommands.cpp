#include "HostCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cmath>

// What plug-in validators do to a plug-in, in one process and on several threads at once:
// instances come and go on the message thread and on a thread of their own, while other instances
// process blocks of any size at any rate, get random automation from the audio thread and from
// another thread, have their state saved and restored from a third, and have editors opened and
// closed while the timers run. The harness keeps the rules of JUCE's VST3 hosting: instances asked
// for on another thread are built and torn down on the message thread while that thread waits (the
// framework does so itself for creation), and prepareToPlay / releaseResources run there while the
// audio thread waits.
namespace HostCommands
{
using Reply = CommandInterpreter::Reply;

namespace
{
using Plugin = std::unique_ptr<juce::AudioPluginInstance>;

const double sampleRates[] = {44100.0, 48000.0, 96000.0, 192000.0};
constexpr int maxBlockSize = 4096;

// Everything counted during a run, from any thread.
struct Tally
{
    std::atomic<int> created{0}, createdOffThread{0}, destroyed{0}, destroyedOffThread{0};
    std::atomic<int> prepares{0}, editors{0};
    std::atomic<juce::int64> blocks{0}, nonFinite{0}, parameterChanges{0}, stateSaves{0}, stateRestores{0};

    void fail(const juce::String& message)
    {
        const juce::ScopedLock sl(lock);
        if (firstError.isEmpty())
            firstError = message;
    }

    bool failed() const { return getError().isNotEmpty(); }

    juce::String getError() const
    {
        const juce::ScopedLock sl(lock);
        return firstError;
    }

private:
    juce::CriticalSection lock;
    juce::String firstError;
};

// Runs fn on the message thread and waits for it.
void onMessageThread(std::function<void()> fn)
{
    auto* messageManager = juce::MessageManager::getInstance();
    if (messageManager->isThisTheMessageThread())
    {
        fn();
        return;
    }
    messageManager->callFunctionOnMessageThread(
        [](void* function) -> void*
        {
            (*static_cast<std::function<void()>*>(function))();
            return nullptr;
        },
        &fn);
}

// A thread that runs a body once; the message loop keeps running while others wait for it.
class Worker : public juce::Thread
{
public:
    Worker(const juce::String& name, std::function<void(Worker&)> bodyToRun)
        : juce::Thread(name), body(std::move(bodyToRun))
    {
        startThread();
    }

    ~Worker() override { stopThread(-1); }

    bool isDone() const { return done; }

private:
    void run() override
    {
        body(*this);
        done = true;
    }

    std::function<void(Worker&)> body;
    std::atomic<bool> done{false};
};

void pumpUntilDone(const std::vector<std::unique_ptr<Worker>>& workers)
{
    const auto allDone = [&workers]
    { return std::all_of(workers.begin(), workers.end(), [](const auto& w) { return w->isDone(); }); };
    while (!allDone())
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
}

bool timeLeft(juce::uint32 deadline)
{
    return juce::Time::getMillisecondCounter() < deadline;
}

// A phase lasts its time and on until enough has happened in it, so that a slow machine still
// exercises everything (up to a minute more); the message thread decides when it is over.
class Phase
{
public:
    explicit Phase(int lengthMs)
        : deadline(juce::Time::getMillisecondCounter() + (juce::uint32)lengthMs), limit(deadline + 60000)
    {
    }

    bool running() const { return !over; }

    bool endsNow(bool enoughDone)
    {
        const auto now = juce::Time::getMillisecondCounter();
        if (now >= limit || (now >= deadline && enoughDone))
            over = true;
        return over;
    }

private:
    const juce::uint32 deadline, limit;
    std::atomic<bool> over{false};
};

// Any block size from 1 to the maximum, favouring the edges and odd sizes.
int pickBlockSize(juce::Random& random, int maximum)
{
    switch (random.nextInt(4))
    {
    case 0:
        return maximum;
    case 1:
        return juce::jmin(maximum, 1 + random.nextInt(8));
    default:
        return juce::jmin(maximum, (1 + random.nextInt(maximum)) | 1);
    }
}

// The host's audio side of one thread: noise in, one block out, every output sample checked.
class BlockFeeder
{
public:
    BlockFeeder(Tally& t, juce::int64 seed) : tally(t), random(seed) {}

    void process(juce::AudioPluginInstance& plugin, int numSamples)
    {
        numSamples = juce::jlimit(1, maxBlockSize, numSamples);
        juce::AudioBuffer<float> view(buffer.getArrayOfWritePointers(), buffer.getNumChannels(), numSamples);
        for (int ch = 0; ch < view.getNumChannels(); ++ch)
            for (int i = 0; i < numSamples; ++i)
                view.setSample(ch, i, random.nextFloat() * 0.5f - 0.25f);

        midi.clear();
        plugin.processBlock(view, midi);

        for (int ch = 0; ch < juce::jmin(2, plugin.getTotalNumOutputChannels()); ++ch)
            for (int i = 0; i < numSamples; ++i)
                if (!std::isfinite(view.getSample(ch, i)))
                    ++tally.nonFinite;
        ++tally.blocks;
    }

    // A random parameter to a random value, as automation does.
    void automate(juce::AudioPluginInstance& plugin, bool notifyHost)
    {
        const auto& parameters = plugin.getParameters();
        if (parameters.isEmpty())
            return;
        auto* parameter = parameters[random.nextInt(parameters.size())];
        const auto value = random.nextFloat();
        if (notifyHost)
            parameter->setValueNotifyingHost(value);
        else
            parameter->setValue(value);
        ++tally.parameterChanges;
    }

    juce::Random& getRandom() { return random; }

private:
    Tally& tally;
    juce::Random random;
    juce::AudioBuffer<float> buffer{2, maxBlockSize};
    juce::MidiBuffer midi;
};

void prepare(juce::AudioPluginInstance& plugin, double sampleRate, int blockSize, Tally& tally)
{
    onMessageThread(
        [&]
        {
            plugin.releaseResources();
            plugin.setRateAndBufferSizeDetails(sampleRate, blockSize);
            plugin.prepareToPlay(sampleRate, blockSize);
        });
    ++tally.prepares;
}

class StressRun
{
public:
    StressRun(HostSession& s, int phaseMs, bool withEditors)
        : session(s), phaseLength(phaseMs), editors(withEditors)
    {
    }

    Reply run()
    {
        const auto found = session.findDescription();
        if (found.failed())
            return CommandInterpreter::fail(found.getErrorMessage());

        play();
        churn();
        return report();
    }

private:
    Plugin create(bool offThread)
    {
        juce::String error;
        auto plugin = session.createInstance(error);
        if (plugin == nullptr)
        {
            tally.fail("could not create an instance: " + error);
            return nullptr;
        }
        ++tally.created;
        if (offThread)
            ++tally.createdOffThread;
        return plugin;
    }

    // A thread other than the message thread hands the instance over and waits, as for creation:
    // the framework's VST3 instance hops to the message thread for its teardown but lets its last
    // hold on the plug-in's edit controller go on the calling thread, which then unregisters from the
    // host's run loop while the message thread uses it (AddressSanitizer: heap-use-after-free in
    // juce::RunLoop::Impl). VST3 wants a component's release on the UI thread anyway.
    void destroy(Plugin& plugin, bool offThread)
    {
        onMessageThread([&plugin] { plugin.reset(); });
        ++tally.destroyed;
        if (offThread)
            ++tally.destroyedOffThread;
    }

    // A few instances play on the audio thread through every rate and many block sizes, with
    // automation from there and from another thread, state calls from a third, and editors coming
    // and going on the message thread.
    void play()
    {
        std::vector<Plugin> plugins;
        for (int i = 0; i < 4; ++i)
            if (auto plugin = create(false))
            {
                prepare(*plugin, 48000.0, 512, tally);
                plugins.push_back(std::move(plugin));
            }
        if (plugins.size() != 4)
            return;

        Phase phase(phaseLength);
        std::vector<std::unique_ptr<Worker>> workers;
        workers.push_back(
            std::make_unique<Worker>("stress audio", [&](Worker&) { playAudio(plugins, phase); }));
        workers.push_back(
            std::make_unique<Worker>("stress automation", [&](Worker&) { automate(plugins, phase); }));
        workers.push_back(
            std::make_unique<Worker>("stress state", [&](Worker&) { saveAndRestore(plugins, phase); }));

        const auto enoughDone = [this]
        {
            return tally.failed() ||
                   (tally.blocks >= 1000 && tally.parameterChanges >= 1000 && tally.stateRestores >= 20 &&
                    tally.prepares >= 40 && (!editors || tally.editors >= 6));
        };
        if (editors)
            toggleEditors(plugins, [&] { return phase.endsNow(enoughDone()); });
        while (!phase.endsNow(enoughDone()))
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        pumpUntilDone(workers);
        workers.clear();

        for (auto& plugin : plugins)
            destroy(plugin, false);
    }

    void playAudio(std::vector<Plugin>& plugins, const Phase& phase)
    {
        BlockFeeder feeder(tally, 1);
        auto& random = feeder.getRandom();
        const auto sliceMs = juce::jlimit(20, 200, phaseLength / 16);

        for (int config = 0; phase.running(); ++config)
        {
            const auto rate = sampleRates[config % 4];
            const auto blockSize = pickBlockSize(random, maxBlockSize);
            for (auto& plugin : plugins)
                prepare(*plugin, rate, blockSize, tally);

            const auto sliceEnd = juce::Time::getMillisecondCounter() + (juce::uint32)sliceMs;
            while (timeLeft(sliceEnd) && phase.running())
            {
                // Hosts may send shorter blocks than they announced.
                const auto numSamples = random.nextInt(4) == 0 ? 1 + random.nextInt(blockSize) : blockSize;
                for (auto& plugin : plugins)
                {
                    if (random.nextInt(3) == 0)
                        feeder.automate(*plugin, false);
                    feeder.process(*plugin, numSamples);
                }
            }
        }
    }

    void automate(std::vector<Plugin>& plugins, const Phase& phase)
    {
        BlockFeeder feeder(tally, 2);
        auto& random = feeder.getRandom();
        while (phase.running())
        {
            feeder.automate(*plugins[(size_t)random.nextInt((int)plugins.size())], true);
            if (random.nextInt(16) == 0)
                juce::Thread::sleep(1);
        }
    }

    // The framework's VST3 hosting locks its message thread around these calls; the plug-in still
    // gets them on this thread, while its own timers and the audio thread run.
    void saveAndRestore(std::vector<Plugin>& plugins, const Phase& phase)
    {
        juce::Random random(3);
        std::vector<juce::MemoryBlock> saved;
        const auto pick = [&]() -> juce::AudioPluginInstance&
        { return *plugins[(size_t)random.nextInt((int)plugins.size())]; };

        while (phase.running())
        {
            juce::MemoryBlock state;
            pick().getStateInformation(state);
            ++tally.stateSaves;
            if (state.isEmpty())
                tally.fail("an instance saved an empty state");
            saved.push_back(std::move(state));

            const auto& blob = saved[(size_t)random.nextInt((int)saved.size())];
            pick().setStateInformation(blob.getData(), (int)blob.getSize());
            ++tally.stateRestores;

            if (saved.size() > 16)
                saved.erase(saved.begin());
            juce::Thread::sleep(random.nextInt(4));
        }
    }

    // Editors opened and closed at random moments, sometimes several at once.
    void toggleEditors(std::vector<Plugin>& plugins, std::function<bool()> phaseEnds)
    {
        std::vector<std::unique_ptr<EditorWindow>> windows(plugins.size());
        juce::Random random(4);

        while (!phaseEnds())
        {
            const auto i = (size_t)random.nextInt((int)plugins.size());
            if (windows[i] != nullptr)
                windows[i].reset();
            else if (std::unique_ptr<juce::AudioProcessorEditor> editor{plugins[i]->createEditorIfNeeded()})
            {
                const juce::Point<int> topLeft{random.nextInt(600), random.nextInt(400)};
                windows[i] = std::make_unique<EditorWindow>(std::move(editor), topLeft);
                ++tally.editors;
            }
            else
            {
                tally.fail("the plug-in gave no editor");
            }
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10 + random.nextInt(50));
        }
    }

    // Instances created, run and destroyed on the message thread and, at the same time, on a thread
    // of their own.
    void churn()
    {
        Phase phase(phaseLength);
        const auto createdBefore = tally.created.load();
        std::vector<std::unique_ptr<Worker>> workers;
        workers.push_back(
            std::make_unique<Worker>("stress instances", [&](Worker&) { churnOffThread(phase); }));

        BlockFeeder feeder(tally, 5);
        auto& random = feeder.getRandom();
        const auto enoughDone = [&]
        {
            return tally.failed() || (tally.created - createdBefore >= 20 && tally.createdOffThread >= 8 &&
                                      tally.destroyedOffThread >= 8);
        };
        while (!phase.endsNow(enoughDone()))
        {
            auto plugin = create(false);
            if (plugin == nullptr)
                continue;
            prepare(*plugin, sampleRates[random.nextInt(4)], 512, tally);
            feeder.process(*plugin, 1 + random.nextInt(512));
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1 + random.nextInt(40));
            destroy(plugin, false);
        }
        pumpUntilDone(workers);
    }

    void churnOffThread(const Phase& phase)
    {
        BlockFeeder feeder(tally, 6);
        auto& random = feeder.getRandom();
        struct Prepared
        {
            Plugin plugin;
            int blockSize;
        };
        std::vector<Prepared> pool;

        while (phase.running())
        {
            if (pool.size() < 6 && (pool.empty() || random.nextBool()))
            {
                auto plugin = create(true);
                if (plugin == nullptr)
                    break;
                const auto blockSize = pickBlockSize(random, maxBlockSize);
                prepare(*plugin, sampleRates[random.nextInt(4)], blockSize, tally);
                pool.push_back({std::move(plugin), blockSize});
            }
            else
            {
                const auto i = (size_t)random.nextInt((int)pool.size());
                destroy(pool[i].plugin, true);
                pool.erase(pool.begin() + (long)i);
            }

            for (auto& entry : pool)
            {
                feeder.automate(*entry.plugin, random.nextBool());
                feeder.process(*entry.plugin, 1 + random.nextInt(juce::jmin(256, entry.blockSize)));
            }
        }

        for (auto& entry : pool)
            destroy(entry.plugin, true);
    }

    Reply report() const
    {
        Reply reply;
        auto& f = reply.fields;
        f.set("created", juce::String(tally.created.load()));
        f.set("created_off_thread", juce::String(tally.createdOffThread.load()));
        f.set("destroyed", juce::String(tally.destroyed.load()));
        f.set("destroyed_off_thread", juce::String(tally.destroyedOffThread.load()));
        f.set("live", juce::String(tally.created.load() - tally.destroyed.load()));
        f.set("prepares", juce::String(tally.prepares.load()));
        f.set("blocks", juce::String(tally.blocks.load()));
        f.set("nonfinite", juce::String(tally.nonFinite.load()));
        f.set("parameter_changes", juce::String(tally.parameterChanges.load()));
        f.set("state_saves", juce::String(tally.stateSaves.load()));
        f.set("state_restores", juce::String(tally.stateRestores.load()));
        f.set("editors", juce::String(tally.editors.load()));

        const auto error = tally.getError();
        if (error.isNotEmpty())
        {
            reply.ok = false;
            reply.message = error;
        }
        return reply;
    }

    HostSession& session;
    const int phaseLength;
    const bool editors;
    Tally tally;
};
} // namespace

void addStressCommands(CommandInterpreter& interpreter, HostSession& session)
{
    interpreter.add(
        "stress",
        "SECONDS [editors]  -- each phase of the validator-style stress this long"
        " (QUILLMAR_STRESS_SECONDS overrides); editors needs a display",
        1, 2,
        [&session](const juce::StringArray& args)
        {
            if (args.size() == 2 && args[1] != "editors")
                return CommandInterpreter::fail("usage: stress SECONDS [editors]");

            // The framework's VST3 hosting shares one run loop among all instances and
            // frees it with the last of them, yet may still call it later in the same round
            // of the message loop (AddressSanitizer: heap-use-after-free in
            // juce::RunLoop::Impl). An instance loaded by the script outlives the stress.
            if (session.getInstances().empty())
                return CommandInterpreter::fail("load an instance first; it keeps the host's run loop");

            auto seconds = args[0].getDoubleValue();
            const auto fromEnvironment =
                juce::SystemStats::getEnvironmentVariable("QUILLMAR_STRESS_SECONDS", {});
            if (fromEnvironment.isNotEmpty())
                seconds = fromEnvironment.getDoubleValue();
            if (!(seconds > 0.0 && seconds <= 3600.0))
                return CommandInterpreter::fail("the stress lasts more than 0 and at most 3600 seconds");

            return StressRun(session, juce::roundToInt(seconds * 1000.0), args.size() == 2).run();
        });
}
} // namespace HostCommands
