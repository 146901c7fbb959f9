// XmlTextWriter: turns write calls (declaration, header directives, start tags,
// attributes, text, end tags) into XML text held in a FastString. It assigns namespace
// prefixes itself: a namespace that is neither the default nor bound in scope gets a
// generated prefix (AA, AB, ...), declared on the element or attribute that first needs it.
// Generated code receives and calls it; only the library's entry points create it.
//
// Names given without a namespace (as a DTD names things) may carry a prefix bound in scope
// ("xml", an alias, or an "xmlns:p" attribute of the same start tag). The open start tag's
// attributes and namespace declarations are kept by (namespace, local name): a second one
// is refused, as is a start tag whose name's prefix is still not bound when it closes.
//
// Every refusal (error 5) is decided before anything is written, so the text stays
// well-formed up to the failing call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch_impl.h"

namespace BvXmlComHelp5 {
class CFastString;
}

namespace BvXmlComLib5 {

class NamespaceScopes;

enum EOLType : int32_t { EOLType_LF = 1, EOLType_CRLF = 2 };
enum XmlFormatting : int32_t { XmlFormatting_None = 1, XmlFormatting_Indented = 2 };
enum XmlEncoding : int32_t {
    XmlEncoding_UTF8 = 0,
    XmlEncoding_UTF16 = 1,
    XmlEncoding_NONE = 2,
    XmlEncoding_UNICODE = 3,
};

class XmlTextWriter : public bv::com::DispatchImpl<XmlTextWriter> {
public:
    using Ptr = bv::com::Ptr<XmlTextWriter>;
    static constexpr const char* kSource = "XmlTextWriter";
    static constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

    // For the library's entry points (and tests): the class is not creatable by ProgID.
    static Ptr Create();
    ~XmlTextWriter() override;

    void AddNamespace(const std::string& prefix, const std::string& ns);
    int32_t EOL() const noexcept { return eolType_; }
    void SetEOL(int32_t eolType);
    void WriteStartDocument(int32_t eEncoding);
    void WriteHeaderDirective(const std::string& directive);
    void WriteEndDocument();
    void WriteEOL();
    void WriteComment(const std::string& comment);
    void WriteStartElement(const std::string& name, const std::string& strNamespace);
    void WriteString(const std::string& strText);
    void WriteRaw(const std::string& strText);
    void WriteEndElement();
    void WriteAttributeString(const std::string& name, const std::string& value);
    void WriteAttributeNsString(const std::string& strName, const std::string& strNamespace,
                                const std::string& value);
    void WriteAttributeType(const std::string& elementNamespace, const std::string& elementName);
    // For the untyped tree, which writes content as it was read (not part of the dispatch
    // face): a comment without the line end that WriteComment adds, a CDATA section (split
    // where the text holds "]]>"), a processing instruction. Each closes an open start tag.
    void WriteContentComment(const std::string& comment);
    void WriteCData(const std::string& text);
    void WriteProcessingInstruction(const std::string& target, const std::string& data);
    std::string Xml();
    bool Format() const noexcept { return format_; }
    void SetFormat(bool v) noexcept { format_ = v; }
    std::string defaultNamespace() const { return defaultNamespace_; }
    void SetDefaultNamespace(const std::string& ns);

    // The counter's generated prefix: two letters for 0..663 (the first rounded half to
    // even, so 13 gives BN and CN never occurs), then AAA.., AAAA.. on from 664.
    static std::string PrefixFromNumber(uint64_t n);

    // For tests and benchmarks: open elements, bytes held and allocated by the buffer.
    int Depth() const noexcept { return depth_; }
    std::size_t BufferLength() const noexcept;
    std::size_t BufferCapacity() const noexcept;

    static const bv::com::DispatchTable<XmlTextWriter>& Table();

private:
    struct Context;

    XmlTextWriter();
    Context* Current() noexcept { return depth_ > 0 ? contexts_[depth_ - 1].get() : nullptr; }
    Context& OpenStartTag();
    // An attribute "xmlns:prefix" given without a namespace: a declaration of its own.
    void WriteDeclarationAttribute(Context& ctx, const std::string& prefix, const std::string& uri);
    // Refuses to close a start tag whose name's prefix is still not bound.
    void CheckStartTagComplete(const Context& ctx) const;
    // The open element's start tag closed for content (refuses with no element open).
    void CloseStartTagForContent();
    // The prefix bound to `uri` in scope, binding a generated one (isNew) when there is none.
    const std::string& EnsurePrefix(const std::string& uri, bool& isNew);
    void AppendText(std::string_view text);
    void AppendAttributeValue(std::string_view text);
    void Flush();     // hands gathered text to the buffer once there is enough of it
    void FlushAll();
    static constexpr std::size_t kGatherBytes = 2048;

    bv::com::Ptr<BvXmlComHelp5::CFastString> buffer_;
    std::string scratch_;  // text not yet handed to the buffer
    std::vector<std::unique_ptr<Context>> contexts_;  // [0, depth_) are the open elements
    int depth_ = 0;
    // The prefixes in scope; with no element open, those registered for the root.
    std::unique_ptr<NamespaceScopes> scopes_;
    std::string defaultNamespace_;
    bool format_ = true;
    int32_t eolType_ = EOLType_LF;
    std::string eol_;
};

}  // namespace BvXmlComLib5
