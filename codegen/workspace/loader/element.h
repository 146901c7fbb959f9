// Element: the base of every object of the workspace file model. An object is a live view
// of one element of a parsed document: its properties read and write the element's
// attributes, so two objects bound to one element see each other's changes at once, and
// nothing is kept outside the document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"
#include "platform/com/ptr.h"
#include "platform/xml/dom.h"

namespace bv::wsfile {

using com::Ptr;

// The source of the errors this library raises itself (5, 9, 13, 6 and 91).
inline constexpr const char* kLibrarySource = "BVCGLoaderLib5";

// A parse or validation failure in the form the workspace reports it: number the parser's
// code, source the failing line's text, description "Line " n " " text CR LF reason.
// A line longer than 160 characters is quoted only around the fault's column, with
// "..." where it was cut.
com::ComError ParseFailure(const xml::ParseError& pe);
// `text` cut to the characters around the 1-based `column` when it is long.
std::string LineExcerpt(const std::string& text, long column);

// Late-bound callers (add-ins, scripts) reach every class through its dispatch table
// (dispatch_tables.cpp).
class Element : public com::Dispatch {
public:
    // The bound element and its document.
    const xml::Node& Node() const noexcept { return node_; }
    const Ptr<xml::Document>& Document() const noexcept { return doc_; }

    // Writes the whole document, whichever element this object is bound to, to `Filename`
    // (atomically: a temporary file renamed over it). With bDoValidation, Validate first;
    // when it fails nothing is written.
    void Save(const std::string& Filename, bool bDoValidation = false) const;
    // Validates the whole document against the DTD it declares; a failure raises
    // ParseFailure. A document that declares none fails as the DOM reports it.
    void Validate() const;
    // The markup of the element with everything below it.
    std::string Xml() const;
    // The markup of the whole document, XML declaration included.
    std::string FullXml() const;
    // The text of the attribute as the document holds it; empty when there is none.
    std::string AttributeText(std::string_view name) const;

protected:
    void BindElement(xml::Node e, Ptr<xml::Document> d);
    // Adds the attribute at the end of the element's attributes when it has none of that
    // name (with `initial` as its value); an attribute that is there keeps its value.
    void EnsureAttribute(std::string_view name, std::string_view initial = {});

    // Typed access to an attribute of the element. A missing attribute (removed from the
    // document by other means) raises 91, as using a missing node does.
    std::string GetText(std::string_view name) const;
    void SetText(std::string_view name, std::string_view value);
    // Text to Boolean: "True"/"False" in any case or a number; else 13.
    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);  // written "True" / "False"
    // Text to a 32-bit integer, rounded half to even; 13 for text that is no number, 6
    // outside the range.
    int32_t GetLong(std::string_view name) const;
    void SetLong(std::string_view name, int32_t value);  // decimal digits

private:
    xml::Node Attribute(std::string_view name) const;

    xml::Node node_;
    Ptr<xml::Document> doc_;
};

}  // namespace bv::wsfile
