#include "parser/dtd/dtd_component.h"

#include "parser/dtd/dtd_exception.h"
#include "parser/dtd/dtd_model_builder.h"
#include "parser/dtd/dtd_parser.h"
#include "parser/dtd/dtd_progress.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "schema/model/registration.h"

namespace bv::dtd {

using com::Ptr;
using schema::ISchema;

namespace {

Ptr<ISchema> CreateSchema() {
    Ptr<com::Dispatch> object;
    try {
        object = com::CreateObject("BVSchemaLib5.Schema");
    } catch (const com::ComError& e) {
        throw com::ComError(e.number(), kDTDParserProgId, "Failed to create ISchema");
    }
    Ptr<ISchema> schema = com::ptr_cast<ISchema>(object);
    if (!schema) throw com::ComError(com::E_NOINTERFACE, kDTDParserProgId, "Failed to create ISchema");
    return schema;
}

// trunc(i / n * scale), in floating point as the stage positions are defined.
int StagePosition(std::size_t i, std::size_t n, double scale) {
    return static_cast<int>(static_cast<double>(i) / static_cast<double>(n) * scale);
}

}  // namespace

Ptr<ISchema> CDTDParser::Parse(const std::string& Filename, const std::string& projectName) {
    CProgressReporter progress(Events);
    try {
        progress.Start(0);
        CParser grammar;
        grammar.ParseFile(Filename, &progress);
        progress.Start(50);
        Ptr<ISchema> schema = CreateSchema();
        DtdModelBuilder builder(schema, projectName);
        builder.MakeDefaultNamespace();
        const ElementTable& elements = grammar.Elements();
        const std::size_t n = elements.size();
        std::size_t i = 0;
        for (const auto& entry : elements) {
            builder.CreateClass(*entry.second);
            progress.Report(StagePosition(i++, n, 10));
        }
        progress.Start(60);
        i = 0;
        for (const auto& entry : elements) {
            builder.FillClass(*entry.second);
            progress.Report(StagePosition(i++, n, 40));
        }
        progress.Start(100);
        return schema;
    } catch (const CDTDParserException& e) {
        throw com::ComError(com::E_FAIL, kDTDParserProgId, e.Description());
    } catch (const CDTDException& e) {
        throw com::ComError(com::E_FAIL, kDTDParserProgId, e.Message());
    }
}

const com::DispatchTable<CDTDParser>& CDTDParser::Table() {
    static const com::DispatchTable<CDTDParser> t =
        com::DispatchTable<CDTDParser>("DTDParser").Method("Parse", &CDTDParser::Parse);
    return t;
}

void RegisterDTDParserClasses() {
    // The model's classes are created by ProgID: make sure their library has registered.
    schema::RegisterSchemaModelClasses();
    com::ClassRegistry::Instance().Register(kDTDParserProgId, &com::MakeDispatch<CDTDParser>);
}

namespace {
const com::LibraryRegistrar registrar(&RegisterDTDParserClasses);
}

}  // namespace bv::dtd
