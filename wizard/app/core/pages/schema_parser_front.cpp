/*
 * Puts the real schema parser behind the interface that the loading dialog uses.
 * CreateSchemaParser registers the parser classes, creates the object by its class name and wraps
 * it; the wrapper forwards events, Init and the three parse calls, and lets results and errors
 * pass straight back.
 */
#include "wizard/app/core/pages/schema_parser_front.h"

#include "parser/xsd/parser.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"

namespace bv::wizard {
namespace {

class RealParser : public SchemaParserFront {
public:
    // The pointer must not be null: the methods use it unchecked, and CreateSchemaParser tests it
    // first.
    explicit RealParser(com::Ptr<parser::Parser> p) : parser_(std::move(p)) {}
    void Attach(parser::ParserEvents* events) override { parser_->Events.Attach(events); }
    void Detach(parser::ParserEvents* events) override { parser_->Events.Detach(events); }
    void Init(const std::string& value) override { parser_->Init(value); }
    com::Ptr<schema::ISchema> ParseXSD(const ParseArguments& a) override {
        // The first three arguments are all strings, so a swap would still compile; the order
        // matters in all three parse calls.
        return parser_->ParseXSD(a.fileName, a.projectName, a.baseNamespace, a.language, a.mappingFile, a.enableLog,
                                 a.elementsToInclude, a.collectionMapping);
    }
    com::Ptr<schema::ISchema> ParseXDR(const ParseArguments& a) override {
        return parser_->ParseXDR(a.fileName, a.projectName, a.baseNamespace, a.language, a.mappingFile, a.enableLog,
                                 a.elementsToInclude, a.collectionMapping);
    }
    com::Ptr<schema::ISchema> ParseDTD(const ParseArguments& a) override {
        return parser_->ParseDTD(a.fileName, a.projectName, a.baseNamespace, a.language, a.mappingFile, a.enableLog,
                                 a.elementsToInclude, a.collectionMapping);
    }

private:
    com::Ptr<parser::Parser> parser_;
};

}  // namespace

com::Ptr<SchemaParserFront> CreateSchemaParser() {
    parser::RegisterParserClasses();  // a static link may have dropped the registrar
    com::Ptr<parser::Parser> p = com::ptr_cast<parser::Parser>(com::CreateObject("BVSchemaParser5.Parser"));
    // The dialog calls the factory in its setup step, so this error ends in the fatal report and
    // not in the schema error box.
    if (!p) throw com::ComError(429, "Schemawright", "ActiveX component can't create object: BVSchemaParser5.Parser");
    return com::MakePtr<RealParser>(std::move(p));
}

}  // namespace bv::wizard
