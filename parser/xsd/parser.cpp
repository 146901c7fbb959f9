/*
 * Runs each parse by making the Parser's own log the active one and handing the arguments to a
 * reader built for that call, one reader type each for XSD, XDR and DTD. The log lives as long as
 * the Parser and is shared by its parses, while a reader lasts for one call and carries nothing
 * into the next. The shorter XSD and XDR overloads only add default options. Table offers the
 * methods by name, and the registrar at the end makes the class available for creation by ProgID.
 */
#include "parser/xsd/parser.h"

#include "parser/xsd/dtd_global.h"

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"

namespace bv::parser {

using com::Ptr;
using namespace bv::schema;

Ptr<ISchema> Parser::ParseXSD(const std::string& XsdFilename, const std::string& ProjectName,
                              const std::string& BaseClassNamespace, LanguageType eConversionType,
                              const std::string& MappingFilename, bool EnableLog,
                              const Ptr<com::VbCollection>& oElementsToInclude, ColMappingType eCollectionMapping) {
    // The extra options argument selects the longer overload; without it this method would call
    // itself.
    return ParseXSD(XsdFilename, ProjectName, BaseClassNamespace, eConversionType, MappingFilename, EnableLog,
                    oElementsToInclude, eCollectionMapping, XsdReadOptions{});
}

Ptr<ISchema> Parser::ParseXSD(const std::string& XsdFilename, const std::string& ProjectName,
                              const std::string& BaseClassNamespace, LanguageType eConversionType,
                              const std::string& MappingFilename, bool EnableLog,
                              const Ptr<com::VbCollection>& oElementsToInclude, ColMappingType eCollectionMapping,
                              const XsdReadOptions& options) {
    // Must come before the reader runs, because the stages report through static SchemaLogging
    // functions that take no log argument. Being declared first, it is also destroyed after the
    // reader, on a normal return and on an exception alike.
    ActiveParseLog active(log_);
    XSDGlobal reader;
    return reader.ParseXSD(XsdFilename, ProjectName, BaseClassNamespace, eConversionType, MappingFilename, EnableLog,
                           oElementsToInclude, eCollectionMapping, options);
}

Ptr<ISchema> Parser::ParseXDR(const std::string& XdrFilename, const std::string& ProjectName,
                              const std::string& BaseClassNamespace, LanguageType eConversionType,
                              const std::string& MappingFilename, bool EnableLog,
                              const Ptr<com::VbCollection>& oElementsToInclude, ColMappingType eCollectionMapping) {
    return ParseXDR(XdrFilename, ProjectName, BaseClassNamespace, eConversionType, MappingFilename, EnableLog,
                    oElementsToInclude, eCollectionMapping, XdrReadOptions{});
}

// Extension elements and attributes are always accepted, and element types without
// children or attributes get no class of their own.
Ptr<ISchema> Parser::ParseXDR(const std::string& XdrFilename, const std::string& ProjectName,
                              const std::string& BaseClassNamespace, LanguageType eConversionType,
                              const std::string& MappingFilename, bool EnableLog,
                              const Ptr<com::VbCollection>& oElementsToInclude, ColMappingType eCollectionMapping,
                              const XdrReadOptions& options) {
    ActiveParseLog active(log_);
    XDRGlobal reader;
    // The two literal true arguments carry the fixed choices described above; they are positional,
    // so keep them between the collection mapping and the options.
    return reader.ParseXDR(XdrFilename, ProjectName, BaseClassNamespace, eConversionType, MappingFilename, EnableLog,
                           oElementsToInclude, eCollectionMapping, true, true, options);
}

Ptr<ISchema> Parser::ParseDTD(const std::string& DtdFilename, const std::string& ProjectName,
                              const std::string& BaseClassNamespace, LanguageType eConversionType,
                              const std::string& MappingFilename, bool EnableLog,
                              const Ptr<com::VbCollection>& oElementsToInclude, ColMappingType eCollectionMapping) {
    // There is no overload with options for DTDs, so the log and reader are set up here directly.
    ActiveParseLog active(log_);
    DTDGlobal reader;
    return reader.ParseDTD(DtdFilename, ProjectName, BaseClassNamespace, eConversionType, MappingFilename, EnableLog,
                           oElementsToInclude, eCollectionMapping);
}

Ptr<ISchema> Parser::ParseDTDSimple(const std::string& DtdFilename, const std::string& ProjectName) {
    ActiveParseLog active(log_);
    DTDGlobal reader;
    // Only the file and project names are passed on, so a caller has no filter, mapping file or
    // logging switch to set on this path.
    return reader.ParseDTDSimple(DtdFilename, ProjectName);
}

const com::DispatchTable<Parser>& Parser::Table() {
    using ParseFn = Ptr<ISchema> (Parser::*)(const std::string&, const std::string&, const std::string&, LanguageType,
                                             const std::string&, bool, const Ptr<com::VbCollection>&, ColMappingType);
    // Built on the first call and reused afterwards; initialisation of a local static is
    // thread-safe in C++.
    static const com::DispatchTable<Parser> t = com::DispatchTable<Parser>("Parser")
        .Method("ParseXSD", static_cast<ParseFn>(&Parser::ParseXSD))
        .Method("ParseXDR", static_cast<ParseFn>(&Parser::ParseXDR))
        .Method("ParseDTD", &Parser::ParseDTD)
        .Method("Init", &Parser::Init)
        .Method("ParseDTDSimple", &Parser::ParseDTDSimple);
    return t;
}

void RegisterParserClasses() {
    // Registers a factory function; no Parser is created at this point.
    com::ClassRegistry::Instance().Register("BVSchemaParser5.Parser.1", &com::MakeDispatch<Parser>);
}

namespace {
// A namespace-scope object, so the registration function is handed over during static
// initialisation without a call from main. In a static library the linker keeps it only if
// something else pulls in this object file.
const com::LibraryRegistrar registrar(&RegisterParserClasses);
}

}  // namespace bv::parser
