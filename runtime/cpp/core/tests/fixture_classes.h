// Generated-style classes written by hand, the way the code generator emits them: typed
// members, an index-based property accessor, static null-terminated descriptor tables built
// once, create functions, a class factory and enumeration converters. The driver tests, the
// entry-point tests and the binding benchmarks use them.
//
// Together they cover a sequence with primitive, enumerated, class and optional children and
// a collection of each (CRecord), a pseudo element with attributes (CPair), choices with and
// without an optional choice collection (CPick, CMaybe), an all group (CBag), an abstract base
// read through xsi:type (CShape, CCircle, CSquare, CDrawing), wildcard content and attributes
// (CWild), a text property (CLabel) and a class that holds itself (CNest).
#ifndef BVXMLLIB5_CORE_TESTS_FIXTURE_CLASSES_H
#define BVXMLLIB5_CORE_TESTS_FIXTURE_CLASSES_H

#include <cstdint>

#include "bvxmllib5/attribute_info.h"
#include "bvxmllib5/class_factory_base.h"
#include "bvxmllib5/element_info_family.h"
#include "bvxmllib5/smart_ptr.h"
#include "bvxmllib5/value_collections.h"
#include "bvxmllib5/xml_attribute.h"
#include "bvxmllib5/xml_collection.h"
#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_element.h"
#include "bvxmllib5/xml_generated_class.h"
#include "bvxmllib5/xml_serialization_context.h"

namespace BvFixtures {

using namespace BvXmlLib5;
using BvXmlLib5Data::CAttributeInfo;
using BvXmlLib5Data::CElementInfo;
using BvXmlLib5Data::CParentElementInfo;

/// The target namespace of the fixture schema, and the namespace of the shape types.
extern const BvChar* const kNs;
extern const BvChar* const kShapeNs;

// --- enumeration ---
enum Shade { Shade_red = 0, Shade_green = 1, Shade_blue = 2 };
const BvChar* ShadeToString(int value);
/// Throws CBvInvalidValueException for a text that names no shade.
int ShadeFromString(const BvChar* text);

/// The static meta-data of one class: built on first use, freed by FreeMetaData.
struct CMetaData {
    CParentElementInfo* info = nullptr;
    CElementInfo** elements = nullptr;
    CAttributeInfo** attributes = nullptr;
};

// The meta-data slots of a fixture class and its tables, built on first use.
#define BVFX_META_DATA_SLOTS()                                                                          \
public:                                                                                                 \
    const CParentElementInfo* GetClassInfo() const override { return Meta().info; }                     \
    CElementInfo* const* GetClassElementInfo() const override { return Meta().elements; }               \
    CAttributeInfo* const* GetClassAttributeInfo() const override { return Meta().attributes; }         \
    void AccessProperty(std::int32_t index, bool read, BvVariant& value) override;                      \
    void OnBeforeFromXml() override;                                                                    \
    /** Frees the class's tables; the next use builds them again. */                                    \
    static void FreeMetaData() { CleanMetaData(s_meta.info, s_meta.elements, s_meta.attributes); }      \
                                                                                                        \
private:                                                                                                \
    static CMetaData s_meta;                                                                            \
    static const CMetaData& Meta() {                                                                    \
        /* The first build is a function-local static's: threads that meet it wait for it. */           \
        static const bool built = (BuildMetaData(s_meta), true);                                        \
        (void)built;                                                                                    \
        if (s_meta.info == nullptr) BuildMetaData(s_meta); /* again after FreeMetaData */               \
        return s_meta;                                                                                  \
    }                                                                                                   \
    static void BuildMetaData(CMetaData& meta);

// The slots every fixture class spells the same way.
#define BVFX_CLASS_COMMON(Class)                                                                        \
public:                                                                                                 \
    CXmlObjectBase* GetBase() override { return this; }                                                 \
    BvString GetNamespace() const override { return kNs; }                                              \
    bool Equals(const Class& other) const;                                                              \
    static CMetaData& MetaDataForTest() { return s_meta; }                                              \
                                                                                                        \
protected:                                                                                              \
    BvString GetTargetNamespace() const override { return kNs; }                                        \
    BVFX_META_DATA_SLOTS()

/// A generated collection of objects: items are read from the run of elements named as the
/// collection, each made by `create` (a create function or a class factory).
template <class T>
class TObjectCol : public CXmlCollection {
public:
    TObjectCol(const BvChar* elementName, const BvChar* namespaceUri, std::int32_t minOccurs, std::int32_t maxOccurs,
               BvXmlLib5Data::ClassFactoryFn create)
        : CXmlCollection(elementName, namespaceUri, minOccurs, maxOccurs), m_create(create) {}

    /// Appends the item under the collection's element name.
    void Add(T* item) {
        SetElementName(item, ElementNameRef().c_str());
        AppendItem(item);
    }
    T* Item(std::int32_t index) const {
        return static_cast<T*>(static_cast<CXmlObjectBase*>(GetNodeAtIndex(index)->item));
    }

protected:
    void ToXml_Int(CXmlWriter* writer, bool, const BvChar*, const CXmlSerializationContext& context,
                   bool) const override {
        ValidateCount(context);
        const BvString ns = GetNamespace();
        for (CNode* node = GetFirstNode(); node != nullptr; node = node->next)
            CXmlObjectBase::ToXml_Int(node->item, writer, false, ns.c_str(), context, false);
    }
    CXmlElement* FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext& context,
                             bool) override {
        const BvString& name = ElementNameRef();
        const BvString ns = GetNamespace();
        while (cursor != nullptr && cursor->GetLocalName() == name &&
               (context.GetIgnoreNamespaces() || cursor->GetNamespaceURI() == ns)) {
            CSmartPtr<CXmlObjectBase> item = m_create(cursor);
            if (item == nullptr) break;
            CXmlObjectBase::FromXml_Int(item, cursor, cursor->GetFirstElement(), context);
            AppendItem(item);
            cursor = cursor->GetNextSiblingElement();
        }
        return cursor;
    }

private:
    BvXmlLib5Data::ClassFactoryFn m_create;
};

/// A generated collection of the Shade enumeration.
class CShadeCol : public CXmlCollectionBase {
public:
    CShadeCol(const BvChar* elementName, const BvChar* namespaceUri, std::int32_t minOccurs, std::int32_t maxOccurs)
        : CXmlCollectionBase(elementName, namespaceUri, minOccurs, maxOccurs) {}
    std::int32_t GetCount() const override { return static_cast<std::int32_t>(m_items.size()); }
    void Clear() override;
    void Remove(std::int32_t index) override;
    void Add(int value);
    int Item(std::int32_t index) const { return m_items.at(static_cast<std::size_t>(index)); }

protected:
    void ToXml_Int(CXmlWriter* writer, bool, const BvChar*, const CXmlSerializationContext& context,
                   bool) const override;
    CXmlElement* FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext& context,
                             bool) override;

private:
    std::vector<int> m_items;
};

/// Element "point": attributes x (mandatory) and y (optional); refuses unknown attributes.
class CPoint : public CXmlGeneratedClass {
    BVFX_CLASS_COMMON(CPoint)
public:
    explicit CPoint(const BvChar* elementName = BV_T("point"));
    std::int32_t m_x = 0;
    bool m_hasY = false;
    std::int32_t m_y = 0;
};
using CPointCol = TObjectCol<CPoint>;

/// A pseudo element (no element of its own): children first and second, attribute kind,
/// all written into the holder's element.
class CPair : public CXmlGeneratedClass {
    BVFX_CLASS_COMMON(CPair)
public:
    CPair();
    BvString m_first;
    bool m_hasSecond = false;
    std::int32_t m_second = 0;
    bool m_hasKind = false;
    BvString m_kind;
};

/// Element "record": a sequence of every kind of child.
class CRecord : public CXmlGeneratedClass {
    BVFX_CLASS_COMMON(CRecord)
public:
    explicit CRecord(const BvChar* elementName = BV_T("record"));
    ~CRecord() override;
    std::int32_t m_id = 0;
    bool m_hasShade = false;
    std::int32_t m_shade = 0;
    BvString m_name;
    std::int32_t m_tone = 0;
    CSmartPtr<CPoint> m_origin;
    CSmartPtr<CPoint> m_extra;
    bool m_hasNote = false;
    BvString m_note;
    CSmartPtr<CstringCol> m_names;
    CSmartPtr<CShadeCol> m_tones;
    CSmartPtr<CPointCol> m_points;
    CSmartPtr<CPair> m_pair;
};
using CRecordCol = TObjectCol<CRecord>;

/// Element "records": a collection of records (the benchmark documents).
class CRecordSet : public CXmlGeneratedClass {
    BVFX_CLASS_COMMON(CRecordSet)
public:
    CRecordSet();
    CSmartPtr<CRecordCol> m_records;
};

/// Element "pick": a choice of label, spot or one to five codes, with no optional collection.
class CPick : public CXmlGeneratedClass {
    BVFX_CLASS_COMMON(CPick)
public:
    explicit CPick(const BvChar* elementName = BV_T("pick"));
    ~CPick() override;
    void SetLabel(const BvString& label);
    void SetSpot(CPoint* spot);
    bool m_hasLabel = false;
    BvString m_label;
    CSmartPtr<CPoint> m_spot;
    CSmartPtr<Ci4Col> m_codes;
    BvString m_selected;  // the alternative chosen, empty when none

protected:
    void OnEvent(CXmlObjectBase* sender, MsgType kind, void* data) override;
};

/// Element "maybe": a choice of word, tags (a collection that may be empty) or a pick, which
/// is an optional class alternative.
class CMaybe : public CXmlGeneratedClass {
    BVFX_CLASS_COMMON(CMaybe)
public:
    CMaybe();
    ~CMaybe() override;
    void SetWord(const BvString& word);
    void SetPick(CPick* pick);
    bool m_hasWord = false;
    BvString m_word;
    CSmartPtr<CstringCol> m_tags;
    CSmartPtr<CPick> m_pick;
    BvString m_selected;

protected:
    void OnEvent(CXmlObjectBase* sender, MsgType kind, void* data) override;
};

/// Element "bag": an all group of a (mandatory), b, c (a point) and tone, in any order.
class CBag : public CXmlGeneratedClass {
    BVFX_CLASS_COMMON(CBag)
public:
    CBag();
    BvString m_a;
    bool m_hasB = false;
    std::int32_t m_b = 0;
    CSmartPtr<CPoint> m_c;
    bool m_hasTone = false;
    std::int32_t m_tone = 0;
};

/// The abstract base of the shapes: elements of this type name their class in xsi:type.
class CShape : public CXmlGeneratedClass {
public:
    CXmlObjectBase* GetBase() override { return this; }
    BvString GetNamespace() const override { return kNs; }
    virtual bool SameShape(const CShape& other) const = 0;

protected:
    BvString GetTargetNamespace() const override { return kNs; }
};
using CShapeCol = TObjectCol<CShape>;

#define BVFX_SHAPE_COMMON(Class)                                                                        \
public:                                                                                                 \
    bool SameShape(const CShape& other) const override;                                                 \
    BVFX_META_DATA_SLOTS()

/// Type "circle" of namespace kShapeNs: attribute r.
class CCircle : public CShape {
    BVFX_SHAPE_COMMON(CCircle)
public:
    explicit CCircle(const BvChar* elementName = BV_T("circle"));
    std::int32_t m_r = 0;
};

/// Type "square" of namespace kShapeNs: attribute side, optional child label.
class CSquare : public CShape {
    BVFX_SHAPE_COMMON(CSquare)
public:
    explicit CSquare(const BvChar* elementName = BV_T("square"));
    std::int32_t m_side = 0;
    bool m_hasLabel = false;
    BvString m_label;
};

/// Chooses the shape class of an element from its xsi:type.
class CShapeFactory : public CClassfactoryBase {
public:
    static CSmartPtr<CXmlObjectBase> Create(CXmlElement* element);
};

/// Element "drawing": a mandatory shape main and a collection more of shapes.
class CDrawing : public CXmlGeneratedClass {
    BVFX_CLASS_COMMON(CDrawing)
public:
    CDrawing();
    void SetMain(CShape* shape);
    CSmartPtr<CShape> m_main;
    CSmartPtr<CShapeCol> m_more;
};

/// Element "wild": an optional title, then any elements (##any), and any attributes.
class CWild : public CXmlGeneratedClass {
    BVFX_CLASS_COMMON(CWild)
public:
    CWild();
    bool m_hasTitle = false;
    BvString m_title;
    CSmartPtr<CElementCol> m_any;
    CSmartPtr<CAttributeCol> m_anyAttributes;
};

/// Element "label": simple content (the text property) with an optional attribute lang.
class CLabel : public CXmlGeneratedClass {
    BVFX_CLASS_COMMON(CLabel)
public:
    CLabel();
    bool m_hasLang = false;
    BvString m_lang;
    BvString m_text;
};

/// Element "nest": an optional attribute level and an optional child nest of its own class.
class CNest : public CXmlGeneratedClass {
    BVFX_CLASS_COMMON(CNest)
public:
    CNest();
    bool m_hasLevel = false;
    std::int32_t m_level = 0;
    CSmartPtr<CNest> m_nest;
};

/// Record number `i` of the sample documents: every kind of child, optional ones on some.
CSmartPtr<CRecord> MakeSampleRecord(int i);
/// A record set of `records` sample records.
CSmartPtr<CRecordSet> MakeSampleSet(int records);

/// A chain of `levels` nests (the outermost included), each with its level.
CSmartPtr<CNest> MakeNestChain(int levels);

// --- create functions ---
enum ClassId { ClassId_Point = 0, ClassId_Pair, ClassId_Pick, ClassId_Nest, ClassId_Record };
/// The create function of the descriptors: a new object of the class for `elementName`.
CSmartPtr<CXmlObjectBase> CreateClass(int classTypeId, const BvChar* elementName);
/// Create functions of the collections: a new object named as the element.
CSmartPtr<CXmlObjectBase> CreatePointFor(CXmlElement* element);
CSmartPtr<CXmlObjectBase> CreateRecordFor(CXmlElement* element);

/// Frees the tables of every fixture class (they are built again on the next use).
void FreeAllMetaData();

}  // namespace BvFixtures

#endif
