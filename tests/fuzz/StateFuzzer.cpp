// setStateInformation on arbitrary bytes: no crash, parameters finite and inside their ranges, and
// from the second save on, saving and restoring gives the same bytes.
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

    // What an odd but accepted blob leaves behind may be written in a tidier form once; from then
    // on saving and restoring must give the very same bytes.
    const auto first = save(p);
    p.setStateInformation(first.getData(), (int)first.getSize());
    checkParameters(p);
    const auto second = save(p);
    p.setStateInformation(second.getData(), (int)second.getSize());
    checkParameters(p);
    FUZZ_CHECK(save(p) == second);
    return 0;
}
