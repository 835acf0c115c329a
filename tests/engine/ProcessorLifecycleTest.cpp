/*
 * Checks the processor's fixed answers to the host, the bus layouts it accepts, the form and
 * uniqueness of its instance ids, and how long the shared status registry lives. The registry is
 * reached through juce::SharedResourcePointer, which gives every holder the same object and lets
 * it go with the last holder.
 */
#include "engine/QuillmarAudioProcessor.h"

#include <gtest/gtest.h>

// There is one program only: whatever index is asked for, 0 or 7, the name is empty and the
// current program stays 0.
TEST(ProcessorLifecycle, FixedAnswers)
{
    QuillmarAudioProcessor p;
    EXPECT_EQ(p.getName(), "Quillmar");
    EXPECT_EQ(p.getNumPrograms(), 1);
    EXPECT_EQ(p.getCurrentProgram(), 0);
    EXPECT_EQ(p.getProgramName(0), "");
    EXPECT_EQ(p.getProgramName(7), "");
    EXPECT_EQ(p.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE(p.acceptsMidi());
    EXPECT_FALSE(p.producesMidi());
    EXPECT_FALSE(p.isMidiEffect());
    EXPECT_TRUE(p.hasEditor());
    p.setCurrentProgram(5);
    p.changeProgramName(0, "x");
    EXPECT_EQ(p.getCurrentProgram(), 0);
    EXPECT_EQ(p.getProgramName(0), "");
    EXPECT_EQ(p.getTrackName(), "Track");
    EXPECT_EQ(p.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(p.getBus(false, 0)->getName(), "Output");
}

// Only mono or stereo in, with stereo out, passes. Two discrete channels fail although they are
// two, so the channel set itself is compared, not its size.
TEST(ProcessorLifecycle, BusLayouts)
{
    QuillmarAudioProcessor p;
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    const Case cases[] = {
        {Set::mono(), Set::stereo(), true},
        {Set::stereo(), Set::stereo(), true},
        {Set::stereo(), Set::mono(), false},
        {Set::mono(), Set::mono(), false},
        {Set::disabled(), Set::stereo(), false},
        {Set::stereo(), Set::disabled(), false},
        {Set::discreteChannels(2), Set::stereo(), false},
        {Set::stereo(), Set::create5point1(), false},
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(c.in);
        layout.outputBuses.add(c.out);
        EXPECT_EQ(p.isBusesLayoutSupported(layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
    // A layout with an output bus but no input bus is refused.
    juce::AudioProcessor::BusesLayout noInput;
    noInput.outputBuses.add(Set::stereo());
    EXPECT_FALSE(p.isBusesLayoutSupported(noInput));
}

// Each id is 32 lowercase hex digits with no dashes. Index 12 holds the version digit 4, and index
// 16 holds the variant digit, one of 8, 9, a or b, as in a random UUID.
TEST(ProcessorLifecycle, InstanceIdsAreVersion4UuidsAndDiffer)
{
    QuillmarAudioProcessor a, b;
    const auto id = a.getInstanceId();
    EXPECT_NE(id, b.getInstanceId());
    for (const auto& s : {a.getInstanceId(), b.getInstanceId()})
    {
        ASSERT_EQ(s.length(), 32);
        EXPECT_TRUE(s.containsOnly("0123456789abcdef")) << s;
        EXPECT_EQ(s[12], '4');
        EXPECT_TRUE(juce::String("89ab").containsChar(s[16])) << s;
    }
}

// The processor and the pointer in the inner scope end together. A new pointer must then get a
// fresh, empty registry, so the entry for "other" went with them.
TEST(ProcessorLifecycle, RegistryLivesAsLongAsAHolder)
{
    {
        QuillmarAudioProcessor p;
        juce::SharedResourcePointer<SharedStatusManager> registry;
        EXPECT_TRUE(registry->getSnapshot().empty()); // no entry before the first tick
        InstanceStatus s;
        s.lastUpdateMs = 1.0;
        registry->publishStatus("other", s);
    }
    juce::SharedResourcePointer<SharedStatusManager> fresh;
    EXPECT_TRUE(fresh->getSnapshot().empty());
}
