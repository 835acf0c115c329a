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
// after an "<?xml ...?>" declaration, with white space and comments around it and in its content:
// start and end tags that match, quoted attributes without '<', each name once per element, and only
// the five named and numeric character references (a lone surrogate included: the framework writes
// one as "&#55296;" and reads it back). Instructions, declarations and CDATA sections are refused.
bool isPlainDocument(const juce::String& text, int maxNesting);
} // namespace PlainXml
