/*
 * Answers recurring questions about an XSD schema: which model type a name or content model maps
 * to, where a chain of base types ends, which whitespace rule applies, and whether elements below
 * a group may be absent. The whitespace rule relies on UltimateBaseType, and the two questions
 * about optional elements are visitors handed to WalkParticles. Unsupported names and content
 * models raise com::ComError, while oddities that can be passed over are logged.
 */
#include "parser/xsd/schema_helpers.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "parser/xsd/schema_logging.h"
#include "platform/com/com_error.h"
#include "platform/xsd/som_constants.h"
#include "schema/model/attribute_col.h"

namespace bv::parser {

using namespace bv::schema;
using com::Ptr;

namespace {

// Built on the first call and then shared by reference. Lookups are exact and case-sensitive:
// "int" is found, "Int" is not.
const std::unordered_map<std::string, DataTypeEnum>& DataTypeTable() {
    static const std::unordered_map<std::string, DataTypeEnum> table = {
        {"anySimpleType", DataType_string}, {"string", DataType_string}, {"anyType", DataType_string},
        {"anyURI", DataType_string}, {"NOTATION", DataType_string}, {"QName", DataType_string},
        {"boolean", DataType_boolean}, {"hexBinary", DataType_hexBinary}, {"base64Binary", DataType_base64Binary},
        {"decimal", DataType_decimal}, {"float", DataType_r4}, {"double", DataType_r8},
        {"duration", DataType_duration}, {"dateTime", DataType_datetime}, {"date", DataType_date},
        {"time", DataType_time}, {"gYearMonth", DataType_yearMonth}, {"gYear", DataType_year},
        {"gMonthYear", DataType_monthYear}, {"gMonthDay", DataType_monthDay}, {"gMonth", DataType_month},
        {"gDay", DataType_day},
        {"normalizedString", DataType_string}, {"token", DataType_string}, {"language", DataType_string},
        {"Name", DataType_string}, {"NCName", DataType_string}, {"ID", DataType_string}, {"IDREF", DataType_string},
        {"IDREFS", DataType_string}, {"NMTOKEN", DataType_string}, {"NMTOKENS", DataType_string},
        {"ENTITY", DataType_string}, {"ENTITIES", DataType_string},
        {"integer", DataType_integer}, {"negativeInteger", DataType_integer}, {"positiveInteger", DataType_integer},
        {"nonNegativeInteger", DataType_integer}, {"nonPositiveInteger", DataType_integer},
        {"byte", DataType_i1}, {"short", DataType_i2}, {"int", DataType_i4}, {"long", DataType_i8},
        {"unsignedByte", DataType_ui1}, {"unsignedShort", DataType_ui2}, {"unsignedInt", DataType_ui4},
        {"unsignedLong", DataType_ui8},
    };
    return table;
}

bool IsModelGroup(int32_t t) {
    return t == xsd::SOMITEM_ALL || t == xsd::SOMITEM_CHOICE || t == xsd::SOMITEM_SEQUENCE;
}

// The cast is unchecked, so the caller must already know the item's kind, from itemType() or from
// the collection it came from. A wrong T is undefined behaviour.
template <class T>
Ptr<T> As(const Ptr<xsd::SchemaItem>& item) {
    return Ptr<T>(static_cast<T*>(item.get()));
}

}  // namespace

namespace Schema_Helpers {

int32_t CountChildElements(const Ptr<IDefClass>& cls) {
    int32_t n = 0;
    const auto attrs = cls->Attributes();
    for (int32_t i = 1; i <= attrs->Count(); ++i)
        if (attrs->Item(i)->AttributeType() == AttributeType_ELEMENT) ++n;
    return n;
}

TypeEnum ContentModelType(int32_t itemType) {
    switch (itemType) {
    case xsd::SOMITEM_CHOICE: return Type_CHOICE;
    case xsd::SOMITEM_ANY:
    case xsd::SOMITEM_SEQUENCE:
    case xsd::SOMITEM_EMPTYPARTICLE: return Type_SEQUENCE;
    case xsd::SOMITEM_ALL: return Type_ALL;
    default: throw com::ComError(1, "", "Unsupported content model in complexType");
    }
}

// The table does hold anySimpleType, which MapXsdDataType turns into DataType_string. Leaving it
// out here makes DerivesFromBuiltInType answer false for a single-base chain that ends in it.
bool IsBuiltInType(const std::string& name) {
    return name != "anySimpleType" && DataTypeTable().count(name) != 0;
}

}  // namespace Schema_Helpers

DataTypeEnum MapXsdDataType(const std::string& name) {
    const auto& table = DataTypeTable();
    const auto it = table.find(name);
    if (it == table.end()) throw com::ComError(1, "", "The data type [" + name + "] is not supported");
    return it->second;
}

namespace MSXML_Helpers {

Ptr<xsd::SchemaType> UltimateBaseType(const Ptr<xsd::SchemaType>& type) {
    // A loop, not recursion: a derivation chain may be long. The schema cache refuses
    // circular derivations; the seen set guards the walk all the same.
    Ptr<xsd::SchemaType> t = type;
    std::unordered_set<const void*> seen;
    // insert reports false for a component met before, which ends the loop with that type as the
    // answer. A type without bases is returned on the first pass, so the result may be the
    // argument itself.
    while (seen.insert(t->component()).second) {
        const auto bases = t->baseTypes();
        if (bases->length() == 0) return t;
        if (bases->length() > 1)
            SchemaLogging::LogWarning("Error - An attribute or element may only have one base type [" + t->name() +
                                      "], has " + std::to_string(bases->length()) + " - (using the first one)");
        t = As<xsd::SchemaType>(bases->item(0));
    }
    return t;
}

// A single-base chain is followed to its end, where the name of the last type decides; a complex
// type with one base gives false at once. A union with a failing member throws instead of
// returning false. When a nested union fails, its own error passes through the outer call, so the
// message names the inner one.
bool DerivesFromBuiltInType(const Ptr<xsd::SchemaType>& type) {
    // Work list over the union members; single derivations are followed in place.
    std::vector<Ptr<xsd::SchemaType>> work{type};
    std::unordered_set<const void*> seen;
    while (!work.empty()) {
        Ptr<xsd::SchemaType> t = work.back();
        work.pop_back();
        for (;;) {
            if (!seen.insert(t->component()).second) break;
            const auto bases = t->baseTypes();
            if (bases->length() > 1) {
                // Every member must pass; the first that does not names the union.
                for (int32_t i = 0; i < bases->length(); ++i) {
                    if (!DerivesFromBuiltInType(As<xsd::SchemaType>(bases->item(i))))
                        throw com::ComError(1, "", "An attribute or element may only have one base type [" +
                                                       t->name() + "]");
                }
                break;
            }
            if (bases->length() == 1) {
                if (t->itemType() == xsd::SOMITEM_COMPLEXTYPE) return false;
                t = As<xsd::SchemaType>(bases->item(0));
                continue;
            }
            if (!Schema_Helpers::IsBuiltInType(t->name())) return false;
            break;
        }
    }
    return true;
}

bool ContainsItemNamed(const Ptr<xsd::SchemaItemCollection>& items, const std::string& name) {
    for (int32_t i = 0; i < items->length(); ++i)
        if (items->item(i)->name() == name) return true;
    return false;
}

}  // namespace MSXML_Helpers

// Takes at most two passes. Example: a type with one base reports NONE, so t moves to its ultimate
// base; if that reports COLLAPSE, the second pass returns Whitespace_collapse. If the base reports
// NONE as well, its item type decides: string gives preserve, anything else collapse.
WhitespaceEnum MsXmlToBvWhitespace(const Ptr<xsd::SchemaType>& type) {
    Ptr<xsd::SchemaType> t = type;
    for (int pass = 0; pass < 2; ++pass) {
        switch (t->whitespace()) {
        case xsd::SCHEMAWHITESPACE_COLLAPSE: return Whitespace_collapse;
        case xsd::SCHEMAWHITESPACE_PRESERVE: return Whitespace_preserve;
        case xsd::SCHEMAWHITESPACE_REPLACE: return Whitespace_replace;
        case xsd::SCHEMAWHITESPACE_NONE:
            // With two or more bases there is no single one to ask, so the type's own item type
            // decides. Testing this before calling UltimateBaseType avoids that method's warning
            // and its choice of the first base.
            if (t->baseTypes()->length() >= 2 || pass == 1)
                return t->itemType() == xsd::SOMITEM_DATATYPE_STRING ? Whitespace_preserve : Whitespace_collapse;
            t = MSXML_Helpers::UltimateBaseType(t);
            if (t->whitespace() == xsd::SCHEMAWHITESPACE_NONE)
                return t->itemType() == xsd::SOMITEM_DATATYPE_STRING ? Whitespace_preserve : Whitespace_collapse;
            break;
        default:
            throw com::ComError(10, "MsXmlToBvWhitespace",
                                "Unknown MSXML2.SCHEMAWHITESPACE enum value " + std::to_string(t->whitespace()));
        }
    }
    return Whitespace_collapse;
}

namespace {

// A pre-order walk over nested model groups without recursion. `visit` answers, for each
// particle, 1 to stop with true, 0 to stop with false, 2 to go on, 3 to descend into it.
template <class Visit>
bool WalkParticles(const Ptr<xsd::SchemaModelGroup>& group, bool whenDone, Visit visit) {
    // One level of nesting: the particles of a group and the index of the next one to visit. When
    // a nested group is done, its frame is popped and the parent goes on where it stopped.
    struct Frame {
        Ptr<xsd::SchemaItemCollection> particles;
        int32_t next;
    };
    std::vector<Frame> stack{{group->particles(), 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.particles->length()) {
            stack.pop_back();
            continue;
        }
        // The index must advance before a nested group is pushed, or the walk would enter the same
        // group again on return. It also has to happen here because push_back may move the frames
        // and leave top dangling.
        const Ptr<xsd::SchemaItem> p = top.particles->item(top.next++);
        switch (visit(p)) {
        case 0: return false;
        case 1: return true;
        case 3: stack.push_back({As<xsd::SchemaModelGroup>(p)->particles(), 0}); break;
        default: break;
        }
    }
    // This is also the answer for an empty group: true when asking whether all are optional, false
    // when asking whether any is.
    return whenDone;
}

}  // namespace

// A nested required group passes only when everything below it is optional; since any
// required element below fails the whole answer, one walk over all of them gives it.
bool AreAllElementsUltimalteyOptional(const Ptr<xsd::SchemaModelGroup>& group) {
    // Example: a sequence holds a (minOccurs 0) and a required choice with b (minOccurs 1). The
    // visitor answers 2 for a, 3 for the choice and 0 for b, so the result is false. With
    // minOccurs 0 on the choice, b is not reached and the result is true. The minOccurs of the
    // outer group itself is not read.
    return WalkParticles(group, true, [](const Ptr<xsd::SchemaItem>& p) {
        const int32_t t = p->itemType();
        if (IsModelGroup(t)) return As<xsd::SchemaParticle>(p)->minOccurs() != 0 ? 3 : 2;
        // A wildcard stands where an element would: its occurrences count as one's.
        if (t == xsd::SOMITEM_ELEMENT || t == xsd::SOMITEM_ANY) return As<xsd::SchemaParticle>(p)->minOccurs() != 0 ? 0 : 2;
        SchemaLogging::LogWarning("Method AreAllElementsUltimalteyOptional encountered an unexpected particle type " +
                                  std::to_string(t));
        return 2;
    });
}

bool AreAnyElementsOptional(const Ptr<xsd::SchemaModelGroup>& group) {
    // The first optional element stops the walk with true. An optional nested group does not count
    // as an optional element, so a sequence holding nothing but such a group gives false.
    return WalkParticles(group, false, [](const Ptr<xsd::SchemaItem>& p) {
        const int32_t t = p->itemType();
        if (IsModelGroup(t)) return As<xsd::SchemaParticle>(p)->minOccurs() != 0 ? 3 : 2;
        if (t == xsd::SOMITEM_ELEMENT || t == xsd::SOMITEM_ANY) return As<xsd::SchemaParticle>(p)->minOccurs() == 0 ? 1 : 2;
        SchemaLogging::LogWarning("Method AreAnyElementsOptional encountered an unexpected particle type " +
                                  std::to_string(t));
        return 2;
    });
}

}  // namespace bv::parser
