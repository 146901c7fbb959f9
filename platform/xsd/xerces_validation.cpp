/*
 * Loads the grammar of each root schema with Xerces-C and turns the first problem found into one
 * thrown schema error. The error handler and the entity resolver share a FirstError record, to
 * which the load loop also adds exceptions it catches. The resolver decides which file each
 * include, import or redefine opens, so Xerces never looks one up by itself. Nothing is thrown
 * from inside the callbacks: the record is examined after each root and raised once the parser is
 * gone.
 */
#include "platform/xsd/xerces_validation.h"

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/framework/XMLGrammarPool.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include <memory>
#include <mutex>

#include "platform/xsd/schema_error.h"
#include "platform/xsd/schema_location.h"

namespace bv::xsd {

namespace {

using namespace xercesc;

// Xerces must be initialised before any other use of it. call_once makes this happen once per
// process even with several threads, and lets a later call try again if the first one throws.
void InitXerces() {
    static std::once_flag once;
    std::call_once(once, [] { XMLPlatformUtils::Initialize(); });
}

std::string ToUtf8(const XMLCh* s) {
    if (!s) return {};
    TranscodeToStr t(s, "UTF-8");
    return std::string(reinterpret_cast<const char*>(t.str()), t.length());
}

std::basic_string<XMLCh> FromUtf8(const std::string& s) {
    TranscodeFromStr t(reinterpret_cast<const XMLByte*>(s.data()), s.size(), "UTF-8");
    return std::basic_string<XMLCh>(t.str(), t.length());
}

// Keeps the details of the first error only, as later ones are often consequences of it, while
// count goes on rising and is what marks the set as failed.
struct FirstError {
    std::string currentRoot;  // named when Xerces-C reports no file
    bool set = false;
    std::string file, message;
    long line = 0, column = 0;
    int count = 0;

    void Record(const std::string& f, long l, long c, const std::string& m) {
        ++count;
        if (set) return;
        set = true;
        // For example, an error without a system id raised while root "a.xsd" loads is reported
        // against "a.xsd".
        file = f.empty() ? currentRoot : f;
        line = l;
        column = c;
        message = m;
    }
};

class CountingHandler : public ErrorHandler {
public:
    explicit CountingHandler(FirstError& e) : e_(e) {}
    void warning(const SAXParseException&) override {}
    void error(const SAXParseException& x) override { Record(x); }
    void fatalError(const SAXParseException& x) override { Record(x); }
    // Left empty so that a reset by the parser cannot wipe an error already recorded.
    void resetErrors() override {}

private:
    void Record(const SAXParseException& x) {
        std::string id = ToUtf8(x.getSystemId());
        // An empty id is passed on unnormalised, because Record relies on emptiness to fall back
        // to the current root.
        e_.Record(id.empty() ? id : NormalizePath(id), static_cast<long>(x.getLineNumber()),
                  static_cast<long>(x.getColumnNumber()), ToUtf8(x.getMessage()));
    }
    FirstError& e_;
};

// Schema documents come from local files only; other external entities are not read.
class LocalResolver : public XMLEntityResolver {
public:
    explicit LocalResolver(FirstError& e) : e_(e) {}

    InputSource* resolveEntity(XMLResourceIdentifier* id) override {
        std::string location = ToUtf8(id->getSystemId());
        std::string base = ToUtf8(id->getBaseURI());
        if (!base.empty()) base = NormalizePath(base);
        switch (id->getResourceIdentifierType()) {
            case XMLResourceIdentifier::SchemaGrammar:
            case XMLResourceIdentifier::SchemaImport:
            case XMLResourceIdentifier::SchemaInclude:
            case XMLResourceIdentifier::SchemaRedefine: {
                if (location.empty()) return nullptr;  // import by namespace only
                if (ToUtf8(id->getNameSpace()) == "http://www.w3.org/2001/XMLSchema") return nullptr;
                auto path = ResolveSchemaLocation(location, base);
                if (!path) {
                    // Recorded here because returning null only tells the parser there is no
                    // source. The error names the referring document, with 0 for the unknown line
                    // and column.
                    e_.Record(base, 0, 0, "schema location \"" + location + "\" is not a local file and no XML catalog maps it");
                    return nullptr;
                }
                auto wide = FromUtf8(*path);
                // The parser takes ownership of the returned source and deletes it.
                return new LocalFileInputSource(wide.c_str());
            }
            default: {
                // An empty entity: external entities are never resolved.
                static const XMLByte kEmpty[1] = {0};
                auto wide = FromUtf8(location);
                // The final false means the source does not own the buffer, which is why the
                // buffer is static and outlives this call.
                return new MemBufInputSource(kEmpty, 0, wide.c_str(), false);
            }
        }
    }

private:
    FirstError& e_;
};

}  // namespace

void ValidateSchemaSet(const std::vector<std::string>& rootFiles) {
    InitXerces();
    FirstError first;
    {
        // Declared before the reader so that it is destroyed after it, as the reader holds a plain
        // pointer to the pool.
        std::unique_ptr<XMLGrammarPool> pool(new XMLGrammarPoolImpl(XMLPlatformUtils::fgMemoryManager));
        auto reader = std::make_unique<XercesDOMParser>(nullptr, XMLPlatformUtils::fgMemoryManager, pool.get());
        reader->setDoNamespaces(true);
        reader->setDoSchema(true);
        reader->setValidationSchemaFullChecking(true);
        reader->setHandleMultipleImports(true);
        reader->setLoadExternalDTD(false);
        // Makes a null from the resolver final; otherwise Xerces would try to open the location
        // itself.
        reader->setDisableDefaultEntityResolution(true);
        CountingHandler handler(first);
        LocalResolver resolver(first);
        reader->setErrorHandler(&handler);
        reader->setXMLEntityResolver(&resolver);
        for (const auto& file : rootFiles) {
            first.currentRoot = file;
            auto wide = FromUtf8(file);
            LocalFileInputSource src(wide.c_str());
            try {
                reader->loadGrammar(src, Grammar::SchemaGrammarType, true);
            } catch (const XMLException& x) {
                first.Record(file, 0, 0, ToUtf8(x.getMessage()));
            } catch (const SAXParseException& x) {
                std::string id = ToUtf8(x.getSystemId());
                first.Record(id.empty() ? id : NormalizePath(id), static_cast<long>(x.getLineNumber()),
                             static_cast<long>(x.getColumnNumber()), ToUtf8(x.getMessage()));
            }
            // Stops at the first root that fails, since only one error can be thrown.
            if (first.count) break;
        }
    }
    if (first.count) ThrowSchemaError(first.file, first.line, first.column, first.message);
}

}  // namespace bv::xsd
