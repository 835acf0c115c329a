#pragma once

#include <juce_core/juce_core.h>

// The framework's XML parser is safe on well-formed documents only: on some broken ones it loops
// forever (an instruction inside an element that text follows), recurses once per level however
// deep the nesting goes, or expands a declaration's entities without bound. Text from outside
// (a project's state, a settings file) is checked against the plain form the framework itself
// writes before it is handed to the parser.
namespace PlainXml
{
// Whether the text is one complete element, nested at most `maxNesting` levels deep, optionally
// after an "<?xml ...?>" declaration and with white space around it: start and end tags that match,
// quoted attributes without '<', each name once per element, and only the five named and numeric character
// references. Comments, instructions, declarations and CDATA sections are refused; the framework writes none.
bool isPlainDocument(const juce::String& text, int maxNesting);
} // namespace PlainXml
