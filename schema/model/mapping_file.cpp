/*
 * Carries the mapped names of a schema between the model and an XML file. Saving walks the model
 * and builds a complete DOM tree in memory before anything reaches the disk. Loading parses the
 * file, checks its structure, and only then walks the model, not the file: each class, enumeration
 * and attribute looks up its own element by a key and takes over what that element holds. Elements
 * that match no model item are therefore ignored, and items without an element keep their values.
 * The key attributes and words written by one half must stay equal to those the other half looks
 * for.
 */
#include "schema/model/mapping_file.h"

#include <optional>

#include "platform/xml/dom.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/mapping_check.h"
#include "schema/model/model_error.h"
#include "schema/model/namespace_col.h"
#include "schema/model/schema.h"

namespace bv::schema {

namespace {

using xml::Node;

// Errors raised here carry this class as their source, and SaveMappingFile compares against it to
// recognize its own errors.
constexpr std::string_view kSource = CSchema::kClassName;

// LoadMappingFile compares against these same words, so the two change together. Other values
// become "None", for which the reader has no branch, so the model's language then stays as it is.
const char* LanguageWord(LanguageType l) {
    switch (l) {
        case LanguageType_CPP: return "CPP";
        case LanguageType_CS: return "CS";
        case LanguageType_JAVA: return "Java";
        case LanguageType_VB6: return "VB6";
        default: return "None";
    }
}

// Unlike the language, the fallback here is a word the reader does apply: an unexpected value is
// saved as "Original" and comes back as ColMappingType_Original.
const char* CollectionMappingWord(ColMappingType c) {
    switch (c) {
        case ColMappingType_PostfixCol: return "PostfixCol";
        case ColMappingType_Pluralize: return "Pluralize";
        default: return "Original";
    }
}

// ---- writing

class Writer {
public:
    explicit Writer(Ptr<xml::Document> doc) : doc_(std::move(doc)) {}

    // The new element is already in the tree when it is returned, so callers fill in its
    // attributes and children afterwards through the returned node.
    Node Element(Node parent, std::string_view name) { return parent.appendChild(doc_->createElement(name)); }
    void TextChild(Node parent, std::string_view name, const NullableString& text) {
        Element(parent, name).setText(text.view());
    }

    // Serves global enumerations, with the root as parent, and local ones, with their Class
    // element as parent. ApplyEnum searches under the same kind of parent, which keeps
    // enumerations of one name in different classes apart.
    void Enum(Node parent, const IDefEnum& e) {
        Node el = Element(parent, "Enum");
        el.setAttribute("Name", e.Name().view());
        el.setAttribute("MappedEnumColName", e.MappedEnumColName().view());
        el.setAttribute("MappedEnumName", e.MappedEnumName().view());
        for (const auto& v : e.Values()->Items()) {
            Node ve = Element(el, "Value");
            ve.setAttribute("Value", v->Value().view());
            ve.setAttribute("MappedValue", v->MappedValue().view());
        }
    }

    void Attribute(Node parent, const IAttribute& a) {
        Node el = Element(parent, "Attribute");
        el.setAttribute("Name", a.Name().view());
        TextChild(el, "Description", a.Description());
        TextChild(el, "Remarks", a.Remarks());
        el.setAttribute("DefaultValue", a.DefaultValue().view());
        el.setAttribute("MappedIsValidMember", a.MappedIsValidMember().view());
        el.setAttribute("MappedSetValidName", a.MappedSetValidName().view());
        el.setAttribute("MappedIsValidName", a.MappedIsValidName().view());
        el.setAttribute("MappedMemberName", a.MappedMemberName().view());
        el.setAttribute("MappedDisplayName", a.MappedDisplayName().view());
        el.setAttribute("MappedSetterName", a.MappedSetterName().view());
        el.setAttribute("MappedGetterName", a.MappedGetterName().view());
        // Only primitive attributes have a format override; for others the cast yields null and
        // the XML attribute is left out.
        if (auto* p = dynamic_cast<const IAttributePrimitive*>(&a))
            el.setAttribute("FormatOverride", p->FormatOverride().view());
    }

    // Both names are written, but ApplyClass finds the element by LongName alone.
    void Class(Node parent, const CDefClass& c) {
        Node el = Element(parent, "Class");
        el.setAttribute("Name", c.Name().view());
        el.setAttribute("LongName", c.LongName().view());
        TextChild(el, "Description", c.Description());
        TextChild(el, "Remarks", c.Remarks());
        el.setAttribute("MappedClassColName", c.MappedClassColName().view());
        el.setAttribute("MappedClassName", c.MappedClassName().view());
        for (const auto& e : c.LocalEnumerations()->Items()) Enum(el, *e);
        for (const auto& a : c.Attributes()->Items()) Attribute(el, *a);
    }

private:
    Ptr<xml::Document> doc_;
};

// ---- reading

std::optional<std::string> Attr(const Node& el, std::string_view name) { return el.getAttribute(name); }

// The first child element `name` whose attribute `key` is exactly `value`.
Node FirstMatch(const Node& parent, std::string_view name, std::string_view key, std::string_view value) {
    // Only direct children are searched, in document order, so of several elements with the same
    // key the first counts. An empty Node means no match, and callers test for it.
    for (Node n = parent.firstChild(); n; n = n.nextSibling()) {
        if (n.nodeType() != xml::NODE_ELEMENT || n.nodeName() != name) continue;
        std::optional<std::string> v = n.getAttribute(key);
        // A missing attribute matches nothing, not even an empty value: searching for "" finds
        // Name="" but skips an element without Name.
        if (v && *v == value) return n;
    }
    return Node();
}

// The node type test matters because the loader preserves white space, so text nodes can stand
// between the elements.
Node FirstChild(const Node& parent, std::string_view name) {
    for (Node n = parent.firstChild(); n; n = n.nextSibling())
        if (n.nodeType() == xml::NODE_ELEMENT && n.nodeName() == name) return n;
    return Node();
}

// What a file leaves out, the model keeps.
template <class Obj, class Setter>
void SetFromAttr(const Node& el, std::string_view name, Obj& obj, Setter set) {
    // An absent attribute calls no setter, while a present but empty one does: MappedClassName=""
    // replaces the current name with empty text.
    if (auto v = Attr(el, name)) (obj.*set)(NullableString(std::move(*v)));
}
template <class Obj, class Setter>
void SetFromChildText(const Node& el, std::string_view name, Obj& obj, Setter set) {
    // As with attributes, an element that is present but empty still overwrites the model's text.
    if (Node n = FirstChild(el, name)) (obj.*set)(NullableString(n.text()));
}

void ApplyEnum(const Node& context, IDefEnum& e) {
    Node el = FirstMatch(context, "Enum", "Name", e.Name().view());
    if (!el) return;
    SetFromAttr(el, "MappedEnumColName", e, &IDefEnum::SetMappedEnumColName);
    SetFromAttr(el, "MappedEnumName", e, &IDefEnum::SetMappedEnumName);
    for (const auto& v : e.Values()->Items()) {
        // Values are paired by their Value text, not by position, so reordering them in the file
        // changes nothing.
        Node ve = FirstMatch(el, "Value", "Value", v->Value().view());
        if (ve) SetFromAttr(ve, "MappedValue", *v, &IDefEnumValue::SetMappedValue);
    }
}

// The search stays inside the given Class element, so two classes may each have an attribute of
// the same name.
void ApplyAttribute(const Node& classEl, IAttribute& a) {
    Node el = FirstMatch(classEl, "Attribute", "Name", a.Name().view());
    if (!el) return;
    SetFromChildText(el, "Description", a, &IAttribute::SetDescription);
    SetFromChildText(el, "Remarks", a, &IAttribute::SetRemarks);
    SetFromAttr(el, "MappedGetterName", a, &IAttribute::SetMappedGetterName);
    SetFromAttr(el, "MappedSetterName", a, &IAttribute::SetMappedSetterName);
    SetFromAttr(el, "MappedDisplayName", a, &IAttribute::SetMappedDisplayName);
    SetFromAttr(el, "MappedMemberName", a, &IAttribute::SetMappedMemberName);
    SetFromAttr(el, "MappedIsValidName", a, &IAttribute::SetMappedIsValidName);
    SetFromAttr(el, "MappedSetValidName", a, &IAttribute::SetMappedSetValidName);
    SetFromAttr(el, "MappedIsValidMember", a, &IAttribute::SetMappedIsValidMember);
    SetFromAttr(el, "MappedHelpFileName", a, &IAttribute::SetMappedHelpFileName);
    // DefaultValue is written for the reader of the file, never read back.
    if (auto* p = dynamic_cast<IAttributePrimitive*>(&a))
        SetFromAttr(el, "FormatOverride", *p, &IAttributePrimitive::SetFormatOverride);
}

void ApplyClass(const Node& root, CDefClass& c) {
    // If two Class elements share a LongName, only the first is read, along with its nested
    // enumerations and attributes.
    Node el = FirstMatch(root, "Class", "LongName", c.LongName().view());
    if (!el) return;
    SetFromChildText(el, "Description", c, &CDefClass::SetDescription);
    SetFromChildText(el, "Remarks", c, &CDefClass::SetRemarks);
    SetFromAttr(el, "MappedClassColName", c, &CDefClass::SetMappedClassColName);
    SetFromAttr(el, "MappedClassName", c, &CDefClass::SetMappedClassName);
    for (const auto& e : c.LocalEnumerations()->Items()) ApplyEnum(el, *e);
    for (const auto& a : c.Attributes()->Items()) ApplyAttribute(el, *a);
}

[[noreturn]] void InvalidFile(const std::string& fileName, const std::string& reason) {
    ThrowModelError(kSource, com::DISP_E_EXCEPTION, "Invalid File : " + fileName + ", " + reason);
}

}  // namespace

void SaveMappingFile(const CSchema& schema, const std::string& fileName) {
    try {
        Ptr<xml::Document> doc = xml::Document::Create();
        // This fixed text supplies the root element that the attributes and children below are
        // attached to.
        if (!doc->loadXML("<?xml version=\"1.0\"?>\n<MappingSchema/>"))
            ThrowModelError(kSource, doc->parseError().errorCode, doc->parseError().reason);
        Node root = doc->documentElement();
        root.setAttribute("Language", LanguageWord(schema.TargetLanguage()));
        root.setAttribute("CollectionMapping", CollectionMappingWord(schema.CollectionMapping()));
        root.setAttribute("NamespacePrefix", schema.NamespacePrefix().view());
        Writer w(doc);
        for (const auto& c : schema.Classes()->Items()) w.Class(root, *c);
        for (const auto& e : schema.GlobalEnumerations()->Items()) w.Enum(root, *e);
        for (const auto& n : schema.Namespaces()->Items()) {
            Node el = w.Element(root, "Namespace");
            el.setAttribute("SchemaNamespace", n->SchemaNamespace().view());
            el.setAttribute("SchemaAlias", n->SchemaAlias().view());
            el.setAttribute("ClassNamespace", n->ClassNamespace().view());
        }
        // The DOM writes a temporary file and renames it over the old one.
        doc->save(fileName);
    } catch (const com::ComError& e) {
        // An error that already names this source passes unchanged. Others, such as a ComError
        // from the DOM while saving, keep their number and description but get this source.
        if (e.source() == VersionedProgId(kSource)) throw;
        throw com::ComError(e.number(), VersionedProgId(kSource), e.description());
    }
}

void LoadMappingFile(CSchema& schema, const std::string& fileName) {
    Ptr<xml::Document> doc = xml::Document::Create();
    // A description or remark of white space alone comes back as it was written.
    doc->setPreserveWhiteSpace(true);
    if (!doc->load(fileName)) {
        const xml::ParseError& pe = doc->parseError();
        InvalidFile(fileName, pe.line > 0 ? "line " + std::to_string(pe.line) + ": " + pe.reason : pe.reason);
    }
    // Everything is checked before anything in the model changes.
    if (auto fault = CheckMappingStructure(doc->documentElement())) InvalidFile(fileName, *fault);

    Node root = doc->documentElement();
    // A missing Language becomes "", which matches no branch below, so the target language is
    // kept.
    const std::string language = Attr(root, "Language").value_or("");
    if (language == "CPP") schema.SetTargetLanguage(LanguageType_CPP);
    else if (language == "CS") schema.SetTargetLanguage(LanguageType_CS);
    else if (language == "Java") schema.SetTargetLanguage(LanguageType_JAVA);
    else if (language == "VB6") schema.SetTargetLanguage(LanguageType_VB6);
    if (auto mapping = Attr(root, "CollectionMapping")) {
        if (*mapping == "Original") schema.SetCollectionMapping(ColMappingType_Original);
        else if (*mapping == "PostfixCol") schema.SetCollectionMapping(ColMappingType_PostfixCol);
        else if (*mapping == "Pluralize") schema.SetCollectionMapping(ColMappingType_Pluralize);
    }
    SetFromAttr(root, "NamespacePrefix", schema, &CSchema::SetNamespacePrefix);

    for (const auto& c : schema.Classes()->Items()) ApplyClass(root, *c);
    for (const auto& e : schema.GlobalEnumerations()->Items()) ApplyEnum(root, *e);
    for (const auto& n : schema.Namespaces()->Items()) {
        // Every matching element is applied: the last one wins.
        const NullableString& uri = n->StoredSchemaNamespace();
        // FirstMatch would stop at the first element, hence the separate loop. The last one wins
        // per attribute: if the first element gives alias "a" and class namespace "X", and the
        // second only alias "b", the result is "b" with "X".
        for (Node el = root.firstChild(); el; el = el.nextSibling()) {
            if (el.nodeType() != xml::NODE_ELEMENT || el.nodeName() != "Namespace") continue;
            // An element without SchemaNamespace compares unequal even to an empty URI and is
            // skipped.
            if (Attr(el, "SchemaNamespace") != std::optional<std::string>(uri.str())) continue;
            SetFromAttr(el, "SchemaAlias", *n, &CNamespace::SetSchemaAlias);
            SetFromAttr(el, "ClassNamespace", *n, &CNamespace::SetClassNamespace);
        }
    }
}

}  // namespace bv::schema
