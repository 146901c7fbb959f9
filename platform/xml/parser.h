// Builds a document's tree from XML bytes with expat. Internal to the XML layer.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/xml/dom.h"
#include "platform/xml/node_store.h"

namespace bv::xml::detail {

struct ParseOptions {
    bool preserveWhiteSpace = false;
    int maxElementDepth = 0;
    bool forceUtf8 = false;  // text handed over as a string: its declaration's encoding is ignored
};

// What the parse learnt besides the tree.
struct ParseOutcome {
    bool hasDoctype = false;
    std::string encoding;  // the declaration's, as written; empty when none
    // On failure: the source bytes expat held around the fault, the fault's offset in
    // them, and whether they start at the start of the source.
    std::string context;
    std::size_t contextFault = 0;
    bool contextAtStart = false;
};

// Parses `text` (or, when `file` is given, the whole file) into `doc`, which must be empty.
// On failure `err` gets everything but srcText and url, and the tree is incomplete.
bool ParseXml(DocumentData& doc, std::string_view text, std::FILE* file, const ParseOptions& opt,
              ParseError& err, ParseOutcome& outcome);

// The bytes of a source as UTF-8 (a BOM dropped), given the encoding its declaration
// names: for error line texts and for the validator.
std::string SourceToUtf8(std::string_view bytes, std::string_view declaredEncoding);

// The line holding the fault, as UTF-8, from the bytes kept around it (`outcome.context`),
// decoded as the source: `head` is the source's start, `declared` its declared encoding.
// A line longer than what was kept is quoted by the part that was.
// `faultAt`, when given, gets the fault's byte offset in the line returned: the line may be
// only the part of a long line that expat still held, so the column does not index it.
std::string FaultLineOf(const ParseOutcome& outcome, std::string_view head, std::string_view declared,
                        std::size_t* faultAt = nullptr);

// Line `line` (1-based) of UTF-8 text, without its line end.
std::string LineOf(std::string_view utf8, long line);

}  // namespace bv::xml::detail
