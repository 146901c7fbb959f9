// What the schema loading dialog asks of the schema parser, so that tests can put a parser
// of their own in its place. The program's factory creates "BVSchemaParser5.Parser".
#pragma once

#include <functional>
#include <string>

#include "parser/xsd/parser_events.h"
#include "platform/com/object.h"
#include "platform/com/ptr.h"
#include "platform/com/vb_collection.h"
#include "schema/model/interfaces.h"

namespace bv::wizard {

// The arguments of one parse call, in the parser's order.
struct ParseArguments {
    std::string fileName, projectName, baseNamespace;
    schema::LanguageType language = schema::LanguageType_None;
    std::string mappingFile;
    bool enableLog = false;
    com::Ptr<com::VbCollection> elementsToInclude;
    schema::ColMappingType collectionMapping = schema::ColMappingType_Original;
};

class SchemaParserFront : public com::Object {
public:
    virtual void Attach(parser::ParserEvents* events) = 0;
    virtual void Detach(parser::ParserEvents* events) = 0;
    virtual void Init(const std::string& value) = 0;
    virtual com::Ptr<schema::ISchema> ParseXSD(const ParseArguments& a) = 0;
    virtual com::Ptr<schema::ISchema> ParseXDR(const ParseArguments& a) = 0;
    virtual com::Ptr<schema::ISchema> ParseDTD(const ParseArguments& a) = 0;
};

using ParserFactory = std::function<com::Ptr<SchemaParserFront>()>;

// A new "BVSchemaParser5.Parser" behind the front.
com::Ptr<SchemaParserFront> CreateSchemaParser();

}  // namespace bv::wizard
