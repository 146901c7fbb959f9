// Serialises nodes in MSXML's output form. Internal to the XML layer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/xml/node_store.h"

namespace bv::xml::detail {

// Takes what the writer has appended so far (and may empty `out`): lets a save write its
// output in chunks instead of holding all of it.
using ChunkSink = std::function<void(std::string& out)>;

// Appends the markup of `n` and everything below it. For the document: its children, with
// CR LF between them (so the declaration is followed by CR LF), nothing re-indented. Every
// namespace the markup uses is declared in it, so that the markup of a subtree reads back
// by itself. With a sink, `out` is handed over whenever it holds more than a chunk. Throws a
// ComError for what XML 1.0 cannot hold (see CheckXmlChars and the checks below).
// With an encoder (a save), what a character reference cannot stand for is checked against
// the encoding: a name, comment, processing instruction or DOCTYPE holding a character the
// encoding lacks is refused naming it, and a CDATA section is ended before such a
// character and opened again after it, so that the character is written as a reference.
class Encoder;
void WriteXml(const NodeRec* n, std::string& out, const ChunkSink* sink = nullptr, Encoder* encoder = nullptr);

// The encoding the document's XML declaration names; empty when none.
std::string DeclaredEncoding(const NodeRec* docNode);

// Throw a ComError naming `what` when the value cannot be written so that it reads back:
// bytes that are not UTF-8 and characters XML 1.0 cannot hold (controls other than tab,
// LF and CR, U+FFFE, U+FFFF, surrogates); "--" or a final "-" in a comment; "?>" in a processing instruction's data.
void CheckXmlChars(std::string_view s, const char* what);
void CheckComment(std::string_view s);
void CheckPiData(std::string_view s);

}  // namespace bv::xml::detail
