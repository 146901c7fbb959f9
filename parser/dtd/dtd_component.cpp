#include "parser/dtd/dtd_component.h"

#include <memory>
#include <vector>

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
        const auto warn = [&](const std::string& text) { Events.Raise([&](DTDParserEvents& s) { s.Warning(text); }); };
        for (const std::string& w : grammar.Warnings()) warn(w);
        ElementTable declared = grammar.TakeElements();
        bool anyDeclared = false;
        for (const auto& entry : declared)
            if (entry.second->content) {
                anyDeclared = true;
                break;
            }
        if (!anyDeclared)
            throw CDTDException("The DTD declares no element: '" + Filename + "'" +
                                (grammar.Warnings().empty() ? "" : " (modules were left out: see the warnings)"));
        // An element named in a content model and never declared may hold anything.
        ElementTable undeclared;
        for (const auto& [name, at] : grammar.References()) {
            if (declared.count(name)) continue;
            auto e = std::make_unique<CElement>(name);
            e->content = std::make_unique<CItem>(ItemKind::Any);
            undeclared.emplace(name, std::move(e));
            warn("Element '" + name + "' is not declared; it is read as an element of any content. Named in the "
                 "content of '" + at.element + "' in " + at.input + ", line " + std::to_string(at.line));
        }
        std::vector<CElement*> all;
        all.reserve(declared.size() + undeclared.size());
        {
            auto d = declared.begin();
            auto u = undeclared.begin();
            while (d != declared.end() || u != undeclared.end()) {
                if (u == undeclared.end() || (d != declared.end() && d->first < u->first))
                    all.push_back((d++)->second.get());
                else
                    all.push_back((u++)->second.get());
            }
        }
        progress.Start(50);
        Ptr<ISchema> schema = CreateSchema();
        DtdModelBuilder builder(schema, projectName);
        builder.MakeDefaultNamespace();
        const std::size_t n = all.size();
        std::size_t i = 0;
        for (const CElement* element : all) {
            builder.CreateClass(*element);
            progress.Report(StagePosition(i++, n, 10));
        }
        progress.Start(60);
        i = 0;
        for (CElement* element : all) {
            builder.FillClass(*element);
            // Built: its declarations are not needed any more.
            element->attributes.clear();
            element->content.reset();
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
