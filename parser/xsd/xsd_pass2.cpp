// Pass 2 of the XSD reader: every class is filled from its schema item. The driver walks
// the all-classes list until a walk finds nothing left to fill; classes made meanwhile
// (local types, nested groups, referenced elements) are filled by a later walk.
#include <unordered_map>
#include <vector>

#include "parser/xsd/schema_helpers.h"
#include "parser/xsd/reader_support.h"
#include "parser/xsd/schema_logging.h"
#include "parser/xsd/xsd_global.h"
#include "parser/xsd/xsd_misc.h"
#include "platform/com/com_error.h"
#include "platform/xsd/som_constants.h"
#include "schema/model/attribute_any.h"
#include "schema/model/attribute_class.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class_col.h"

namespace bv::parser {

using com::Ptr;
using namespace bv::schema;
using reader::As;
using reader::UriOf;

namespace {

// Only logs and returns, so the read goes on and the class simply gets nothing from that item.
void Unsupported(const char* what) {
    SchemaLogging::LogWarning(std::string("Error : While processing a class, an item of type ") + what +
                              " was found. It has been ignored, this may be a problem");
}

}  // namespace

// Returns true only when the first walk already finds nothing to fill, so a caller can tell
// whether this call changed the model. The loop ends because ProcessClass marks a class as
// processed even when its item is null or of an ignored kind. With three classes where filling the
// second appends a fourth, the first walk fills all four, since Count() is read again on each
// step; the second walk fills none and the result is false.
bool XSDGlobal::ProcessClasses(int32_t level) {
    bool nothingToDo = true;
    // One walk per round, each its own progress stage, until a walk fills nothing.
    for (;;) {
        auto& all = AllClasses();
        SchemaLogging::StartPercentageStage("Processing Classes", all.Count());
        bool any = false;
        // Walk by position: classes appended during the walk are met by it too.
        for (int32_t i = 1; i <= all.Count(); ++i) {
            // Held by value rather than by reference, because ProcessClass may append to the list
            // while this class is being filled.
            const auto w = all.Item(i);
            if (!w->Processed()) {
                ProcessClass(w, level);
                any = true;
            }
            SchemaLogging::SetPercentagePosition(SchemaLogging::GetPercentagePosition() + 1);
        }
        if (!any) return nothingToDo;
        nothingToDo = false;
    }
}

// Depth-first search over the base links with its own stack, so a long chain of bases does not
// deepen the call stack. If A derives from B and B from A, A is pushed, then B; B's base A is
// still on the path, and the error says that A derives from itself through B.
void XSDGlobal::CheckBaseClassLinks() {
    // No class may derive from itself: the naming stage and the templates walk base and
    // derived classes to their ends. Each class is left once it is done (white, on the
    // path, done), so the check is linear in the links.
    enum : char { kOnPath = 1, kDone = 2 };
    // A class missing from the map is a white one; no entry is made until the class is pushed.
    std::unordered_map<const IDefClass*, char> state;
    struct Frame {
        Ptr<IDefClass> cls;
        int32_t next;
    };
    for (const auto& w : AllClasses()) {
        // Already reached as a base of an earlier class, and its whole chain of bases has been
        // checked with it.
        if (state.count(w->ClassDef().get())) continue;
        std::vector<Frame> stack{{w->ClassDef(), 1}};
        state[w->ClassDef().get()] = kOnPath;
        while (!stack.empty()) {
            Frame& top = stack.back();
            const auto bases = top.cls->BaseClasses();
            if (top.next > bases->Count()) {
                state[top.cls.get()] = kDone;
                stack.pop_back();
                continue;
            }
            // The index moves on before anything is pushed: push_back may move the frames and
            // leave `top` dangling, so `top` must not be used after it. When the base is popped,
            // the walk resumes with the next one.
            Ptr<IDefClass> base = bases->Item(top.next++);
            // A base that is already done matches neither branch below and is passed over, so two
            // classes sharing one base are not an error; only a base still on the path closes a
            // loop.
            const auto seen = state.find(base.get());
            if (seen == state.end()) {
                state[base.get()] = kOnPath;
                stack.push_back({base, 1});
            } else if (seen->second == kOnPath) {
                throw com::ComError(com::E_FAIL, "XSDGlobal",
                                    "The class [" + UriOf(base) + ":" + base->Name().str() +
                                        "] derives from itself through the class [" + UriOf(top.cls) + ":" +
                                        top.cls->Name().str() + "]");
            }
        }
    }
}

void XSDGlobal::ProcessClass(const Ptr<XSDSchemaItemWrapper>& w, int32_t level) {
    // A class met again while it is being filled (a base reached through its own
    // content) is left to the call already filling it.
    if (!inProgress_.insert(w.get()).second) return;
    // Takes the class out of the set on every way out, exceptions included. Left in, it would make
    // any later call for this class return at once without filling it.
    struct Done {
        std::unordered_set<const XSDSchemaItemWrapper*>& set;
        const XSDSchemaItemWrapper* w;
        ~Done() { set.erase(w); }
    } done{inProgress_, w.get()};
    ProcessSchemaItem(w, w->SchemaItem(), level);
    // Needed besides the mark set in ProcessSchemaItem, which returns early without marking when
    // the item is null.
    w->SetProcessed(true);
}

// Chooses the filler by the kind of item. ProcessElementClass comes back here with the element's
// type, so one wrapper can pass through twice: first for the element, then for its type. A
// processed wrapper or a null item is left untouched.
void XSDGlobal::ProcessSchemaItem(const Ptr<XSDSchemaItemWrapper>& w, const Ptr<xsd::SchemaItem>& x, int32_t level) {
    if (w->Processed() || !x) return;
    const int32_t t = x->itemType();
    const auto& cls = w->ClassDef();
    switch (t) {
    case xsd::SOMITEM_ALL:
    case xsd::SOMITEM_CHOICE:
    case xsd::SOMITEM_SEQUENCE: ProcessModelGroup(w, As<xsd::SchemaModelGroup>(x), level); break;
    case xsd::SOMITEM_ANY: Unsupported("SOMITEM_ANY"); break;
    case xsd::SOMITEM_ANYTYPE: ProcessAnyTypeClass(w, As<xsd::SchemaType>(x), level); break;
    case xsd::SOMITEM_ATTRIBUTE: Unsupported("SOMITEM_ATTRIBUTE"); break;
    case xsd::SOMITEM_ATTRIBUTEGROUP: Unsupported("SOMITEM_ATTRIBUTEGROUP"); break;
    case xsd::SOMITEM_COMPLEXTYPE: ProcessComplexType(w, As<xsd::SchemaComplexType>(x), level); break;
    case xsd::SOMITEM_ELEMENT: ProcessElementClass(w, As<xsd::SchemaElement>(x), level); break;
    case xsd::SOMITEM_EMPTYPARTICLE: Unsupported("SOMITEM_EMPTYPARTICLE"); break;
    case xsd::SOMITEM_GROUP: Unsupported("SOMITEM_GROUP"); break;
    case xsd::SOMITEM_PARTICLE: Unsupported("SOMITEM_PARTICLE"); break;
    // An element of simple type is filled here directly: it holds text, takes no wildcard
    // attributes and gets no members.
    case xsd::SOMITEM_SIMPLETYPE:
        cls->SetAllowText(VARIANT_TRUE);
        cls->SetAllowAnyAttribute(VARIANT_FALSE);
        cls->SetIsElement(VARIANT_TRUE);
        cls->SetNamespace(GetNamespace(x->namespaceURI()));
        cls->SetType(Type_SEQUENCE);
        break;
    default:
        // Built-in types have no case label of their own; this test separates them from unknown
        // codes, which only log a warning.
        if (xsd::IsBuiltInDataType(t))
            ProcessDataTypeClass(w, As<xsd::SchemaType>(x));
        else
            SchemaLogging::LogWarning("Error : While processing a class, an item of type [" + std::to_string(t) +
                                      "] was found. It has been ignored, this may be a problem");
    }
    // Ignored kinds get here too, so an item that only logged a warning is not met again on the
    // next walk.
    w->SetProcessed(true);
}

// Sets the content type first, so a wildcard or an empty particle still leaves the class with a
// type although it returns without members.
void XSDGlobal::ProcessModelGroup(const Ptr<XSDSchemaItemWrapper>& w, const Ptr<xsd::SchemaModelGroup>& g,
                                  int32_t level) {
    const auto& cls = w->ClassDef();
    cls->SetType(Schema_Helpers::ContentModelType(g->itemType()));
    if (g->itemType() == xsd::SOMITEM_ANY) {
        SchemaLogging::LogWarning("Unsupported : the type 'Any' is currently Unsupported");
        return;  // a wildcard has no particles
    }
    if (g->itemType() == xsd::SOMITEM_EMPTYPARTICLE) return;
    const auto particles = g->particles();
    int32_t groupCount = 0;
    // Schema collections count from 0, whereas the model's own collections count from 1.
    for (int32_t i = 0; i < particles->length(); ++i) {
        auto p = particles->item(i);
        ProcessElement(w, p, groupCount, false, level);
    }
    // Has to follow the loop, since it changes the members that the particles have added by then.
    if (cls->Type() == Type_CHOICE) MakeElementsOptional(cls);
}

// In a choice only one branch need appear, so no single element can be mandatory. Members that are
// not elements, and elements with another cardinality such as collections, keep their bounds.
void XSDGlobal::MakeElementsOptional(const Ptr<IDefClass>& cls) {
    const auto attrs = cls->Attributes();
    for (int32_t i = 1; i <= attrs->Count(); ++i) {
        const auto a = attrs->Item(i);
        if (a->AttributeType() == AttributeType_ELEMENT && a->Cardinality() == Cardinality_MANDATORY) {
            a->SetCardinality(Cardinality_OPTIONAL);
            a->SetMinOccurs("0");
        }
    }
}

// Gives the class one collection member that accepts elements from any namespace. Its lower bound
// is 0, so empty content is allowed. The type itself is not consulted.
void XSDGlobal::ProcessAnyTypeClass(const Ptr<XSDSchemaItemWrapper>& w, const Ptr<xsd::SchemaType>&, int32_t level) {
    const auto& cls = w->ClassDef();
    SchemaLogging::Log("Allow any old stuff into the element " + cls->Name().str(), level);
    auto any = com::MakePtr<CAttributeAny>();
    cls->Attributes()->Add(any);
    any->SetAttributeType(AttributeType_ELEMENT);
    any->SetCardinality(Cardinality_COLLECTION);
    any->SetMinOccurs("0");
    any->SetMaxOccurs("-1");
    any->SetDefaultValue("");
    any->SetName("AnyElement");
    any->SetNamespaceRestriction("##any");
    any->SetNamespace(cls->Namespace());
}

void XSDGlobal::ProcessDataTypeClass(const Ptr<XSDSchemaItemWrapper>& w, const Ptr<xsd::SchemaType>& t) {
    const auto& cls = w->ClassDef();
    cls->SetAllowAnyAttribute(VARIANT_FALSE);
    cls->SetAllowText(VARIANT_TRUE);
    cls->SetIsElement(VARIANT_TRUE);
    cls->SetType(Type_SEQUENCE);
    // Tested for null further down: without a base type the remark quotes an empty name.
    const auto base = MSXML_Helpers::UltimateBaseType(t);
    cls->SetRemarks("This class is include in case you need to create the " + cls->Name().str() +
                    " element as a root node. "
                    "If this is the case then the only text that is allowable in the body of this element must compy "
                    "with the formating rules for '" +
                    (base ? base->name() : std::string()) + "'");
    w->SetProcessed(true);
}

// Fills the class from the element's type, then enters the element in the group class of its
// substitution head. If `car` can stand in for `vehicle`, the class SubGrpvehicle gets an optional
// member `car`. An element without a head is finished after the first step.
void XSDGlobal::ProcessElementClass(const Ptr<XSDSchemaItemWrapper>& w, const Ptr<xsd::SchemaElement>& e,
                                    int32_t level) {
    // This normally marks the wrapper as processed while the substitution step is still to come,
    // so the code below must not be made to depend on Processed().
    ProcessSchemaItem(w, Ptr<xsd::SchemaItem>(e->type().get()), level);
    const auto head = e->substitutionGroup();
    if (!head) return;
    const auto& cls = w->ClassDef();
    const std::string name = cls->Name().str();
    const std::string uri = UriOf(cls);
    SchemaLogging::Log("Found an element [" + cls->Namespace()->SchemaAlias().str() + ":" + name +
                           "], that can be substituted for  [" + head->namespaceURI() + ":" + head->name() + "]",
                       level);
    // The group class of the head must exist by now; pass 1 makes the substitution-group classes.
    const auto s = AllClasses().FindByClassName("SubGrp" + head->name(), head->namespaceURI())->ClassDef();
    auto member = com::MakePtr<CAttributeClass>();
    member->SetAttributeType(AttributeType_ELEMENT);
    member->SetDescription("One of the posible substitutions for " + head->name());
    member->SetCardinality(Cardinality_OPTIONAL);
    member->SetMinOccurs("0");
    member->SetMaxOccurs("1");
    member->SetNamespace(cls->Namespace());
    // If `car` heads a group too, SubGrpvehicle gets a member SubGrpcar in place of `car`. When
    // there is no class SubGrpcar, the function returns and nothing is added to the group of
    // `vehicle`.
    if (SubstitutionHeads().DoesClassExist(name, uri)) {
        // The element heads a group of its own: its substitutes stand in through that group.
        if (!AllClasses().DoesClassExist("SubGrp" + name, uri)) return;
        member->SetClassDefinition(AllClasses().FindByClassName("SubGrp" + name, uri)->ClassDef());
        member->SetName("SubGrp" + name);
    } else {
        // An abstract class named IShape gives a member named Shape.
        const bool dropI = cls->IsAbstract() && !name.empty() && name[0] == 'I';
        member->SetName(dropI ? name.substr(1) : name);
        // The member refers to the element's own class unless that class has a base and a class
        // named "I" plus the type's name exists in the type's namespace; then it refers to that
        // one.
        Ptr<IDefClass> def = cls;
        const auto type = e->type();
        if (type && cls->BaseClasses()->Count() > 0 &&
            AllClasses().DoesClassExist("I" + type->name(), type->namespaceURI()))
            def = AllClasses().FindByClassName("I" + type->name(), type->namespaceURI())->ClassDef();
        member->SetClassDefinition(def);
    }
    s->Attributes()->Add(member);
}

}  // namespace bv::parser
