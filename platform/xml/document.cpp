// Document: loading, saving, node creation.
#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <optional>
#include <system_error>

#include "platform/com/com_error.h"
#include "platform/os/os_error.h"
#include "platform/os/temp_files.h"
#include "platform/text/case_fold.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"
#include "platform/xml/dom.h"
#include "platform/xml/dtd_validator.h"
#include "platform/xml/node_store.h"
#include "platform/xml/parser.h"
#include "platform/xml/source_encoding.h"
#include "platform/xml/writer.h"
#include "platform/xml/xml_config.h"

namespace bv::xml {

using detail::NodeRec;

namespace {

constexpr const char* kSource = "bv_xml";

[[noreturn]] void Fail(HRESULT code, const std::string& what) { throw com::ComError(code, kSource, what); }

bool IsNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Names go into the output as they are, so one that is not an XML name is refused here.
void CheckName(std::string_view name, const char* what) {
    bool ok = !name.empty() && IsNameStart(static_cast<unsigned char>(name[0]));
    for (std::size_t i = 1; ok && i < name.size(); ++i) ok = IsNameChar(static_cast<unsigned char>(name[i]));
    ok = ok && text::IsValidUtf8(name);  // bytes that are not UTF-8 would not read back
    if (!ok) Fail(com::E_INVALIDARG, std::string("'") + std::string(name) + "' is not a valid " + what + " name.");
}

// Opens `path` for reading; `st` receives what it is. Opening does not wait for a writer
// of a FIFO (the caller refuses what is no regular file); null, with errno, on failure.
std::FILE* OpenForReading(const std::string& path, struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return nullptr;
    }
    if (S_ISREG(st.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (f == nullptr) {
        const int e = errno;
        ::close(fd);
        errno = e;
    }
    return f;
}

std::string ReadAll(const std::string& path) {
    std::string out;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return out;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.append(buf, n);
    return out;
}

// expat's reasons do not show the input: name the text at the fault ("near '...'"), which
// starts at byte `start` of the failing line's text (by default the line's column).
void AddNearText(ParseError& e, std::size_t start = std::string::npos) {
    if (e.errorCode < kErrorParseBase || e.errorCode > kErrorParseBase + 0xFF) return;
    if (start == std::string::npos) {
        if (e.linepos < 1) return;
        start = text::Utf8Offset(e.srcText, static_cast<std::size_t>(e.linepos - 1));
    }
    if (e.srcText.empty() || start >= e.srcText.size()) return;
    std::string_view near = text::Utf8Substr(std::string_view(e.srcText).substr(start), 0, 20);
    if (!e.reason.empty() && e.reason.back() == '.') e.reason.pop_back();
    e.reason += " near '";
    e.reason += near;
    e.reason += "'.";
}

// A long failing line cut to the characters around byte `at`, marked with "..." where cut.
std::string QuoteAround(const std::string& line, std::size_t at) {
    constexpr std::size_t kBefore = 70, kAfter = 70;
    if (line.size() <= kBefore + kAfter) return line;
    at = std::min(at, line.size());
    std::size_t from = at > kBefore ? at - kBefore : 0;
    std::size_t to = std::min(line.size(), at + kAfter);
    while (from > 0 && (static_cast<unsigned char>(line[from]) & 0xC0) == 0x80) --from;
    while (to < line.size() && (static_cast<unsigned char>(line[to]) & 0xC0) == 0x80) ++to;
    return (from > 0 ? "..." : "") + line.substr(from, to - from) + (to < line.size() ? "..." : "");
}

// The failing line's text and the byte offset of the fault, from the source as UTF-8.
void FillSource(ParseError& e, std::string_view utf8) {
    e.srcText = detail::LineOf(utf8, e.line);
    std::size_t pos = 0;
    for (long l = 1; l < e.line && pos < utf8.size(); ++l) {
        std::size_t nl = utf8.find('\n', pos);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    e.filepos = static_cast<long>(pos + text::Utf8Offset(utf8.substr(pos), static_cast<std::size_t>(e.linepos > 0 ? e.linepos - 1 : 0)));
}

// Whether what save writes in `encoding` loads back as it was: iconv writes some encodings
// in forms the reader cannot take (ISO-2022-KR puts its announcer before the declaration;
// some names mean another byte order when read). Tried once per encoding name, on a small
// document holding every kind of node.
bool ReadsBack(const std::string& encoding) {
    static std::mutex mutex;
    static std::unordered_map<std::string, bool> known;
    std::string key = encoding;
    for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    {
        std::lock_guard lock(mutex);
        auto it = known.find(key);
        if (it != known.end()) return it->second;
    }
    bool ok = false;
    bool decided = true;  // false when no temporary file could be had: asked again next time
    auto probe = Document::Create();
    probe->setValidateOnParse(false);
    if (probe->loadXML("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n<!--c-->\r\n<a b=\"x &amp; \xC3\xA9\">"
                       "<?p d?><c/>t \xC3\xA9 \xE2\x82\xAC\r\n</a>")) {
        try {
            const std::string want = probe->xml();
            detail::Encoder encoder(encoding);
            std::string bytes;
            encoder.Encode(want, bytes);
            encoder.Finish(bytes);
            // Read back as load reads a file: from a temporary one.
            const std::string tmp = os::CreateTempFile("bv-xml-probe-", ".xml");
            try {
                os::WriteFileAtomically(tmp, bytes);
                auto back = Document::Create();
                back->setValidateOnParse(false);
                ok = back->load(tmp) && back->xml() == want;
            } catch (const std::system_error&) {
                ok = false;
                decided = false;
            }
            ::unlink(tmp.c_str());
        } catch (const com::ComError&) {
            ok = false;
        } catch (const std::system_error&) {
            ok = false;  // no temporary file: the encoding cannot be checked, and is not used
            decided = false;
        }
    }
    std::lock_guard lock(mutex);
    if (decided) known[key] = ok;
    return ok;
}

}  // namespace

Document::Document() : data_(nullptr), maxElementDepth_(config::kDefaultMaxElementDepth) {
    data_ = new detail::DocumentData(this);
}

Document::~Document() { delete data_; }

Ptr<Document> Document::Create() { return Ptr<Document>(new Document()); }

bool Document::load(const std::string& path) {
    parseError_ = ParseError{};
    parseError_.url = path;
    url_.clear();
    data_->Reset();
    struct stat st{};
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(OpenForReading(path, st), &std::fclose);
    if (!f || !S_ISREG(st.st_mode)) {
        int e = !f ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
        if (e == ENOENT || e == ENOTDIR || path.empty()) {
            parseError_.errorCode = kErrorResourceNotFound;
            parseError_.reason = "The system cannot locate the object specified: '" + path + "'.";
        } else if (e == 0) {
            // A device, a pipe or a socket may never end: only files are documents.
            parseError_.errorCode = kErrorAccessDenied;
            parseError_.reason = "The file '" + path + "' cannot be read: it is not a regular file.";
        } else {
            parseError_.errorCode = kErrorAccessDenied;
            parseError_.reason = "The file '" + path + "' cannot be read: " + std::strerror(e) + ".";
        }
        return false;
    }
    detail::ParseOptions opt;
    opt.preserveWhiteSpace = preserveWhiteSpace_;
    opt.maxElementDepth = maxElementDepth_;
    detail::ParseOutcome outcome;
    // Encodings expat cannot map itself are converted to UTF-8 first, whole.
    char head[1024];
    std::size_t headLen = std::fread(head, 1, sizeof head, f.get());
    const std::string_view headText(head, headLen);
    detail::SourceEncoding how = detail::SniffEncoding(headText);
    if (!how.conflict.empty()) {
        parseError_.errorCode = kErrorParseBase + XML_ERROR_INCORRECT_ENCODING;
        parseError_.reason = "The declared encoding '" + how.conflict + "' is not that of the document's UTF-16 bytes.";
        parseError_.line = 1;
        parseError_.linepos = 1;
        parseError_.srcText = detail::LineOf(detail::SourceToUtf8(headText, {}), 1);
        return false;
    }
    bool ok;
    std::string utf8;  // the converted source, when it was converted
    if (!how.convert) {
        std::rewind(f.get());
        ok = detail::ParseXml(*data_, {}, f.get(), opt, parseError_, outcome);
    } else {
        std::rewind(f.get());
        std::string bytes;
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) bytes.append(buf, n);
        long badLine = 0;
        if (!detail::ConvertToUtf8(std::string_view(bytes).substr(how.skip < bytes.size() ? how.skip : bytes.size()), how.from, utf8, badLine)) {
            parseError_.errorCode = kErrorParseBase + 4;  // an invalid token
            parseError_.reason = "The file is not valid '" + how.from + "' text.";
            parseError_.line = badLine;
            parseError_.linepos = 1;
            parseError_.srcText = detail::LineOf(utf8, badLine);
            data_->Reset();
            return false;
        }
        bytes = std::string();
        opt.forceUtf8 = true;
        ok = detail::ParseXml(*data_, utf8, nullptr, opt, parseError_, outcome);
    }
    f.reset();
    sourceEncoding_ = outcome.encoding;
    sourceText_.clear();
    if (ok && validateOnParse_ && outcome.hasDoctype) {
        bool unavailable = false;
        std::string why;
        ParseError v = detail::ValidateTree(*data_, path, unavailable, why);
        // A DTD that cannot be had locally is not a fault of the document: it loads unvalidated.
        if (v.errorCode) {
            FillSource(v, how.convert ? utf8 : detail::SourceToUtf8(ReadAll(path), outcome.encoding));
            v.url = path;
            parseError_ = v;
            ok = false;
        }
    } else if (!ok) {
        // Quoted from what was read: the converted text, or the bytes expat held.
        if (how.convert) {
            parseError_.srcText = detail::LineOf(utf8, parseError_.line);
            AddNearText(parseError_);
        } else {
            // Only a piece of a long line may be held: the fault is found by its offset in
            // that piece, and the quote is cut to the part around it.
            std::size_t faultAt = 0;
            parseError_.srcText = detail::FaultLineOf(outcome, headText, outcome.encoding, &faultAt);
            AddNearText(parseError_, faultAt);
            parseError_.srcText = QuoteAround(parseError_.srcText, faultAt);
        }
    }
    if (!ok) {
        data_->Reset();
        return false;
    }
    url_ = path;
    return true;
}

bool Document::loadXML(std::string_view text) {
    parseError_ = ParseError{};
    url_.clear();
    data_->Reset();
    detail::ParseOptions opt;
    opt.preserveWhiteSpace = preserveWhiteSpace_;
    opt.maxElementDepth = maxElementDepth_;
    opt.forceUtf8 = true;
    detail::ParseOutcome outcome;
    bool ok = detail::ParseXml(*data_, text, nullptr, opt, parseError_, outcome);
    sourceEncoding_.clear();
    // A document with a DTD keeps the text it was read from, so that validate() can show the
    // failing line as it was read.
    sourceText_.clear();
    if (ok && outcome.hasDoctype) sourceText_.assign(text);
    if (ok && validateOnParse_ && outcome.hasDoctype) {
        bool unavailable = false;
        std::string why;
        ParseError v = detail::ValidateTree(*data_, {}, unavailable, why);
        if (v.errorCode) {
            FillSource(v, text);
            parseError_ = v;
            ok = false;
        }
    } else if (!ok) {
        parseError_.srcText = detail::LineOf(text, parseError_.line);
        AddNearText(parseError_);
    }
    if (!ok) data_->Reset();
    return ok;
}

std::string Document::xml() const {
    std::string out;
    detail::WriteXml(data_->docNode(), out);
    return out;
}

void Document::save(const std::string& path) const {
    if (path.empty()) Fail(com::E_INVALIDARG, "save needs a file name.");
    // Refused before the file is touched when iconv cannot write the encoding.
    const std::string encoding = detail::DeclaredEncoding(data_->docNode());
    detail::Encoder encoder(encoding);
    if (!encoder.passThrough() && !ReadsBack(encoding))
        Fail(com::E_FAIL, "The document's encoding '" + encoding + "' is not supported for saving: what it writes does not load back.");
    // Written beside the target and renamed over it, so a failure never leaves half a
    // file; a link is written through, and a read-only file is never replaced.
    auto failWrite = [&](const std::system_error& e) -> void {
        Fail(kErrorAccessDenied, "Cannot write '" + path + "': " + os::ErrnoMessage(e.code().value()) + ".");
    };
    std::optional<os::AtomicFile> file;
    try {
        file.emplace(path);
    } catch (const std::system_error& e) {
        failWrite(e);
    }
    auto writeAll = [&](std::string_view bytes) {
        try {
            file->Write(bytes);
        } catch (const std::system_error& e) {
            failWrite(e);
        }
    };
    // The markup is written a chunk at a time: the whole text is never held.
    std::string encoded;
    detail::ChunkSink sink = [&](std::string& chunk) {
        if (encoder.passThrough()) {
            writeAll(chunk);
        } else {
            encoded.clear();
            encoder.Encode(chunk, encoded);
            writeAll(encoded);
        }
        chunk.clear();
    };
    std::string chunk;
    detail::WriteXml(data_->docNode(), chunk, &sink, &encoder);
    sink(chunk);
    encoded.clear();
    encoder.Finish(encoded);
    writeAll(encoded);
    // On disk before the rename, so that a crash leaves the old file or the new one.
    try {
        file->Commit(true);
    } catch (const std::system_error& e) {
        failWrite(e);
    }
}

ParseError Document::validate() const {
    bool hasDoctype = false;
    for (const NodeRec* c = data_->docNode()->first; c; c = c->next) hasDoctype |= c->type == NODE_DOCUMENT_TYPE;
    if (!hasDoctype) {
        ParseError e;
        e.errorCode = kErrorNoDtd;
        e.reason = "Validate failed because a DTD was not specified in the document.";
        e.url = url_;
        return e;
    }
    bool unavailable = false;
    std::string why;
    ParseError e = detail::ValidateTree(*data_, url_, unavailable, why);
    if (unavailable) {
        e.errorCode = kErrorValidation;
        e.reason = why;
        e.line = data_->doctype().line ? data_->doctype().line : 1;
        e.linepos = 1;
    }
    // Positions are those of the file read; a tree from loadXML has no file to show.
    if (e.errorCode && !url_.empty()) FillSource(e, detail::SourceToUtf8(ReadAll(url_), sourceEncoding_));
    else if (e.errorCode && !sourceText_.empty()) FillSource(e, sourceText_);
    e.url = url_;
    return e;
}

Node Document::documentElement() const {
    for (NodeRec* c = data_->docNode()->first; c; c = c->next) {
        if (c->type == NODE_ELEMENT) return Node(self(), c);
    }
    return {};
}

Node Document::node() const { return Node(self(), data_->docNode()); }

Node Document::createElement(std::string_view tagName) { return createNode(NODE_ELEMENT, tagName, {}); }
Node Document::createAttribute(std::string_view name) { return createNode(NODE_ATTRIBUTE, name, {}); }
Node Document::createTextNode(std::string_view data) {
    detail::CheckXmlChars(data, "text");
    Node n = createNode(NODE_TEXT, {}, {});
    data_->SetValue(n.rec(), data);
    return n;
}
Node Document::createCDATASection(std::string_view data) {
    detail::CheckXmlChars(data, "CDATA section");
    Node n = createNode(NODE_CDATA_SECTION, {}, {});
    data_->SetValue(n.rec(), data);
    return n;
}
Node Document::createComment(std::string_view data) {
    detail::CheckComment(data);
    Node n = createNode(NODE_COMMENT, {}, {});
    data_->SetValue(n.rec(), data);
    return n;
}
Node Document::createProcessingInstruction(std::string_view target, std::string_view data) {
    detail::CheckPiData(data);
    Node n = createNode(NODE_PROCESSING_INSTRUCTION, target, {});
    data_->SetValue(n.rec(), data);
    return n;
}

Node Document::createNode(int type, std::string_view name, std::string_view namespaceURI) {
    NodeRec* n;
    switch (type) {
    case NODE_ELEMENT:
    case NODE_ATTRIBUTE:
        CheckName(name, type == NODE_ELEMENT ? "element" : "attribute");
        n = data_->NewNode(static_cast<NodeType>(type));
        data_->SetName(n, name);
        if (!namespaceURI.empty()) {
            data_->SetNs(n, namespaceURI);
            n->flags |= detail::kDeclareNs;
        } else if (type == NODE_ATTRIBUTE && (name == "xmlns" || n->Prefix() == "xmlns")) {
            data_->SetNs(n, kXmlnsNamespace);
        } else if (n->Prefix() == "xml") {
            data_->SetNs(n, kXmlNamespace);
        }
        break;
    case NODE_PROCESSING_INSTRUCTION:
        CheckName(name, "processing instruction target");
        n = data_->NewNode(NODE_PROCESSING_INSTRUCTION);
        data_->SetName(n, name);
        break;
    case NODE_TEXT:
    case NODE_CDATA_SECTION:
    case NODE_COMMENT:
        n = data_->NewNode(static_cast<NodeType>(type));
        break;
    default:
        Fail(com::E_INVALIDARG, "createNode cannot make a node of type " + std::to_string(type) + ".");
    }
    return Node(self(), n);
}

}  // namespace bv::xml
