// A hand-written generated class for the descriptor tests: properties in a vector of
// variants by index, and serialisation slots that do one small, visible thing each, so that a
// test sees exactly what a descriptor asked of its child.
#ifndef BVXMLLIB5_CORE_TESTS_GENERATED_CLASS_FIXTURE_H
#define BVXMLLIB5_CORE_TESTS_GENERATED_CLASS_FIXTURE_H

#include <string>
#include <vector>

#include "bvxmllib5/element_info_family.h"
#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_element.h"
#include "bvxmllib5/xml_generated_class.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "bvxmllib5/xml_writer.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {

class CFixture : public CXmlGeneratedClass {
public:
    explicit CFixture(const BvChar* name = BV_T("fx"), BvXmlLib5Data::XmlElementType mode = BvXmlLib5Data::Element,
                      int properties = 4)
        : m_mode(mode), m_props(properties) {
        SetElementName(name);
    }

    void AccessProperty(std::int32_t index, bool read, BvVariant& value) override {
        if (read)
            value = m_props.at(index);
        else
            m_props.at(index) = value;
    }
    const BvXmlLib5Data::CParentElementInfo* GetClassInfo() const override { return nullptr; }
    BvXmlLib5Data::CElementInfo* const* GetClassElementInfo() const override { return nullptr; }
    BvXmlLib5Data::CAttributeInfo* const* GetClassAttributeInfo() const override { return nullptr; }
    void OnBeforeFromXml() override {}
    CXmlObjectBase* GetBase() override { return this; }
    BvString GetNamespace() const override { return BV_T("urn:t"); }

    BvXmlLib5Data::XmlElementType m_mode;
    std::vector<BvVariant> m_props;
    std::string m_text;  // the text read (or to write), UTF-8
    std::vector<std::string> m_calls;

protected:
    BvString GetTargetNamespace() const override { return BV_T("urn:t"); }

    // Element mode: keeps the element's text. Pseudo mode: consumes one <p> at the cursor.
    CXmlElement* FromXml_Int(CXmlElement* element, CXmlElement* cursor, const CXmlSerializationContext&,
                             bool optionalChoice) override {
        m_calls.push_back(optionalChoice ? "from*" : "from");
        if (m_mode == BvXmlLib5Data::Element) {
            m_text = U8(element->GetText());
            return cursor;
        }
        if (cursor == nullptr || cursor->GetLocalName() != BV_T("p")) return cursor;
        m_text = U8(cursor->GetText());
        return cursor->GetNextSiblingElement();
    }
    void ToXml_Int(CXmlWriter* writer, bool, const BvChar* namespaceUri, const CXmlSerializationContext&,
                   bool optionalChoice) const override {
        const_cast<CFixture*>(this)->m_calls.push_back(optionalChoice ? "to*" : "to");
        writer->WriteStartElement(ElementNameRef(), namespaceUri != nullptr ? namespaceUri : BV_T(""));
        writer->WriteString(T(m_text));
        writer->WriteEndElement();
    }
    void AttributesToXml_Int(CXmlWriter* writer, const CXmlSerializationContext&) const override {
        const_cast<CFixture*>(this)->m_calls.push_back("attrs");
        writer->WriteAttributeNsString(BV_T("pa"), BV_T(""), BV_T("1"));
    }
};

/// Class type ids of CreateFixture: an element-mode child, a pseudo-element child, none.
enum FixtureId { Fixture_Element = 0, Fixture_Pseudo = 1, Fixture_None = 2 };

inline CSmartPtr<CXmlObjectBase> CreateFixture(int classTypeId, const BvChar* elementName) {
    if (classTypeId == Fixture_None) return CSmartPtr<CXmlObjectBase>();
    return CSmartPtr<CXmlObjectBase>(new CFixture(
        elementName, classTypeId == Fixture_Pseudo ? BvXmlLib5Data::PseudoElement : BvXmlLib5Data::Element));
}

/// A class factory that finds no class for an element whose text is "null".
inline CSmartPtr<CXmlObjectBase> FixtureFactory(CXmlElement* element) {
    if (element->GetText() == BV_T("null")) return CSmartPtr<CXmlObjectBase>();
    return CSmartPtr<CXmlObjectBase>(new CFixture(element->GetLocalName().c_str()));
}

inline const BvChar* ColourToString(int value) {
    static const BvChar* const names[] = {BV_T("red"), BV_T("green"), BV_T("blue")};
    return value >= 0 && value < 3 ? names[value] : BV_T("");
}
inline int ColourFromString(const BvChar* text) {
    for (int i = 0; i < 3; ++i)
        if (BvString(text) == ColourToString(i)) return i;
    throw CBvInvalidValueException(FormatString(BV_T("Invalid colour [%s]"), text));
}

/// What a property holds, for comparisons: "-" unset, "null", "obj:<text>" (a star when the
/// child was read with the optional-choice flag), "el:<name>:<text>", "col:<count>", or the
/// primitive value's text.
inline std::string Describe(const BvVariant& value) {
    if (!value.IsValid()) return "-";
    if (value.m_type == ItemType_XmlCollection) {
        CSmartPtr<CXmlCollectionBase> col = value.GetXmlCollection();
        return col == nullptr ? "null" : "col:" + std::to_string(col->GetCount());
    }
    if (value.m_type == ItemType_XmlObjectBase) {
        CSmartPtr<CXmlObjectBase> held = value.GetXmlObject();
        if (held == nullptr) return "null";
        if (auto* fixture = dynamic_cast<CFixture*>(static_cast<CXmlObjectBase*>(held))) {
            bool starred = false;
            for (const std::string& call : fixture->m_calls) starred = starred || call == "from*";
            return "obj:" + fixture->m_text + (starred ? "*" : "");
        }
        if (auto* element = dynamic_cast<CElement*>(static_cast<CXmlObjectBase*>(held)))
            return "el:" + U8(element->GetName()) + ":" + U8(element->GetText());
        return "obj?";
    }
    return U8(value.ToString(nullptr));
}

}  // namespace BvXmlLib5

#endif
