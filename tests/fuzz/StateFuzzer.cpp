// setStateInformation on arbitrary bytes: no crash, parameters finite and inside their ranges, and
// saving and restoring what was saved gives the same bytes.
#include "FuzzSupport.h"
#include "engine/QuillmarAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <memory>

namespace
{
struct Fixture
{
    juce::ScopedJuceInitialiser_GUI juce;
    QuillmarAudioProcessor processor;
    juce::MemoryBlock defaultState;

    Fixture() { processor.getStateInformation(defaultState); }
};

Fixture& fixture()
{
    static auto* f = new Fixture(); // never destroyed: libFuzzer may exit from any thread
    return *f;
}

juce::MemoryBlock save(QuillmarAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation(block);
    return block;
}

void checkParameters(QuillmarAudioProcessor& p)
{
    for (auto* parameter : p.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
        FUZZ_CHECK(ranged != nullptr);
        const auto& range = ranged->getNormalisableRange();
        const float value = p.apvts.getRawParameterValue(ranged->getParameterID())->load();
        FUZZ_CHECK(std::isfinite(value));
        FUZZ_CHECK(value >= range.start && value <= range.end);
        FUZZ_CHECK(std::isfinite(ranged->getValue()));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& f = fixture();
    auto& p = f.processor;

    // Each input starts from a new instance's state, so a crash reproduces from its input alone.
    p.setStateInformation(f.defaultState.getData(), (int)f.defaultState.getSize());
    p.setTrackName("Track");

    p.setStateInformation(data, (int)size);
    checkParameters(p);

    // Whatever was accepted, what the plug-in saves restores to the very same bytes.
    const auto saved = save(p);
    p.setStateInformation(saved.getData(), (int)saved.getSize());
    checkParameters(p);
    FUZZ_CHECK(save(p) == saved);
    return 0;
}
