// The serialisation entry points: a whole object tree to XML text, a file or bytes, and
// back from text or a file.
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/com/com_error.h"
#include "platform/os/temp_files.h"
#include "runtime/com/com_config.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/helpers/binary_file.h"
#include "runtime/com/helpers/unicode_file.h"
#include "runtime/com/helpers/xml_encoding.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

using bv::com::Variant;
using bv::xml::Node;
using Str = const std::string&;

namespace {

// The default: the temporary file is made by the helper library's file class itself.
std::atomic<TempFileHook> tempHook{nullptr};

void CheckEncoding(int32_t encoding) {
    if (encoding == XmlEncoding_NONE)
        Raise(6, "ToXmlFile", "Encoding type XmlEncoding_NONE is not valid, select a valid encoding (ie UTF-8)");
    if (encoding != XmlEncoding_UTF8 && encoding != XmlEncoding_UTF16 && encoding != XmlEncoding_UNICODE)
        Raise(5, "ToXmlFile",
              "Encoding type " + std::to_string(encoding) + " is not valid, select a valid encoding (ie UTF-8)");
}

// Writes the document's bytes into `path`, opened with `flags`, through the helper
// library's file classes; `opened` tells a failed open from a failed write.
void WriteBytes(Str path, int32_t flags, int32_t encoding, Str text, bool* opened = nullptr) {
    if (encoding == XmlEncoding_UTF8) {
        auto file = bv::com::MakePtr<BvXmlComHelp5::CBinaryFile>();
        file->OpenFile(path, flags);
        if (opened) *opened = true;
        BvXmlComHelp5::CXmlEncoding enc;
        file->AppendByteArray(enc.UnicodeToUtf8(text));
        file->Close();
    } else {
        auto file = bv::com::MakePtr<BvXmlComHelp5::CUnicodeFile>();
        file->OpenFile(path, flags);
        if (opened) *opened = true;
        file->AppendString(text);
        file->Close();
    }
}

// The file a path names, a symbolic link followed to what it points to.
std::string ResolveTarget(Str path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
        if (real) return real.get();
    }
    return path;
}

// Replaces the file whole: the bytes go to a new file beside it, renamed over it once
// every byte is written. Devices and FIFOs, and a folder that refuses a new file, are
// written in place.
void ReplaceFile(Str filename, int32_t encoding, Str text) {
    const std::string target = ResolveTarget(filename);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        WriteBytes(target, BvXmlComHelp5::FOF_CREATE_ALWAYS, encoding, text);
        return;
    }
    if (exists) {
        // Refused unless the file itself may be written (its mode bits, even for root):
        // opening it for writing without truncating tells, and changes nothing.
        BvXmlComHelp5::CBinaryFile probe;
        probe.OpenFile(target, BvXmlComHelp5::FOF_OPEN_EXISTING);
        probe.Close();
    }
    const std::string temp = bv::os::SiblingTempPath(target);
    const TempFileHook hook = tempHook.load();
    bool opened = false;
    if (!hook || hook(temp)) {
        try {
            WriteBytes(temp, BvXmlComHelp5::FOF_CREATE_NEW, encoding, text, &opened);
        } catch (...) {
            if (opened) {
                ::unlink(temp.c_str());
                throw;
            }
        }
    }
    if (!opened) {
        // The folder refuses a new file: only here can a failed write leave part of a file.
        WriteBytes(target, BvXmlComHelp5::FOF_CREATE_ALWAYS, encoding, text);
        return;
    }
    if (exists) {
        // The new file keeps the old one's mode and, where allowed, its owner.
        ::chmod(temp.c_str(), st.st_mode & 07777);
        if (::chown(temp.c_str(), st.st_uid, st.st_gid) != 0) {
            // Not the owner's to give: the file stays ours.
        }
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Raise(75, "ToXmlFile", "Failed to replace the file [" + filename + "], Error Code " + std::to_string(error));
    }
}

ContextPtr& FillContext(ContextPtr& oContext) {
    if (!oContext) oContext = Global::Current().DefaultXmlSerializationContext();
    return oContext;
}

bv::com::Ptr<bv::xml::Document> NewDocument() {
    auto doc = bv::xml::Document::Create();
    doc->setValidateOnParse(false);
    doc->setPreserveWhiteSpace(true);
    doc->setMaxElementDepth(kMaxElementDepth);
    return doc;
}

std::string Where(const bv::xml::ParseError& e, const std::string& file) {
    if (e.line <= 0) return file.empty() ? std::string() : " (" + file + ")";
    std::string where = " (";
    if (!file.empty()) where += file + ", ";
    return where + "line " + std::to_string(e.line) + ", column " + std::to_string(e.linepos) + ")";
}

void ReadDocument(XmlObjectBase& xmlObj, bv::xml::Document& doc, const ContextPtr& oContext) {
    const ContextPtr context = oContext ? oContext : Global::Current().DefaultXmlSerializationContext();
    Node root = doc.documentElement();
    XmlObjectBaseHelperCls& helper = *Global::Current().XmlObjectBaseHelper();
    Node first = helper.FindFirstSliblingElement(root.firstChild());
    xmlObj.FromXmlInt(root, first, context, false);
}

}  // namespace

TempFileHook SetToXmlFileTempHook(TempFileHook hook) { return tempHook.exchange(hook); }

std::string XmlObjectBaseHelperCls::WriteDocument(XmlObjectBase& xmlObj, bool includeDocHeader,
                                                  XmlFormatting formatting, int32_t headerEncoding, EOLType EOL,
                                                  ContextPtr& oContext) {
    XmlTextWriter::Ptr writer = XmlTextWriter::Create();
    writer->SetFormat(formatting == XmlFormatting_Indented);
    writer->SetEOL(EOL);
    if (includeDocHeader) writer->WriteStartDocument(headerEncoding);
    if (bv::com::VbCollection* pis = oContext->ProcessingInstructionsIfAny()) {
        for (int32_t i = 0; i < pis->Count(); ++i)
            writer->WriteHeaderDirective(bv::com::CStr(pis->At(static_cast<std::size_t>(i))));
    }
    xmlObj.ToXmlInt(writer, true, xmlObj.TargetNamespace(), oContext, false);
    if (includeDocHeader) writer->WriteEndDocument();
    return writer->Xml();
}

std::string XmlObjectBaseHelperCls::ToXml(XmlObjectBase& xmlObj, bool includeDocHeader, XmlFormatting formatting,
                                          EOLType EOL, ContextPtr& oContext) {
    FillContext(oContext);
    return WriteDocument(xmlObj, includeDocHeader, formatting, XmlEncoding_UNICODE, EOL, oContext);
}

void XmlObjectBaseHelperCls::ToXmlFile(XmlObjectBase& xmlObj, Str filename, bool includeDocHeader,
                                       XmlFormatting formatting, int32_t encoding, EOLType EOL, ContextPtr& oContext) {
    FillContext(oContext);
    CheckEncoding(encoding);
    const std::string text = WriteDocument(xmlObj, includeDocHeader, formatting, encoding, EOL, oContext);
    ReplaceFile(filename, encoding, text);
}

Variant XmlObjectBaseHelperCls::ToXmlStream(XmlObjectBase& xmlObj, bool includeDocHeader, XmlFormatting formatting,
                                            int32_t encoding, EOLType EOL, ContextPtr& oContext) {
    FillContext(oContext);
    CheckEncoding(encoding);
    const std::string text = WriteDocument(xmlObj, includeDocHeader, formatting, encoding, EOL, oContext);
    BvXmlComHelp5::CXmlEncoding enc;
    return encoding == XmlEncoding_UTF8 ? enc.UnicodeToUtf8(text) : enc.UnicodeToUnicode(text);
}

bv::com::Ptr<bv::xml::Document> ParseXmlText(const std::string& xmlIn) {
    auto doc = NewDocument();
    if (!doc->loadXML(xmlIn)) {
        const bv::xml::ParseError& e = doc->parseError();
        Raise(103, "XmlObjectBase",
              "Failed to parse XML\r\n" + General::TextForMessage(e.reason, SIZE_MAX) + Where(e, {}));
    }
    return doc;
}

void XmlObjectBaseHelperCls::FromXml(XmlObjectBase& xmlObj, Str xmlIn, const ContextPtr& oContext) {
    auto doc = ParseXmlText(xmlIn);
    ReadDocument(xmlObj, *doc, oContext);
}

void XmlObjectBaseHelperCls::FromXmlFile(XmlObjectBase& xmlObj, Str filename, const ContextPtr& oContext) {
    auto doc = NewDocument();
    if (!doc->load(filename)) {
        const bv::xml::ParseError& e = doc->parseError();
        if (e.errorCode == bv::xml::kErrorResourceNotFound)
            Raise(103, "XmlObjectBase",
                  "Failed to parse XML\r\nThe File [" + General::TextForMessage(filename) + "] could not be found\r\n" +
                      General::TextForMessage(e.reason, SIZE_MAX));
        Raise(103, "XmlObjectBase",
              "Failed to parse XML\r\n" + General::TextForMessage(e.reason, SIZE_MAX) +
                  Where(e, General::TextForMessage(filename, SIZE_MAX)));
    }
    ReadDocument(xmlObj, *doc, oContext);
}

}  // namespace BvXmlComLib5
