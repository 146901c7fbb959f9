#include "platform/xml/dtd_validator.h"

#include <sys/stat.h>

#include <memory>
#include <mutex>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/text/utf8.h"
#include "platform/xml/parser.h"

namespace bv::xml::detail {
namespace {

namespace xc = XERCES_CPP_NAMESPACE;

std::string ToUtf8(const XMLCh* s) {
    if (!s) return {};
    std::u16string_view v(reinterpret_cast<const char16_t*>(s));
    return text::Utf16ToUtf8(v);
}

std::u16string ToXml(std::string_view s) { return text::Utf8ToUtf16(s); }

void InitXerces() {
    static std::once_flag once;
    std::call_once(once, [] { xc::XMLPlatformUtils::Initialize(); });
}

bool IsUrl(std::string_view s) {
    // scheme ":" with a scheme of two or more letters (a one-letter one would be a drive).
    std::size_t colon = s.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        char c = s[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return false;
    }
    return true;
}

class Handlers : public xc::DefaultHandler {
public:
    explicit Handlers(std::string baseDir) : baseDir_(std::move(baseDir)) {}

    xc::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const systemId) override {
        std::string sys = ToUtf8(systemId);
        std::string path;
        if (IsUrl(sys)) {
            Refuse("The DTD '" + sys + "' is named by a URL; only local files are read.");
        } else {
            path = (!sys.empty() && sys[0] == '/') || baseDir_.empty() ? sys : baseDir_ + "/" + sys;
            struct stat st{};
            if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) Refuse("The DTD file '" + path + "' cannot be found.");
        }
        if (!refusal_.empty()) {
            // An empty DTD in its place (a zero-length one trips a leak in the scanner).
            static const XMLByte kEmpty[] = {' '};
            return new xc::MemBufInputSource(kEmpty, sizeof kEmpty, u"refused", false);
        }
        std::u16string p = ToXml(path);
        return new xc::LocalFileInputSource(reinterpret_cast<const XMLCh*>(p.c_str()));
    }

    void error(const xc::SAXParseException& e) override { Record(e); }
    void fatalError(const xc::SAXParseException& e) override { Record(e); }
    void warning(const xc::SAXParseException&) override {}

    bool failed() const { return failed_ || !refusal_.empty(); }
    ParseError result;

    void Finish() {
        if (!refusal_.empty()) {
            result.reason = refusal_;
            if (!failed_) {
                result.line = refusalLine_;
                result.linepos = 1;
            }
        }
        if (failed()) result.errorCode = kErrorValidation;
    }
    void NoteLine(long line) {
        if (!refusal_.empty() && refusalLine_ == 0) refusalLine_ = line;
    }

private:
    void Refuse(std::string why) {
        if (refusal_.empty()) refusal_ = std::move(why);
    }
    void Record(const xc::SAXParseException& e) {
        if (failed_) return;
        failed_ = true;
        result.reason = ToUtf8(e.getMessage());
        if (!result.reason.empty() && result.reason.back() != '.') result.reason += '.';
        result.line = static_cast<long>(e.getLineNumber());
        result.linepos = static_cast<long>(e.getColumnNumber());
        NoteLine(result.line);
    }

    std::string baseDir_;
    std::string refusal_;
    long refusalLine_ = 0;
    bool failed_ = false;
};

// Moves the DOCTYPE's external subset into a parameter entity referenced at the end of
// the internal subset, where it has the same meaning (it is read after the internal
// declarations). Xerces 3.2.4 leaks a declaration each time it reads an external subset
// named by the DOCTYPE itself; through a parameter entity it does not. Line breaks stay
// where they were, so reported lines are the document's.
void MoveExternalSubset(std::string& s) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
    };
    // The prolog before the DOCTYPE: declaration, comments, PIs, blanks.
    for (;;) {
        skipBlanks();
        if (s.compare(i, 4, "<!--") == 0) {
            std::size_t e = s.find("-->", i + 4);
            if (e == std::string::npos) return;
            i = e + 3;
        } else if (s.compare(i, 2, "<?") == 0) {
            std::size_t e = s.find("?>", i + 2);
            if (e == std::string::npos) return;
            i = e + 2;
        } else {
            break;
        }
    }
    if (s.compare(i, 9, "<!DOCTYPE") != 0) return;
    i += 9;
    skipBlanks();
    while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '\n' && s[i] != '[' && s[i] != '>') ++i;
    const std::size_t idStart = i;
    skipBlanks();
    auto literal = [&](std::string* out) {
        skipBlanks();
        if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return false;
        std::size_t e = s.find(s[i], i + 1);
        if (e == std::string::npos) return false;
        if (out) *out = s.substr(i + 1, e - i - 1);
        i = e + 1;
        return true;
    };
    std::string systemId;
    if (s.compare(i, 6, "SYSTEM") == 0) {
        i += 6;
        if (!literal(&systemId)) return;
    } else if (s.compare(i, 6, "PUBLIC") == 0) {
        i += 6;
        if (!literal(nullptr) || !literal(&systemId)) return;
    } else {
        return;  // no external subset
    }
    const std::size_t idEnd = i;
    skipBlanks();
    std::size_t close;  // where the reference goes: before "]" or, without a subset, at ">"
    bool hasSubset = i < s.size() && s[i] == '[';
    if (hasSubset) {
        // Find the subset's end, passing over literals and comments.
        ++i;
        for (;;) {
            if (i >= s.size()) return;
            if (s[i] == '"' || s[i] == '\'') {
                std::size_t e = s.find(s[i], i + 1);
                if (e == std::string::npos) return;
                i = e + 1;
            } else if (s.compare(i, 4, "<!--") == 0) {
                std::size_t e = s.find("-->", i + 4);
                if (e == std::string::npos) return;
                i = e + 3;
            } else if (s[i] == ']') {
                break;
            } else {
                ++i;
            }
        }
        close = i;
    } else {
        if (i >= s.size() || s[i] != '>') return;
        close = i;
    }
    std::string q = systemId.find('"') == std::string::npos ? "\"" : "'";
    std::string ref = "<!ENTITY % bv-external-subset SYSTEM " + q + systemId + q + ">%bv-external-subset;";
    std::string tail = hasSubset ? ref : "[" + ref + "]";
    s.insert(close, tail);
    s.erase(idStart, idEnd - idStart);
}

}  // namespace

ParseError ValidateDtd(std::string_view utf8, const std::string& documentPath) {
    InitXerces();
    std::string baseDir;
    std::size_t slash = documentPath.rfind('/');
    if (slash != std::string::npos) baseDir = documentPath.substr(0, slash == 0 ? 1 : slash);

    Handlers h(baseDir);
    std::unique_ptr<xc::SAX2XMLReader> reader(xc::XMLReaderFactory::createXMLReader());
    reader->setFeature(xc::XMLUni::fgSAX2CoreValidation, true);
    reader->setFeature(xc::XMLUni::fgXercesDynamic, false);
    reader->setFeature(xc::XMLUni::fgSAX2CoreNameSpaces, false);
    reader->setFeature(xc::XMLUni::fgXercesSchema, false);
    reader->setFeature(xc::XMLUni::fgXercesLoadExternalDTD, true);
    reader->setFeature(xc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    xc::SecurityManager security;
    security.setEntityExpansionLimit(100000);
    reader->setProperty(xc::XMLUni::fgXercesSecurityManager, &security);
    reader->setErrorHandler(&h);
    reader->setEntityResolver(&h);

    std::string text(utf8);
    MoveExternalSubset(text);
    xc::MemBufInputSource src(reinterpret_cast<const XMLByte*>(text.data()), text.size(), u"document", false);
    src.setEncoding(u"UTF-8");
    try {
        reader->parse(src);
    } catch (const xc::XMLException& e) {
        if (!h.failed()) {
            h.result.errorCode = kErrorValidation;
            h.result.reason = ToUtf8(e.getMessage());
        }
    } catch (const xc::SAXParseException& e) {
        h.fatalError(e);
    }
    h.Finish();
    ParseError r = h.result;
    if (r.errorCode) {
        if (r.line < 1) r.line = 1;
        if (r.linepos < 1) r.linepos = 1;
        r.srcText = LineOf(utf8, r.line);
        // filepos: the byte offset of the line's start plus the position in it.
        std::size_t pos = 0;
        for (long l = 1; l < r.line && pos < utf8.size(); ++l) {
            std::size_t nl = utf8.find('\n', pos);
            if (nl == std::string_view::npos) break;
            pos = nl + 1;
        }
        r.filepos = static_cast<long>(pos + text::Utf8Offset(utf8.substr(pos), static_cast<std::size_t>(r.linepos - 1)));
    }
    return r;
}

}  // namespace bv::xml::detail
