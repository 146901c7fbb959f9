/*
 * Reads an XML Schema file into a model of namespaces, classes and enumerations, in passes that
 * build on each other. ParseXSD drives them: it resets the reader's state, loads the file into the
 * schema cache, then runs each pass 1 step over the cached schemas before the next step begins.
 * The walk for namespaces comes first because later steps look up the entries it makes. The class
 * steps put wrappers tied to their schema items into AllClasses, and FillModelClasses hands the
 * class definitions to the model once. Cancellation is polled between stages.
 */
#include "parser/xsd/xsd_global.h"
#include "parser/xsd/reader_support.h"

#include <utility>

#include "parser/naming/duplicate_suffix.h"
#include "parser/xsd/schema_logging.h"
#include "parser/xsd/xsd_misc.h"
#include "parser/xsd/xsd_namespace_helper.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/xsd/som_constants.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {

using com::Ptr;
using namespace bv::schema;
using reader::As;
using reader::UriOf;

namespace {

constexpr const char* kSource = "ParseXSD";
constexpr int32_t kCancelled = 21002;

void Log(const std::string& text, int32_t level = 0) { SchemaLogging::Log(text, level); }

void Line(char c) { Log(std::string(80, c)); }

// Three lines: 80 "*", the heading (which begins with "*   "), 80 "*".
void Heading(const std::string& text) {
    Line('*');
    Log(text);
    Line('*');
}

// "#", `blanks` blanks, the title, blanks up to column 79, "#".
void Banner(const std::string& title, std::size_t blanks) {
    std::string line = "#" + std::string(blanks, ' ') + title;
    // Padding to 79 leaves room for the closing "#", so the banner is as wide as the 80-character
    // lines around it: "#", 29 blanks and "Starting Pass 1" make 45 characters, 34 blanks follow,
    // then "#". A longer title is not cut and makes the line wider.
    if (line.size() < 79) line.append(79 - line.size(), ' ');
    Log(line + "#");
}

void Lines(char c, int n) {
    for (int i = 0; i < n; ++i) Line(c);
}

void Empty(int n = 1) {
    for (int i = 0; i < n; ++i) Log("");
}

}  // namespace

// ParseXSD calls this between stages and not inside the walks, so a cancel request takes effect
// when the next stage begins. The flag starts as false, so the read goes on unless CheckCancelled
// sets it.
void PollCancelled(const char* source) {
    bool cancelled = false;
    SchemaLogging::CheckCancelled(cancelled);
    if (cancelled) throw com::ComError(kCancelled, source, "Build Cancelled");
}

XSDGlobal::XSDGlobal()
    : model_(com::MakePtr<CSchema>()),
      substitutionHeads_(com::MakePtr<XSDSchemaItemWrapperCol>()),
      baseClasses_(com::MakePtr<XSDSchemaItemWrapperCol>()) {}

// Made on first use, because neither the constructor nor ParseXSD creates this collection.
// ParseXSD drops the old one at the start of a read, so a reference taken before that call must
// not be used for the new read.
XSDSchemaItemWrapperCol& XSDGlobal::AllClasses() {
    if (!allClasses_) allClasses_ = com::MakePtr<XSDSchemaItemWrapperCol>();
    return *allClasses_;
}

// The order of the stages matters: each one works on what the earlier ones left in the model,
// AllClasses and the lookup maps. Errors from opening and loading the file leave unchanged, while
// a ComError from the later stages gains a context text on its way out.
Ptr<ISchema> XSDGlobal::ParseXSD(const std::string& XsdFilename, const std::string& ProjectName,
                                 const std::string& BaseClassNamespace, LanguageType eConversionType,
                                 const std::string& MappingFilename, bool EnableLog,
                                 const Ptr<com::VbCollection>& oElementsToInclude, ColMappingType eCollectionMapping,
                                 const XsdReadOptions& options) {
    namespace S = XsdStageSwitches;
    // 1-2
    model_ = com::MakePtr<CSchema>();
    substitutionHeads_ = com::MakePtr<XSDSchemaItemWrapperCol>();
    baseClasses_ = com::MakePtr<XSDSchemaItemWrapperCol>();
    allClasses_ = nullptr;
    globalEnums_.clear();
    prohibitedAttributes_.clear();
    removedElements_.clear();
    // Must be reset together with the model: were it still true from an earlier read,
    // FillModelClasses would return at once and the new model would get no classes.
    modelClassesFilled_ = false;
    // This map, localTypeClasses_ and inProgress_ are keyed by raw addresses. An entry left from
    // an earlier read could match an unrelated object that now lives at the same address.
    groupClasses_.clear();
    localTypeClasses_.clear();
    filledFromType_.clear();
    inProgress_.clear();
    model_->SetCollectionMapping(eCollectionMapping);
    SchemaLogging::SetEnableLog(EnableLog);
    targetLanguage_ = eConversionType;
    // 3-6: errors reach the caller as they are.
    Heading("*   Opening XML File [" + XsdFilename + "]");
    // As an argument, the call to PopulateTargetNamespace is complete before the body of
    // LoadSchema reads the default namespace from the same model.
    LoadSchema(XsdFilename, PopulateTargetNamespace(XsdFilename, "tns", ProjectName, model_));

    const auto stopHere = [&](XsdStop stop) { return options.stopAfter == stop; };
    try {
        // 7
        PollCancelled(kSource);
        Lines('#', 2);
        Banner("Starting Pass 1", 29);
        Lines('#', 2);
        Empty();
        // 8
        const auto step = [&](const char* heading, const char* stage, auto&& procedure) {
            // Shared frame of the pass 1 steps. ForEachSchema covers all the cached schemas here,
            // so a step may rely on the results of the previous step for every schema and not just
            // for its own.
            Heading(heading);
            PollCancelled(kSource);
            SchemaLogging::StartCounterStage(stage);
            ForEachSchema(procedure);
        };
        // Has to run before any class is made: FindRootElements raises error 91 for an element
        // whose namespace is not registered yet.
        step("*   Pass 1 - Looking for namespaces", "Finding Namespaces",
             [&](const Ptr<xsd::Schema>& s) { FindNamespaces(Ptr<xsd::SchemaItem>(s.get()), ProjectName); });
        step("*   Pass 1 - Looking for Root Elements", "Finding Root Elements",
             [&](const Ptr<xsd::Schema>& s) { FindRootElements(s, 1); });
        // Runs after the root elements, so an element wins over a complex type of the same name
        // and namespace: with an element "Order" and a type "Order", the class comes from the
        // element and the type is skipped with a warning.
        step("*   Pass 1 - Looking for Root Complex Types", "Finding Root ComplexTypes",
             [&](const Ptr<xsd::Schema>& s) { FindRootComplexTypes(s, 1); });
        step("*   Pass 1 - Looking for Base Classes", "Finding Base Classes", [&](const Ptr<xsd::Schema>& s) {
            // The switch is tested inside the step, so the heading, the cancellation poll and the
            // counter stage still happen when the work itself is turned off.
            if (S::kBaseClasses) FindBaseClasses(s, 1);
        });
        step("*   Pass 1 - Looking for Substitution Groups", "Finding Substitution Groups",
             [&](const Ptr<xsd::Schema>& s) {
                 if (S::kSubstitutionGroups) FindSubstitutionGroups(s, 1);
             });
        step("*   Pass 1 - Looking for Global Enumerations", "Finding Global Enumerations",
             [&](const Ptr<xsd::Schema>& s) { FindGlobalEnumerations(s, 1); });
        // 9
        Empty();
        Line('#');
        Banner("Pass 1 Complete", 29);
        Line('#');
        // The comma expression fills the model's Classes first and then yields model_. The regular
        // fill comes only in pass 3, so without this call an early stop would return a model
        // without the classes found so far.
        if (stopHere(XsdStop::Pass1)) return FillModelClasses(), model_;
        Empty(3);
        Lines('#', 2);
        Banner("Starting Pass 2", 29);
        Lines('#', 2);
        PollCancelled(kSource);
        // 10
        if (S::kPass2) {
            ProcessClasses(1);
            CheckBaseClassLinks();
        }
        // 11
        Empty();
        Line('#');
        Banner("Pass 2 Complete", 29);
        Line('#');
        if (stopHere(XsdStop::Pass2)) return FillModelClasses(), model_;
        Empty(3);
        Lines('#', 2);
        Banner("Starting Pass 3", 29);
        Lines('#', 2);
        // 12-14
        Heading("*   Pass 3 - Compacting classes; removing unused classes");
        PollCancelled(kSource);
        // Built after pass 2, so that the default filter can also take in element classes added to
        // AllClasses during that pass, and before RunCompaction.
        BuildFilter(oElementsToInclude);
        // Classes are copied from the wrappers at this point, so the stops from here on return
        // model_ without another fill.
        FillModelClasses();
        if (S::kCompaction) RunCompaction();
        if (stopHere(XsdStop::Compaction)) return model_;
        // 15
        Heading("*   Pass 3 - Rationalize names; remove unnecessarily long names");
        PollCancelled(kSource);
        RationalizeNames(1);
        ApplyRestrictedAttributeUses();
        if (S::kPostProcess) RunPostProcess();
        Empty();
        Line('#');
        Banner("Pass 3 Complete", 29);
        Line('#');
        if (stopHere(XsdStop::Pass3)) return model_;
        PollCancelled(kSource);
        if (S::kSort) RunSort();
        if (stopHere(XsdStop::Sort)) return model_;
        // 16
        Lines('#', 2);
        Banner("Re-Mapping names used to generated Code", 22);
        Lines('#', 2);
        PollCancelled(kSource);
        if (S::kNaming) RunNaming(MappingFilename, BaseClassNamespace);
        if (stopHere(XsdStop::Naming)) return model_;
        // 17
        Empty(3);
        Lines('#', 2);
        Banner("Running Consistancy Checks", 22);
        Lines('#', 2);
        PollCancelled(kSource);
        if (S::kChecks) RunChecks();
        // 18
        Empty();
        Line('#');
        Banner("Checks Complete", 29);
        Line('#');
        Empty();
        Line('#');
        Banner("Re Mapping Complete", 25);
        Line('#');
        return model_;
    } catch (const com::ComError& e) {
        // A cancellation raised inside the try block is a ComError too, so it also arrives here
        // and leaves with this context. Exceptions of other types pass through untouched.
        throw e.WithContext("Failed to parse the schema");
    }
}

// The file is added to a new cache under the URI of the model's default namespace. On failure the
// thrown error keeps the number and source of the original and puts a fixed first line before its
// description.
void XSDGlobal::LoadSchema(const std::string& XsdFilename, Ptr<xml::Document> document) {
    const std::string uri = model_->Namespaces()->Default()->SchemaNamespace().str();
    try {
        cache_ = com::MakePtr<xsd::XMLSchemaCache>();
        cache_->add(uri, XsdFilename, std::move(document));
    } catch (const com::ComError& e) {
        // The log tells of the fall back to the older reader; the schema cache answers to both
        // names and reads the same, so that reader's answer is this one and the file is not
        // read again for it.
        Line('*');
        Log("*   Failed to parse with MSXML4.XMLSchemaCache.6.0");
        Log("*   Falling back to MSXML4.XMLSchemaCache.4.0");
        Line('*');
        Log(e.description());
        Line('*');
        throw com::ComError(e.number(), e.source(), "MSXML4 Failed to parse the schema\r\n" + e.description());
    }
    // Warnings from the cache are logged and do not stop the read.
    for (const auto& w : cache_->warnings()) SchemaLogging::LogWarning("Warning : " + w);
    Heading("*   MSXML 6.0 Successfully parsed the schema");
    Empty(2);
}

// The number of schemas is read once before the loop, so a step must not add schemas to the cache
// or remove them. The template is defined in this source file, so it can be used only from here.
template <class F>
void XSDGlobal::ForEachSchema(F&& step) {
    const int32_t n = cache_->length();
    for (int32_t i = 0; i < n; ++i) step(cache_->getSchema(cache_->namespaceURI(i)));
}

// Without a list, or with an empty one, the filter takes the key of each class flagged as an
// element. Entries of a given list are used as they are after conversion to text, so they need the
// same form that ElementKey produces.
void XSDGlobal::BuildFilter(const Ptr<com::VbCollection>& oElementsToInclude) {
    filter_ = ElementFilter();
    if (!oElementsToInclude || oElementsToInclude->Count() == 0) {
        for (const auto& w : AllClasses()) {
            const auto& cls = w->ClassDef();
            if (cls->IsElement()) filter_.Add(ElementKey(UriOf(cls), cls->Name().str()));
        }
        return;
    }
    // A key given twice is kept once: a repeated name must not fail a valid read.
    for (int32_t i = 0; i < oElementsToInclude->Count(); ++i)
        filter_.Add(com::CStr(oElementsToInclude->At(static_cast<std::size_t>(i))));
}

// Copies once per read. A wrapper added to AllClasses after the first call does not reach the
// model through this method, and a second call cannot enter the classes twice.
void XSDGlobal::FillModelClasses() {
    if (modelClassesFilled_) return;
    modelClassesFilled_ = true;
    const auto classes = model_->Classes();
    for (const auto& w : AllClasses()) classes->AddItem(w->ClassDef());
}

// ---- Pass 1: namespaces ----

void XSDGlobal::FindNamespaces(const Ptr<xsd::SchemaItem>& root, const std::string& ProjectName) {
    (void)ProjectName;  // handed on by the recursion of the original walk; no entry takes it
    // A depth-first walk with its own stack, in the order a recursive walk would take:
    // deep content models and long reference chains cost no call depth.
    std::vector<Ptr<xsd::SchemaItem>> visited;  // holds the views, so identity stays
    // Items already walked, by address. This ends the walk on schemas whose types refer back to
    // themselves and keeps shared types from being expanded again.
    std::unordered_set<const xsd::SchemaItem*> seen;
    std::vector<Ptr<xsd::SchemaItem>> stack{root};
    std::vector<Ptr<xsd::SchemaItem>> children;
    const auto collect = [&](const Ptr<xsd::SchemaItemCollection>& items) {
        for (int32_t i = 0; i < items->length(); ++i) children.push_back(items->item(i));
    };
    while (!stack.empty()) {
        Ptr<xsd::SchemaItem> item = std::move(stack.back());
        stack.pop_back();
        // Counts every entry taken from the stack, including the null and repeated ones that the
        // next line drops, so the position can exceed the number of distinct items.
        SchemaLogging::SetCounterPosition(SchemaLogging::GetCounterPosition() + 1);
        if (!item || !seen.insert(item.get()).second) continue;
        visited.push_back(item);
        // One buffer serves all items; without the clear, children of the previous item would be
        // pushed again.
        children.clear();
        const int32_t t = item->itemType();
        if (t == xsd::SOMITEM_ATTRIBUTE) {
            AddNamespace(item->namespaceURI());
            children.push_back(Ptr<xsd::SchemaItem>(As<xsd::SchemaAttribute>(item)->type().get()));
        } else if (t == xsd::SOMITEM_SCHEMA) {
            const auto schema = As<xsd::Schema>(item);
            AddNamespace(item->namespaceURI());
            // The schema's list of types is not walked here, only its attributes and elements. A
            // named type that none of them reaches still finds its namespace, because the target
            // namespace is registered directly.
            AddNamespace(schema->targetNamespace());
            collect(schema->attributes());
            collect(schema->elements());
        } else if (t == xsd::SOMITEM_ELEMENT) {
            AddNamespace(item->namespaceURI());
            children.push_back(Ptr<xsd::SchemaItem>(As<xsd::SchemaElement>(item)->type().get()));
        } else if (t == xsd::SOMITEM_ANYTYPE) {
            AddNamespace(item->namespaceURI());
        } else if (t == xsd::SOMITEM_COMPLEXTYPE) {
            const auto type = As<xsd::SchemaComplexType>(item);
            AddNamespace(item->namespaceURI());
            collect(type->attributes());
            collect(type->baseTypes());
            children.push_back(Ptr<xsd::SchemaItem>(type->contentModel().get()));
        } else if (xsd::IsBuiltInDataType(t)) {
            AddNamespace(item->namespaceURI());
        } else if (t == xsd::SOMITEM_SIMPLETYPE) {
            AddNamespace(item->namespaceURI());
            collect(As<xsd::SchemaType>(item)->baseTypes());
        } else if (t == xsd::SOMITEM_ALL || t == xsd::SOMITEM_CHOICE || t == xsd::SOMITEM_SEQUENCE) {
            AddNamespace(item->namespaceURI());
            collect(As<xsd::SchemaModelGroup>(item)->particles());
        } else if (t == xsd::SOMITEM_ANY) {
            AddNamespace(item->namespaceURI());
            const auto namespaces = As<xsd::SchemaAny>(item)->namespaces();
            for (int32_t i = 0; i < namespaces->length(); ++i) {
                const std::string& s = namespaces->item(i);
                // Wildcards may list tokens such as "##other" or "##targetNamespace" beside real
                // URIs. Tokens start with "##" and name no namespace of their own, so of
                // "##targetNamespace urn:a" only "urn:a" is added.
                if (s.rfind("##", 0) != 0) AddNamespace(s);
            }
        } else if (t == xsd::SOMITEM_EMPTYPARTICLE) {
        } else {
            SchemaLogging::LogWarning("Warning : While looking for namespaces an item [" + item->name() +
                                      "] was found of an unknown type [" + std::to_string(t) + "]");
        }
        // Children are walked in order: pushed last-first.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (*it) stack.push_back(std::move(*it));
    }
}

// Can be called repeatedly with the same URI: the first call makes the entry and later ones return
// early. The namespace of XML Schema itself gets no entry, so its built-in types add nothing to
// the model's list.
void XSDGlobal::AddNamespace(const std::string& uri) {
    if (uri == xsd::kXsdNamespace) return;
    const auto namespaces = model_->Namespaces();
    if (namespaces->Exists(uri)) return;
    Ptr<INamespace> ns = namespaces->Add();
    // The empty URI, meaning no namespace, also gets an entry, but no alias is generated for it
    // and its fields stay as Add left them.
    if (!uri.empty()) {
        const std::string alias = MakeUniqueNamespaceAlias();
        ns->SetClassNamespace(alias);
        // Reads the value back from the entry, so that the schema alias equals the class namespace
        // as it was stored.
        ns->SetSchemaAlias(ns->ClassNamespace());
        ns->SetSchemaNamespace(uri);
    }
    Log("Adding Namespace [" + ns->SchemaAlias().str() + ":" + ns->SchemaNamespace().str() + "] Class alias [" +
            ns->ClassNamespace().str() + "]",
        1);
}

std::string XSDGlobal::MakeUniqueNamespaceAlias() const {
    // The aliases in use, read once: each candidate is then tested without a walk.
    std::unordered_set<std::string> used;
    const auto namespaces = model_->Namespaces();
    // Model collections count from 1, unlike the schema collections in this file, which count from
    // 0. Null aliases are skipped; AddNamespace has already added its new entry when it asks for
    // an alias.
    for (int32_t i = 1; i <= namespaces->Count(); ++i) {
        const NullableString a = namespaces->Item(i)->SchemaAlias();
        if (!a.IsNull()) used.insert(a.str());
    }
    // The first 64 candidates keep the historic sequence AA..AP, QA..QP, aA..aP, qA..qP
    // (the high four bits of n added to 'A' unshifted). Past them the sequence goes on
    // over upper-case letters only: AA..ZZ, then AAA..ZZZ, and so on.
    for (int n = 0; n < 64; ++n) {
        // With n = 18 (0x12), the high part 16 gives 65 + 16 = 'Q' and the low part 2 gives 'C',
        // so "QC". The loop must end at 64, since n = 64 would give character code 129, which is
        // not a letter.
        const std::string candidate{static_cast<char>(65 + (n & 0xF0)), static_cast<char>(65 + (n & 0x0F))};
        if (!used.count(candidate)) return candidate;
    }
    // Starts again at "AA", but the names already tried are in use, so the earliest possible
    // result is "AQ". The loop ends because the set of used aliases is finite and the length grows
    // without limit.
    for (std::size_t length = 2;; ++length) {
        std::vector<int> digits(length, 0);
        for (;;) {
            std::string candidate;
            for (int d : digits) candidate += static_cast<char>('A' + d);
            if (!used.count(candidate)) return candidate;
            // Counts up like an odometer in base 26: trailing 'Z's return to 'A' and the letter
            // before them advances, so "AZ" becomes "BA". When all letters were 'Z', i reaches 0
            // and the next length begins.
            std::size_t i = length;
            while (i > 0 && digits[i - 1] == 25) digits[--i] = 0;
            if (i == 0) break;
            ++digits[i - 1];
        }
    }
}

// Walks the list on every call and compares case-sensitively, which is why
// MakeUniqueNamespaceAlias collects the aliases into a set instead of calling this per candidate.
bool XSDGlobal::NamespaceAliasExists(const std::string& alias) const {
    const auto namespaces = model_->Namespaces();
    for (int32_t i = 1; i <= namespaces->Count(); ++i) {
        const NullableString a = namespaces->Item(i)->SchemaAlias();
        if (!a.IsNull() && a.str() == alias) return true;
    }
    return false;
}

// ---- Pass 1: root elements and root complex types ----

namespace {
// The model namespace of a URI that pass 1 registered; reading through a missing one is
// the run-time error of a call on nothing.
Ptr<INamespace> Required(Ptr<INamespace> ns) {
    if (!ns) com::ThrowVbError(91);
    return ns;
}
}  // namespace

// Makes one class per global element, with the element's name and namespace. The class is only set
// up here; its schema item is kept on the wrapper so that pass 2 can fill in the members.
void XSDGlobal::FindRootElements(const Ptr<xsd::Schema>& schema, int32_t level) {
    const auto elements = schema->elements();
    int32_t count = 0;
    for (int32_t i = 0; i < elements->length(); ++i) {
        const auto item = elements->item(i);
        ++count;
        if (item->itemType() == xsd::SOMITEM_ELEMENT) {
            const auto element = As<xsd::SchemaElement>(item);
            const Ptr<INamespace> ns = Required(GetNamespace(element->namespaceURI()));
            Log("Creating class for Element     [" + ns->SchemaAlias().str() + ":" + element->name() + "]", level);
            auto w = AllClasses().Add(element->name(), element->name(), ns, false);
            const auto& cls = w->ClassDef();
            cls->SetIsComplexType(VARIANT_FALSE);
            cls->SetIsElement(VARIANT_TRUE);
            // A root element can be the top of a document without being referenced, so it is not
            // marked for removal. Classes of root complex types are marked, as they matter only
            // when something uses them.
            w->SetRemoveIfUnused(false);
            cls->SetIsAbstract(element->isAbstract() ? VARIANT_TRUE : VARIANT_FALSE);
            w->SetSchemaItem(item);
        } else {
            // An unexpected item is logged and passed over; the loop goes on with the next one.
            SchemaLogging::LogWarning("Error : Unknown type [" + std::to_string(item->itemType()) +
                                      "] found while looking for root elements. Schema item [" + item->namespaceURI() +
                                      ":" + item->name() + "]");
        }
        SchemaLogging::SetCounterPosition(count);
    }
}

void XSDGlobal::FindRootComplexTypes(const Ptr<xsd::Schema>& schema, int32_t level) {
    (void)level;
    const auto types = schema->types();
    for (int32_t i = 0; i < types->length(); ++i) {
        const auto item = types->item(i);
        const int32_t t = item->itemType();
        if (t == xsd::SOMITEM_COMPLEXTYPE) {
            const auto type = As<xsd::SchemaComplexType>(item);
            if (!AllClasses().DoesClassExist(type->name(), type->namespaceURI())) {
                auto w = AllClasses().Add(type->name(), type->name(), GetNamespace(type->namespaceURI()), false);
                const auto& cls = w->ClassDef();
                cls->SetIsComplexType(VARIANT_TRUE);
                cls->SetIsAbstract(type->isAbstract() ? VARIANT_TRUE : VARIANT_FALSE);
                // Set in addition to the complex type flag. BuildFilter selects by this flag when
                // the caller gives no list, so classes of root complex types are candidates there
                // too.
                cls->SetIsElement(VARIANT_TRUE);
                w->SetSchemaItem(item);
                w->SetRemoveIfUnused(true);
            } else {
                SchemaLogging::LogWarning(
                    "Warning : Duplicate Complex Type was found while looking for root elements (FindRootComplexTypes) "
                    "- element already declared, The duplicate will be ignored, this should not be a problem. Schema "
                    "Element [" +
                    type->namespaceURI() + ":" + type->name() + "]");
            }
        } else if (t != xsd::SOMITEM_SIMPLETYPE) {
            // Simple types skip this warning and get no class here; those with enumeration values
            // are picked up by FindGlobalEnumerations.
            SchemaLogging::LogWarning("Error : While looking for root complexTypes, an unknown type ID [" +
                                      std::to_string(t) + "] name [" + item->name() +
                                      "] was found. It will be ignored, this may cause problems");
        }
        SchemaLogging::SetCounterPosition(AllClasses().Count());
    }
}

// ---- Pass 1: global enumerations ----

void XSDGlobal::FindGlobalEnumerations(const Ptr<xsd::Schema>& schema, int32_t level) {
    const auto globals = model_->GlobalEnumerations();
    const auto hasValues = [](const Ptr<xsd::SchemaType>& t) { return t && t->enumeration()->length() > 0; };
    const auto types = schema->types();
    for (int32_t i = 0; i < types->length(); ++i) {
        const auto type = As<xsd::SchemaType>(types->item(i));
        if (!hasValues(type)) continue;
        CreateEnumeration(globals, type, nullptr, "", "", level);
        SchemaLogging::SetCounterPosition(globals->Count());
    }
    const auto attributes = schema->attributes();
    for (int32_t i = 0; i < attributes->length(); ++i) {
        const auto attr = As<xsd::SchemaAttribute>(attributes->item(i));
        const auto type = attr->type();
        if (!hasValues(type)) continue;
        // The attribute's name and namespace serve only when its type is anonymous. An attribute
        // that uses a named type leads to that type's own key, which normally exists already from
        // the loop above.
        CreateEnumeration(globals, type, nullptr, attr->name(), attr->namespaceURI(), level);
        SchemaLogging::SetCounterPosition(globals->Count());
    }
    const auto groups = schema->attributeGroups();
    for (int32_t g = 0; g < groups->length(); ++g) {
        const auto group = As<xsd::SchemaAttributeGroup>(groups->item(g));
        const auto groupAttributes = group->attributes();
        for (int32_t i = 0; i < groupAttributes->length(); ++i) {
            const auto attr = As<xsd::SchemaAttribute>(groupAttributes->item(i));
            const auto type = attr->type();
            if (!hasValues(type)) continue;
            // The group name keeps equally named attributes of different groups apart: "status" in
            // the groups "Common" and "Order" gives "Common_status" and "Order_status" when the
            // types are anonymous.
            CreateEnumeration(globals, type, nullptr, group->name() + "_" + attr->name(), attr->namespaceURI(), level);
            SchemaLogging::SetCounterPosition(globals->Count());
        }
    }
}

// The type's own name and namespace come first; the fallback pair replaces both together when the
// type has no name. The values are added in schema order.
Ptr<IDefEnum> XSDGlobal::CreateEnumeration(const Ptr<IDefEnumCol>& enumerations, const Ptr<xsd::SchemaType>& type,
                                           const Ptr<IDefClass>& scope, const std::string& fallbackName,
                                           const std::string& fallbackNamespace, int32_t level) {
    (void)level;
    std::string name = type->name();
    std::string uri = type->namespaceURI();
    if (name.empty()) {
        name = fallbackName;
        uri = fallbackNamespace;
    }
    // Recognised by object identity: only the model's global collection is backed by the
    // globalEnums_ index, while other collections are asked through their own Exists.
    const bool global = enumerations.get() == model_->GlobalEnumerations().get();
    // The zero character keeps the two parts distinct, so that "a" with "bc" and "ab" with "c" do
    // not give the same key. The lookups below must build the key in exactly this way.
    const std::string key = uri + '\0' + name;
    if (global ? globalEnums_.count(key) != 0 : bool(enumerations->Exists(name, uri))) return nullptr;
    Ptr<IDefEnum> e = enumerations->Add();
    // Every global enumeration added here must also enter the index, because the duplicate test
    // above looks only there for globals.
    if (global) globalEnums_.emplace(key, e);
    e->SetName(name);
    e->SetNamespace(GetNamespace(uri));
    e->SetScope(scope);
    const auto values = type->enumeration();
    const auto target = e->Values();
    for (int32_t i = 0; i < values->length(); ++i) target->Add()->SetValue(values->item(i));
    return e;
}

bool XSDGlobal::GlobalEnumerationExists(const std::string& name, const std::string& uri) const {
    return globalEnums_.count(uri + '\0' + name) != 0;
}

Ptr<IDefEnum> XSDGlobal::FindGlobalEnumeration(const std::string& name, const std::string& uri) const {
    const auto it = globalEnums_.find(uri + '\0' + name);
    // A miss in the index is passed to the model's own lookup, so the caller gets the result or
    // error of that lookup and not a null from here.
    if (it == globalEnums_.end()) return model_->GlobalEnumerations()->FindItem(name, uri);  // its own error
    return it->second;
}

}  // namespace bv::parser
