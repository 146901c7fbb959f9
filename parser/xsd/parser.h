// Parser: the entry to the schema parser library. A front end creates one, attaches its
// ParserEvents to Events, and calls one Parse method per schema; each call builds a fresh
// reader and a fresh model, which the caller then holds alone. Every event of a parse is
// raised on the Parser that runs it. Created by ProgID as "BVSchemaParser5.Parser".
#pragma once

#include <string>

#include "parser/xsd/parser_events.h"
#include "parser/xsd/schema_logging.h"
#include "parser/xsd/xdr_global.h"
#include "parser/xsd/xsd_global.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/events.h"
#include "platform/com/vb_collection.h"
#include "schema/model/interfaces.h"

namespace bv::parser {

class Parser : public com::DispatchImpl<Parser> {
public:
    Parser() : log_(Events) {}

    com::EventSource<ParserEvents> Events;

    // oElementsToInclude: the element keys to keep (namespace URI, "\", name); null or
    // empty keeps every top-level element. Never changed.
    com::Ptr<schema::ISchema> ParseXSD(const std::string& XsdFilename, const std::string& ProjectName,
                                       const std::string& BaseClassNamespace, schema::LanguageType eConversionType,
                                       const std::string& MappingFilename, bool EnableLog,
                                       const com::Ptr<com::VbCollection>& oElementsToInclude,
                                       schema::ColMappingType eCollectionMapping);
    // The same, stopping where `options` says (for inspection tools and tests).
    com::Ptr<schema::ISchema> ParseXSD(const std::string& XsdFilename, const std::string& ProjectName,
                                       const std::string& BaseClassNamespace, schema::LanguageType eConversionType,
                                       const std::string& MappingFilename, bool EnableLog,
                                       const com::Ptr<com::VbCollection>& oElementsToInclude,
                                       schema::ColMappingType eCollectionMapping, const XsdReadOptions& options);
    com::Ptr<schema::ISchema> ParseXDR(const std::string& XdrFilename, const std::string& ProjectName,
                                       const std::string& BaseClassNamespace, schema::LanguageType eConversionType,
                                       const std::string& MappingFilename, bool EnableLog,
                                       const com::Ptr<com::VbCollection>& oElementsToInclude,
                                       schema::ColMappingType eCollectionMapping);
    // The same, stopping where `options` says (for inspection tools and tests).
    com::Ptr<schema::ISchema> ParseXDR(const std::string& XdrFilename, const std::string& ProjectName,
                                       const std::string& BaseClassNamespace, schema::LanguageType eConversionType,
                                       const std::string& MappingFilename, bool EnableLog,
                                       const com::Ptr<com::VbCollection>& oElementsToInclude,
                                       schema::ColMappingType eCollectionMapping, const XdrReadOptions& options);
    com::Ptr<schema::ISchema> ParseDTD(const std::string& DtdFilename, const std::string& ProjectName,
                                       const std::string& BaseClassNamespace, schema::LanguageType eConversionType,
                                       const std::string& MappingFilename, bool EnableLog,
                                       const com::Ptr<com::VbCollection>& oElementsToInclude,
                                       schema::ColMappingType eCollectionMapping);
    // Accepted and dropped.
    void Init(const std::string& val) { (void)val; }
    com::Ptr<schema::ISchema> ParseDTDSimple(const std::string& DtdFilename, const std::string& ProjectName);

    // Progress, log and cancel state of this Parser's parses (tests set its clock).
    ParseLog& Log() { return log_; }

    static const com::DispatchTable<Parser>& Table();

private:
    ParseLog log_;
};

// Registers "BVSchemaParser5.Parser.1" (also reached as "BVSchemaParser5.Parser", in any case).
void RegisterParserClasses();

}  // namespace bv::parser
