/*
 * Makes element members of class type ANY optional where their minimum is above zero. Each gets a
 * minimum of "0", and a mandatory cardinality becomes optional, while other cardinalities stay as
 * they are.
 */
#include <charconv>

#include "parser/xsd/model_stages.h"
#include "parser/xsd/schema_logging.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"

namespace bv::parser {

namespace {
// The leading decimal number of the text, as the readers store it; anything else is 0.
long long LeadingNumber(const std::string& s) {
    std::size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    long long v = 0;
    // When no number can be read or it overflows, from_chars leaves v at 0: "unbounded" gives 0
    // and "3x" gives 3.
    std::from_chars(s.data() + b, s.data() + s.size(), v);
    return v;
}
}  // namespace

void PostProcess(const com::Ptr<schema::ISchema>& model) {
    const auto classes = model->Classes();
    SchemaLogging::StartPercentageStage("Post Processing", classes->Count());
    for (const auto& cls : classes->Items()) {
        for (const auto& a : cls->Attributes()->Items()) {
            if (a->AttributeType() != schema::AttributeType_ELEMENT || a->ClassType() != schema::ClassType_ANY) continue;
            if (LeadingNumber(a->MinOccurs().str()) > 0) {
                if (a->Cardinality() == schema::Cardinality_MANDATORY) a->SetCardinality(schema::Cardinality_OPTIONAL);
                a->SetMinOccurs("0");
            }
        }
        // Counts classes, as the total does, so the last class brings the stage to 1.0.
        SchemaLogging::SetPercentagePosition(SchemaLogging::GetPercentagePosition() + 1);
    }
}

}  // namespace bv::parser
