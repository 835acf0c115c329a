/*
 * Registers commands that capture, inspect, alter and compare host states kept in the session
 * under slot names. A host state is the framework's binary XML wrapper, whose IComponent child
 * holds the VST3 component state as base64 text. componentState unwraps that text, and withBlob
 * rewraps a replacement blob into a copy of the same wrapper. describeBlob reads the plug-in
 * blob's layout: a four-byte magic, a little-endian length, the XML and one trailing byte. damage
 * and withXml build new blobs that are rewrapped and stored under a new slot, and every command
 * that reads a slot goes through findSlot.
 */
#include "HostCommands.h"

namespace HostCommands
{
using Reply = CommandInterpreter::Reply;

namespace
{
// The plug-in's own part of a host state: JUCE's host keeps the VST3 component state base64-coded
// in an XML wrapper, and the component state starts with the plug-in's blob.
juce::MemoryBlock componentState(const juce::MemoryBlock& hostState)
{
    // The result stays empty when the host state is not the framework's binary XML or has no
    // IComponent child, so describeBlob then reports only component_bytes 0.
    juce::MemoryBlock result;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary(hostState.getData(), (int)hostState.getSize()))
        if (auto* component = xml->getChildByName("IComponent"))
            result.fromBase64Encoding(component->getAllSubText());
    return result;
}

// Fields for the blob: magic, the XML length field, the byte after the XML, the root and its attributes,
// and each PARAM's value under its id.
void describeBlob(const juce::MemoryBlock& blob, juce::StringPairArray& fields)
{
    fields.set("component_bytes", juce::String((int)blob.getSize()));
    // Eight bytes hold the magic and the length field, so anything shorter yields only the size.
    if (blob.getSize() < 8)
        return;

    const auto* bytes = static_cast<const juce::uint8*>(blob.getData());
    fields.set("magic", juce::String(reinterpret_cast<const char*>(bytes), 4));
    const auto xmlBytes = static_cast<int>(juce::ByteOrder::littleEndianInt(bytes + 4));
    fields.set("xml_bytes", juce::String(xmlBytes));
    // The blob must hold the 8 header bytes, the XML and one byte after it: a 20-byte blob accepts
    // a length of at most 11, since 8 + 11 + 1 = 20. A zero or negative length also stops here,
    // before the size_t cast.
    if (xmlBytes <= 0 || (size_t)xmlBytes + 9 > blob.getSize())
        return;

    const auto text = juce::String::fromUTF8(reinterpret_cast<const char*>(bytes + 8), xmlBytes);
    // This is reported as a number, so a zero byte after the XML shows as 0.
    fields.set("terminator", juce::String(bytes[8 + xmlBytes]));
    fields.set("single_line", text.containsAnyOf("\r\n") ? "no" : "yes");

    // Text that does not parse still leaves magic, xml_bytes, terminator and single_line in the
    // reply.
    const auto xml = juce::parseXML(text);
    if (xml == nullptr)
        return;
    fields.set("root", xml->getTagName());
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        fields.set("attr." + xml->getAttributeName(i), xml->getAttributeValue(i));
    // Setting a field replaces an earlier one of the same name, so two PARAMs with the same id
    // leave the later value.
    for (auto* param : xml->getChildWithTagNameIterator("PARAM"))
        fields.set("param." + param->getStringAttribute("id"), param->getStringAttribute("value"));
}

// A copy of a host state with another plug-in blob in it.
bool withBlob(const juce::MemoryBlock& hostState, const juce::MemoryBlock& blob, juce::MemoryBlock& result)
{
    // This fails when the wrapper does not parse or has no IComponent child, and result is then
    // left untouched.
    auto xml = juce::AudioProcessor::getXmlFromBinary(hostState.getData(), (int)hostState.getSize());
    auto* component = xml != nullptr ? xml->getChildByName("IComponent") : nullptr;
    if (component == nullptr)
        return false;

    // The old base64 text is removed first so that the IComponent child carries only the new blob.
    component->deleteAllTextElements();
    component->addTextElement(blob.toBase64Encoding());
    // copyXmlToBinary writes after whatever the block already holds, so the block is cleared
    // first.
    result.reset();
    juce::AudioProcessor::copyXmlToBinary(*xml, result);
    return true;
}

// A copy of a host state whose plug-in blob is damaged in one of the ways a broken project file
// or a fuzzer would: a wrong magic, cut in half, or replaced by noise.
bool damage(const juce::MemoryBlock& hostState, const juce::String& how, juce::MemoryBlock& result)
{
    // A state without an IComponent child gives an empty blob, and the later withBlob fails for
    // the same reason, so damage returns false.
    auto blob = componentState(hostState);
    // With "magic" on a blob shorter than four bytes, the chain falls through to the final else
    // and returns false, just as an unknown word does.
    if (how == "magic" && blob.getSize() >= 4)
        blob.copyFrom("XXXX", 0, 4);
    else if (how == "truncate")
        blob.setSize(blob.getSize() / 2);
    else if (how == "noise")
    {
        // The fixed seed gives the same noise on every run for a blob of a given length.
        juce::Random random(42);
        for (size_t i = 0; i < blob.getSize(); ++i)
            blob[i] = (char)random.nextInt(256);
    }
    else
        return false;
    return withBlob(hostState, blob, result);
}

// A copy of a host state whose plug-in blob is the framework's wrapping of the given XML text, as a
// project file edited by hand or by another program could hold it.
bool withXml(const juce::MemoryBlock& hostState, const juce::String& xmlText, juce::MemoryBlock& result)
{
    // The blob is built in the layout describeBlob reads back: the magic, the UTF-8 byte count,
    // the text, then a zero byte.
    juce::MemoryBlock blob;
    {
        // The inner scope ends the stream before the blob is wrapped, so everything written is in
        // place by then.
        juce::MemoryOutputStream out(blob, false);
        out.writeInt(0x21324356); // "VC2!"
        // The length counts UTF-8 bytes, not characters, and leaves out the trailing zero, which
        // describeBlob reports as the terminator.
        out.writeInt((int)xmlText.getNumBytesAsUTF8());
        out.write(xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
        out.writeByte(0);
    }
    return withBlob(hostState, blob, result);
}

// When the slot is missing, the reply is set to a failure naming it and null is returned, so
// callers can simply return that reply.
const juce::MemoryBlock* findSlot(HostSession& session, const juce::String& slot, Reply& reply)
{
    const auto* state = session.findState(slot);
    if (state == nullptr)
        reply = CommandInterpreter::fail("no saved state " + slot.quoted());
    return state;
}
} // namespace

void addStateCommands(CommandInterpreter& interpreter, HostSession& session)
{
    interpreter.add(
        "save", "NAME SLOT  -- keeps the host state of the instance (getStateInformation)", 2, 2,
        forInstance(session,
                    [&session](HostedInstance& instance, const juce::StringArray& args, Reply& reply)
                    {
                        juce::MemoryBlock state;
                        instance.getPlugin().getStateInformation(state);
                        session.storeState(args[1], state);
                        reply.fields.set("bytes", juce::String((int)state.getSize()));
                    }));

    interpreter.add(
        "restore", "NAME SLOT  -- gives the instance a kept host state (setStateInformation)", 2, 2,
        forInstance(session,
                    [&session](HostedInstance& instance, const juce::StringArray& args, Reply& reply)
                    {
                        // A missing slot leaves the failure in the reply and the plug-in
                        // untouched.
                        if (const auto* state = findSlot(session, args[1], reply))
                            instance.getPlugin().setStateInformation(state->getData(), (int)state->getSize());
                    }));

    interpreter.add("dirty", "NAME  -- count: how often the instance asked the host to save its state", 1, 1,
                    forInstance(session, [](HostedInstance& instance, const juce::StringArray&, Reply& reply)
                                { reply.fields.set("count", juce::String(instance.getDirtyCount())); }));

    interpreter.add("state", "SLOT  -- what the plug-in's own blob inside a kept state holds", 1, 1,
                    [&session](const juce::StringArray& args)
                    {
                        Reply reply;
                        if (const auto* state = findSlot(session, args[0], reply))
                        {
                            // bytes is the size of the whole host state, while component_bytes is
                            // the size of the plug-in blob inside it.
                            reply.fields.set("bytes", juce::String((int)state->getSize()));
                            describeBlob(componentState(*state), reply.fields);
                        }
                        return reply;
                    });

    interpreter.add("damage", "SLOT NEWSLOT magic|truncate|noise  -- a kept state with a broken plug-in blob",
                    3, 3,
                    [&session](const juce::StringArray& args)
                    {
                        Reply reply;
                        juce::MemoryBlock damaged;
                        if (const auto* state = findSlot(session, args[0], reply))
                        {
                            // This fails for an unknown way, for "magic" on a blob under four
                            // bytes, or when the state has no IComponent child; nothing is stored
                            // then.
                            if (!damage(*state, args[2], damaged))
                                return CommandInterpreter::fail("cannot damage " + args[0] + " that way");
                            session.storeState(args[1], damaged);
                        }
                        return reply;
                    });

    interpreter.add("with-xml", "SLOT NEWSLOT TEXT  -- a kept state whose plug-in blob holds the XML TEXT", 3,
                    3,
                    [&session](const juce::StringArray& args)
                    {
                        Reply reply;
                        juce::MemoryBlock edited;
                        if (const auto* state = findSlot(session, args[0], reply))
                        {
                            if (!withXml(*state, args[2], edited))
                                return CommandInterpreter::fail("no plug-in blob in " + args[0]);
                            session.storeState(args[1], edited);
                        }
                        return reply;
                    });

    interpreter.add("same-state", "SLOT SLOT  -- equal=yes when both kept states match byte for byte", 2, 2,
                    [&session](const juce::StringArray& args)
                    {
                        Reply reply;
                        const auto* a = findSlot(session, args[0], reply);
                        // The second slot is looked up only when the first exists, so the reply
                        // names the first missing slot, and equal is set only when both are found.
                        const auto* b = a != nullptr ? findSlot(session, args[1], reply) : nullptr;
                        if (b != nullptr)
                            reply.fields.set("equal", *a == *b ? "yes" : "no");
                        return reply;
                    });
}
} // namespace HostCommands
