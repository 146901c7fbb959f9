#include "parser/xsd/dtd_global.h"

#include <array>
#include <unordered_set>
#include <utility>
#include <vector>

#include "parser/naming/remap_names.h"
#include "parser/xsd/model_stages.h"
#include "schema/model/def_class.h"
#include "parser/xsd/reader_support.h"
#include "parser/xsd/schema_logging.h"
#include "parser/xsd/xsd_global.h"
#include "platform/com/conversions.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class_col.h"

namespace bv::parser {

using com::Ptr;
using namespace bv::schema;

namespace {

constexpr const char* kSource = "ParseDTD";

constexpr std::array<std::pair<std::string_view, DtdStop>, 7> kStops = {{
    {"read", DtdStop::Read},
    {"fold", DtdStop::Fold},
    {"compaction", DtdStop::Compaction},
    {"postprocess", DtdStop::PostProcess},
    {"naming", DtdStop::Naming},
    {"checks", DtdStop::Checks},
    {"sort", DtdStop::Sort},
}};

// 80 "*", the step line padded to 79 and closed with "*", 80 "*".
void StepBanner(const std::string& text) {
    std::string line = text;
    if (line.size() < 79) line.append(79 - line.size(), ' ');
    SchemaLogging::Log(std::string(80, '*'));
    SchemaLogging::Log(line + "*");
    SchemaLogging::Log(std::string(80, '*'));
}

bool TextOnly(const Ptr<IDefClass>& cls) {
    return cls->Attributes()->Count() == 0 && cls->AllowText() == VARIANT_TRUE &&
           cls->AllowAnyAttribute() == VARIANT_FALSE;
}

}  // namespace

std::optional<DtdStop> ParseDtdStop(std::string_view name) {
    for (const auto& [n, s] : kStops)
        if (n == name) return s;
    return std::nullopt;
}

Ptr<ISchema> DTDGlobal::Read(const std::string& DtdFilename, const std::string& ProjectName) {
    SchemaLogging::StartPercentageStage("Parsing DTD File", 100);
    // A new reader per parse, heard for this call only.
    auto reader = com::MakePtr<dtd::CDTDParser>();
    reader->Events.Attach(this);
    struct Detach {
        dtd::CDTDParser& reader;
        DTDParserEvents* sink;
        ~Detach() { reader.Events.Detach(sink); }
    } detach{*reader, this};
    return reader->Parse(DtdFilename, ProjectName);
}

void DTDGlobal::UpdateProgress(int32_t Progress) { SchemaLogging::SetPercentagePosition(Progress); }

void DTDGlobal::Warning(const std::string& text) { SchemaLogging::LogWarning(text); }

Ptr<ISchema> DTDGlobal::ParseDTDSimple(const std::string& DtdFilename, const std::string& ProjectName) {
    Ptr<ISchema> model = Read(DtdFilename, ProjectName);
    SchemaLogging::SetPercentagePosition(100);
    return model;
}

Ptr<ISchema> DTDGlobal::ParseDTD(const std::string& DtdFilename, const std::string& ProjectName,
                                 const std::string& BaseClassNamespace, LanguageType eConversionType,
                                 const std::string& MappingFilename, bool EnableLog,
                                 const Ptr<com::VbCollection>& oElementsToInclude, ColMappingType eCollectionMapping,
                                 const DtdReadOptions& options) {
    (void)EnableLog;
    const auto stopHere = [&](DtdStop stop) { return options.stopAfter == stop; };
    StepBanner("*   Step 1 - Parse DTD File");
    Ptr<ISchema> model = Read(DtdFilename, ProjectName);
    model->SetCollectionMapping(eCollectionMapping);
    if (stopHere(DtdStop::Read)) return model;

    StepBanner("*   Step 2 - Compacting classes, colapse unneeded groups");
    PollCancelled(kSource);
    FoldTextOnlyClasses(model);
    if (stopHere(DtdStop::Fold)) return model;
    CompactClasses(model, BuildFilter(model, oElementsToInclude), 1);
    if (stopHere(DtdStop::Compaction)) return model;

    StepBanner("*   Step 3 - Post processing Step");
    PollCancelled(kSource);
    PostProcess(model);
    if (stopHere(DtdStop::PostProcess)) return model;

    StepBanner("*   Step 4 - Re-Map names used to generated Code");
    PollCancelled(kSource);
    switch (eConversionType) {
        case LanguageType_CPP:
        case LanguageType_CS:
        case LanguageType_JAVA:
        case LanguageType_VB6: ReMapNames(eConversionType, *model, MappingFilename, BaseClassNamespace); break;
        default: break;  // no output language: nothing is named
    }
    if (stopHere(DtdStop::Naming)) return model;

    StepBanner("*   Step 5 - Run Consistency Checks");
    PollCancelled(kSource);
    RunConsistencyChecks(model);
    if (stopHere(DtdStop::Checks)) return model;

    StepBanner("*   Step 6 - Sorting Classes");
    PollCancelled(kSource);
    SortClasses(model->Classes());
    return model;
}

void DTDGlobal::FoldTextOnlyClasses(const Ptr<ISchema>& model) {
    const auto classes = model->Classes();
    SchemaLogging::StartPercentageStage("Compacting (#PCData)* Constructs", classes->Count());
    const std::vector<Ptr<CDefClass>> all = classes->Items();
    std::unordered_set<const IDefClass*> used;  // classes some member referred to
    for (const auto& c : all) {
        const Ptr<IDefClass> cls(c.get());
        const auto attributes = cls->Attributes();
        for (int32_t i = 1; i <= attributes->Count();) {
            const Ptr<IAttribute> a = attributes->Item(i);
            const auto reference = a->ClassType() == ClassType_CLASS ? com::ptr_cast<IAttributeClass>(a) : nullptr;
            const Ptr<IDefClass> target = reference ? reference->ClassDefinition() : nullptr;
            if (target) used.insert(target.get());
            if (!target || !TextOnly(target)) {
                ++i;
                continue;
            }
            if (target->IsElement() == VARIANT_TRUE) {
                auto p = com::MakePtr<CAttributePrimitive>();
                p->SetAttributeType(AttributeType_ELEMENT);
                p->SetDataType(DataType_string);
                p->SetWhitespace(Whitespace_preserve);
                p->SetCardinality(a->Cardinality());
                p->SetDefaultValue(a->DefaultValue());
                p->SetDescription(a->Description());
                p->SetMaxOccurs(a->MaxOccurs());
                p->SetMinOccurs(a->MinOccurs());
                p->SetName(a->Name());
                p->SetNamespace(a->Namespace());
                p->SetRemarks(a->Remarks());
                attributes->AddBefore(Ptr<IAttribute>(p.get()), a);
                attributes->Remove(i + 1);
                ++i;
            } else {
                cls->SetAllowText(VARIANT_TRUE);
                attributes->Remove(i);
            }
        }
        SchemaLogging::SetPercentagePosition(SchemaLogging::GetPercentagePosition() + 1);
    }
    // What holds only text now leaves the model, except an element class nothing used (a
    // DTD whose root holds only text keeps its root).
    std::vector<Ptr<CDefClass>> kept;
    kept.reserve(all.size());
    bool removed = false;
    for (const auto& c : all) {
        const Ptr<IDefClass> cls(c.get());
        if (TextOnly(cls) && (cls->IsElement() != VARIANT_TRUE || used.count(cls.get()))) removed = true;
        else kept.push_back(c);
    }
    if (!removed) return;
    while (classes->Count() > 0) classes->Remove(classes->Count());
    for (const auto& c : kept) classes->AddItem(Ptr<IDefClass>(c.get()));
}

ElementFilter DTDGlobal::BuildFilter(const Ptr<ISchema>& model, const Ptr<com::VbCollection>& oElementsToInclude) {
    ElementFilter filter;
    if (!oElementsToInclude || oElementsToInclude->Count() == 0) {
        const auto classes = model->Classes();
        for (int32_t i = 1; i <= classes->Count(); ++i) {
            const Ptr<IDefClass> cls = classes->Item(i);
            if (cls->IsElement() == VARIANT_TRUE) filter.Add(ElementKey(reader::UriOf(cls), cls->Name().str()));
        }
        return filter;
    }
    for (int32_t i = 0; i < oElementsToInclude->Count(); ++i)
        filter.Add(com::CStr(oElementsToInclude->At(static_cast<std::size_t>(i))));
    return filter;
}

}  // namespace bv::parser
