/*
 * Implements the attribute access, saving and validation that workspace model objects share.
 * BindElement must come first, as the other members work on the node and document it stores. Typed
 * getters and setters convert between text and value and go through GetText and SetText, which
 * both find the attribute with Attribute. Parser failures become errors through ParseFailure,
 * which shortens long lines with LineExcerpt.
 */
#include "codegen/workspace/loader/element.h"

#include <algorithm>

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"

namespace bv::wsfile {

namespace {

// A conversion error keeps its number (13, 6) and takes this library as its source.
template <class F>
auto Converted(F&& f) {
    try {
        return f();
    } catch (const com::ComError& e) {
        // Only an empty source is filled in; an error that already names its source keeps it,
        // along with its number and description.
        throw com::ComError(e.number(), e.source().empty() ? kLibrarySource : e.source(), e.description());
    }
}

}  // namespace

std::string LineExcerpt(const std::string& text, long column) {
    constexpr std::size_t kAround = 60;  // characters kept on each side of the column
    if (text.size() <= 2 * kAround + 40) return text;
    // The column is clamped into the text: zero or less means the start, one past the end means
    // the end. For 500 ASCII characters and column 200, at is 199 and characters 139 to 258 are
    // kept, with "..." on both sides.
    std::size_t at = column > 0 ? static_cast<std::size_t>(column - 1) : 0;
    if (at > text.size()) at = text.size();
    std::size_t from = at > kAround ? at - kAround : 0;
    std::size_t to = std::min(text.size(), at + kAround);
    // Never cut a UTF-8 sequence in two.
    auto continuation = [&](std::size_t i) { return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
    while (from > 0 && continuation(from)) --from;
    while (to < text.size() && continuation(to)) ++to;
    return (from > 0 ? "..." : "") + text.substr(from, to - from) + (to < text.size() ? "..." : "");
}

com::ComError ParseFailure(const xml::ParseError& pe) {
    // A long line (a whole document on one line) is quoted around the fault only.
    const std::string excerpt = LineExcerpt(pe.srcText, pe.linepos);
    return com::ComError(pe.errorCode, excerpt,
                         "Line " + std::to_string(pe.line) + " " + excerpt + "\r\n" + pe.reason);
}

std::string Element::AttributeText(std::string_view name) const {
    try {
        // Error 91 for a missing attribute becomes empty text, so the caller cannot tell a missing
        // attribute from an empty one. GetText keeps the two apart.
        return GetText(name);
    } catch (const com::ComError&) {
        return {};
    }
}

void Element::BindElement(xml::Node e, Ptr<xml::Document> d) {
    node_ = std::move(e);
    doc_ = std::move(d);
}

void Element::EnsureAttribute(std::string_view name, std::string_view initial) {
    xml::NamedNodeMap attrs = node_.attributes();
    if (attrs.getNamedItem(name)) return;
    xml::Node a = doc_->createAttribute(name);
    attrs.setNamedItem(a);
    // With an empty initial text the new attribute is attached but no value is set on it.
    if (!initial.empty()) a.setNodeValue(initial);
}

// The one lookup behind the typed getters and setters. Setters never create an attribute, so it
// has to be there already, for instance through EnsureAttribute; otherwise writing raises 91 just
// as reading does.
xml::Node Element::Attribute(std::string_view name) const {
    xml::Node a = node_.attributes().getNamedItem(name);
    if (!a) com::ThrowVbError(com::vb::ObjectVariableNotSet, kLibrarySource);
    return a;
}

std::string Element::GetText(std::string_view name) const { return Attribute(name).nodeTypedValue(); }

void Element::SetText(std::string_view name, std::string_view value) {
    Attribute(name).setNodeTypedValue(value);
}

bool Element::GetBool(std::string_view name) const {
    // GetText runs inside the lambda, so an error 91 from a missing attribute also passes through
    // Converted, unchanged if it already carries a source.
    return Converted([&] { return com::CBool(com::Variant(GetText(name))); });
}

void Element::SetBool(std::string_view name, bool value) { SetText(name, com::CStr(com::Variant(value))); }

int32_t Element::GetLong(std::string_view name) const {
    return Converted([&] { return com::CLng(com::Variant(GetText(name))); });
}

void Element::SetLong(std::string_view name, int32_t value) { SetText(name, std::to_string(value)); }

void Element::Save(const std::string& Filename, bool bDoValidation) const {
    if (bDoValidation) Validate();
    doc_->save(Filename);
}

void Element::Validate() const {
    xml::ParseError pe = doc_->validate();
    if (pe.errorCode != 0) throw ParseFailure(pe);
}

std::string Element::Xml() const { return node_.xml(); }

std::string Element::FullXml() const { return doc_->xml(); }

}  // namespace bv::wsfile
