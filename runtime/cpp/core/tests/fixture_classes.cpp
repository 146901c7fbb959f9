// The fixture classes: property accessors, fresh states, comparisons and meta-data.
#include "runtime/cpp/core/tests/fixture_classes.h"

#include <initializer_list>
#include <vector>

#include "bvxmllib5/conversions.h"
#include "bvxmllib5/xml_writer.h"

namespace BvFixtures {

using namespace BvXmlLib5Data;

// The elements of the fixtures are in the first namespace. The second one marks the concrete shape
// types, and CShapeFactory::Create makes nothing for a type outside it.
const BvChar* const kNs = BV_T("urn:fx");
const BvChar* const kShapeNs = BV_T("urn:shape");

namespace {

constexpr WhitespaceRule kPreserve = CWhitespaceUtils::WhitespaceRule_Preserve;
constexpr WhitespaceRule kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;

// Null-terminated tables made with new[], as CleanMetaData frees them.
template <class T>
T** Table(std::initializer_list<T*> entries) {
    // The extra slot holds the closing null. An empty list therefore still gives a table of one
    // entry and not a null pointer. The element type has to be named by the caller, because the
    // entries are often pointers to different derived classes.
    T** table = new T*[entries.size() + 1];
    std::size_t i = 0;
    for (T* entry : entries) table[i++] = entry;
    table[i] = nullptr;
    return table;
}

CElementInfo* PrimMnd(const BvChar* name, std::int32_t index, ItemType type) {
    // The index is the number under which AccessProperty of the owning class reaches the member;
    // the two have to be changed together. Strings keep their blanks, other types have them
    // collapsed before they are read.
    return new CElementInfoSeqPrimMnd(name, kNs, index, type, nullptr,
                                      type == ItemType_string ? kPreserve : kCollapse, CPrimitiveRestrictions());
}
CElementInfo* PrimOpt(const BvChar* name, std::int32_t index, ItemType type) {
    return new CElementInfoSeqPrimOpt(name, kNs, index, type, nullptr,
                                      type == ItemType_string ? kPreserve : kCollapse, CPrimitiveRestrictions());
}
CAttributeInfo* Attr(const BvChar* name, std::int32_t index, bool optional, ItemType type) {
    // Attributes have an empty namespace, unlike the elements. They share one range of indexes
    // with the elements of their class, so no number may be used in both tables.
    return new CAttributeInfoPrimitive(name, BV_T(""), index, optional, type, nullptr,
                                       type == ItemType_string ? kPreserve : kCollapse, CPrimitiveRestrictions());
}

// --- property helpers, as generated accessors spell them ---
void Get(BvVariant& value, std::int32_t number) { value.SetI4(number); }
// The overloads are chosen by the type of the member, so one template for optional members serves
// numbers and texts. Enumeration members are stored as numbers and travel as i4.
void Get(BvVariant& value, const BvString& text) { value.SetString(text); }
// An absent member is shown by a cleared variant, which SetOpt takes as absent in turn.
template <class T>
void GetOpt(BvVariant& value, bool has, const T& member) {
    if (has)
        Get(value, member);
    else
        value.Clear();
}
void Set(const BvVariant& value, std::int32_t& member) { member = value.GetI4(); }
void Set(const BvVariant& value, BvString& member) { member = value.GetString(); }
// An invalid variant clears only the flag; the member keeps what it held before. The flag has to
// be asked before the member is used.
template <class T>
void SetOpt(const BvVariant& value, bool& has, T& member) {
    has = value.IsValid();
    if (has) Set(value, member);
}
void GetObject(BvVariant& value, CXmlObjectBase* object) { value.SetXmlObject(object); }
void GetCollection(BvVariant& value, CXmlCollectionBase* collection) { value.SetXmlCollection(collection); }
// Gives an empty pointer both for an invalid variant and for an object of another class, since the
// dynamic_cast then yields null; neither case throws. The local pointer keeps the object alive
// until the result has been built.
template <class T>
CSmartPtr<T> ObjectOf(const BvVariant& value) {
    if (!value.IsValid()) return CSmartPtr<T>();
    CSmartPtr<CXmlObjectBase> held = value.GetXmlObject();
    return CSmartPtr<T>(dynamic_cast<T*>(static_cast<CXmlObjectBase*>(held)));
}
// Being marked as not returning, this can end a default case without a break, and code after a
// plain "if (index != 0)" may count on the index being 0.
[[noreturn]] void BadIndex(std::int32_t index) {
    throw CBvInvalidParamException(FormatString(BV_T("No property [%d]"), static_cast<int>(index)));
}

CSmartPtr<CstringCol> NewStringCol(const BvChar* name, std::int32_t minOccurs, std::int32_t maxOccurs) {
    return CSmartPtr<CstringCol>(new CstringCol(name, kNs, minOccurs, maxOccurs, BV_T(""), -1, -1, BV_T(""), BV_T(""),
                                                BV_T(""), BV_T(""), -1, kPreserve, nullptr));
}

// Two null pointers are equal, one null pointer is not equal to an object. Only after that line
// may both be dereferenced.
template <class T>
bool SameObject(const CSmartPtr<T>& a, const CSmartPtr<T>& b) {
    if (a == nullptr || b == nullptr) return a == nullptr && b == nullptr;
    return a->Equals(*b);
}
// The counts are compared first, so an index that is valid for one collection is valid for the
// other too. Order matters: red, blue is not the same as blue, red.
template <class Col>
bool SameValues(const Col& a, const Col& b) {
    if (a.GetCount() != b.GetCount()) return false;
    for (std::int32_t i = 0; i < a.GetCount(); ++i)
        if (!(a.Item(i) == b.Item(i))) return false;
    return true;
}
// Both node lists are walked in step. The loop tests only the first one, which is enough because
// the counts are equal. The casts are not checked at run time, so each node must really hold a T.
template <class T>
bool SameObjects(const TObjectCol<T>& a, const TObjectCol<T>& b) {
    if (a.GetCount() != b.GetCount()) return false;
    CNode* x = a.GetFirstNode();
    CNode* y = b.GetFirstNode();
    for (; x != nullptr; x = x->next, y = y->next)
        if (!static_cast<T*>(static_cast<CXmlObjectBase*>(x->item))
                 ->Equals(*static_cast<T*>(static_cast<CXmlObjectBase*>(y->item))))
            return false;
    return true;
}
bool SameShapes(const CShapeCol& a, const CShapeCol& b) {
    if (a.GetCount() != b.GetCount()) return false;
    // Shapes are compared through SameShape, as the items of this collection may be of different
    // concrete classes.
    for (std::int32_t i = 0; i < a.GetCount(); ++i)
        if (!a.Item(i)->SameShape(*b.Item(i))) return false;
    return true;
}

// Untyped content compared by name, namespace, text, attributes and children.
bool SameAttributes(const CAttributeCol& a, const CAttributeCol& b) {
    // Attributes are compared by position, so two elements with the same attributes in another
    // order count as different.
    if (a.GetCount() != b.GetCount()) return false;
    for (std::int32_t i = 0; i < a.GetCount(); ++i) {
        CSmartPtr<CAttribute> x = a.Item(i);
        CSmartPtr<CAttribute> y = b.Item(i);
        if (x->GetName() != y->GetName() || x->GetValue() != y->GetValue() || x->GetNamespace() != y->GetNamespace())
            return false;
    }
    return true;
}
// Calls itself for the child elements, so the depth of the calls follows the depth of the untyped
// tree. Siblings have to be in the same order.
bool SameElements(const CElementCol& a, const CElementCol& b) {
    if (a.GetCount() != b.GetCount()) return false;
    for (std::int32_t i = 0; i < a.GetCount(); ++i) {
        CSmartPtr<CElement> x = a.Item(i);
        CSmartPtr<CElement> y = b.Item(i);
        if (x->GetName() != y->GetName() || x->GetNamespace() != y->GetNamespace() || x->GetText() != y->GetText() ||
            !SameAttributes(*x->GetAttributes(), *y->GetAttributes()) ||
            !SameElements(*x->GetChildElements(), *y->GetChildElements()))
            return false;
    }
    return true;
}

}  // namespace

// The value is the position in the table: 0 is red, 1 green, 2 blue. The text returned has static
// storage, so the caller need not copy or free it. A new name has to be matched by the limit here
// and by the one in ShadeFromString.
const BvChar* ShadeToString(int value) {
    static const BvChar* const names[] = {BV_T("red"), BV_T("green"), BV_T("blue")};
    if (value < 0 || value > 2)
        throw CBvInvalidValueException(FormatString(BV_T("Invalid Shade value [%d]"), value));
    return names[value];
}

int ShadeFromString(const BvChar* text) {
    // Goes through ShadeToString, so the names stand in one place only. The comparison is exact:
    // "Blue" or a text with blanks around it ends in the exception.
    for (int i = 0; i < 3; ++i)
        if (BvString(text) == ShadeToString(i)) return i;
    throw CBvInvalidValueException(FormatString(BV_T("Invalid Shade [%s]"), text));
}

// --- CShadeCol ---

void CShadeCol::Clear() {
    // Clearing an empty collection changes nothing, so listeners get no event.
    if (m_items.empty()) return;
    m_items.clear();
    FireOnCollectionChange();
}

// Valid indexes run from 0 to the count minus one. They are checked before the erase, whose
// behaviour is undefined for an iterator outside the vector. Listeners are told once the item is
// gone, so they see the new count.
void CShadeCol::Remove(std::int32_t index) {
    if (index < 0 || index >= GetCount())
        throw CBvInvalidParamException(FormatString(BV_T("Index %d is out of range, use 0 - %d"), index, GetCount() - 1));
    m_items.erase(m_items.begin() + index);
    FireOnCollectionChange();
}

void CShadeCol::Add(int value) {
    // The throw comes before the value is stored, so a refused number leaves the collection as it
    // was and fires no event.
    ShadeToString(value);  // refuses a number outside the enumeration
    m_items.push_back(value);
    FireOnCollectionChange();
}

void CShadeCol::ToXml_Int(CXmlWriter* writer, bool, const BvChar*, const CXmlSerializationContext& context,
                          bool) const {
    // The number of items is validated before the first element is started. After that each item
    // becomes an element of its own, with the name of the shade and not its number as text.
    ValidateCount(context);
    const BvString ns = GetNamespace();
    for (int item : m_items) {
        writer->WriteStartElement(ElementNameRef(), ns);
        writer->WriteString(ShadeToString(item));
        writer->WriteEndElement();
    }
}

// Takes the run of neighbouring elements that bear this collection's name, and returns the first
// that does not, or null at the end, for the caller to go on with. For tones, tones, points it
// adds two shades and returns points. Items are appended; nothing is cleared here. An unknown
// shade throws, with the items before it already added.
CXmlElement* CShadeCol::FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext& context,
                                    bool) {
    const BvString ns = GetNamespace();
    // The null test has to come first, because the cursor runs off the end when the run closes the
    // parent. The namespace counts only when the context does not ask to ignore it.
    while (cursor != nullptr && cursor->GetLocalName() == ElementNameRef() &&
           (context.GetIgnoreNamespaces() || cursor->GetNamespaceURI() == ns)) {
        Add(ShadeFromString(cursor->GetText().c_str()));
        cursor = cursor->GetNextSiblingElement();
    }
    return cursor;
}

// --- CPoint ---

CMetaData CPoint::s_meta;

CPoint::CPoint(const BvChar* elementName) { SetElementName(elementName); }

// A point has attributes only. The numbers 0 and 1 in their entries are the cases of
// AccessProperty below.
void CPoint::BuildMetaData(CMetaData& meta) {
    meta.info = new CParentElementInfo(Sequence, Element, BV_T("point"), kNs, -1, true, false);
    meta.elements = Table<CElementInfo>({});
    meta.attributes = Table<CAttributeInfo>({Attr(BV_T("x"), 0, false, ItemType_i4), Attr(BV_T("y"), 1, true, ItemType_i4)});
}

// One function serves both directions: when reading, the member goes into the variant, otherwise
// the variant into the member. The index comes from the meta-data, and one that no entry uses
// throws.
void CPoint::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0: read ? Get(value, m_x) : Set(value, m_x); break;
    case 1: read ? GetOpt(value, m_hasY, m_y) : SetOpt(value, m_hasY, m_y); break;
    default: BadIndex(index);
    }
}

// Sets every member back, so a point that is read twice keeps nothing from the first time. Without
// it, an attribute y missing from the second document would leave the old value in force.
void CPoint::OnBeforeFromXml() {
    m_x = 0;
    m_hasY = false;
    m_y = 0;
}

// The element name is part of the comparison: the same coordinates under origin and extra are
// different points. The value of y counts only when it is present.
bool CPoint::Equals(const CPoint& other) const {
    return ElementNameRef() == other.ElementNameRef() && m_x == other.m_x && m_hasY == other.m_hasY &&
           (!m_hasY || m_y == other.m_y);
}

// --- CPair ---

CMetaData CPair::s_meta;

CPair::CPair() { SetElementName(BV_T("pair")); }

void CPair::BuildMetaData(CMetaData& meta) {
    // Pair is described as a PseudoElement, the same kind that the record's entry for it gives;
    // the two have to agree.
    meta.info = new CParentElementInfo(Sequence, PseudoElement, BV_T("pair"), kNs, -1, false, false);
    // Elements take the indexes 0 and 1, the attribute below goes on with 2.
    meta.elements =
        Table<CElementInfo>({PrimMnd(BV_T("first"), 0, ItemType_string), PrimOpt(BV_T("second"), 1, ItemType_i4)});
    meta.attributes = Table<CAttributeInfo>({Attr(BV_T("kind"), 2, true, ItemType_string)});
}

void CPair::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0: read ? Get(value, m_first) : Set(value, m_first); break;
    case 1: read ? GetOpt(value, m_hasSecond, m_second) : SetOpt(value, m_hasSecond, m_second); break;
    case 2: read ? GetOpt(value, m_hasKind, m_kind) : SetOpt(value, m_hasKind, m_kind); break;
    default: BadIndex(index);
    }
}

void CPair::OnBeforeFromXml() {
    m_first.clear();
    m_hasSecond = false;
    m_second = 0;
    m_hasKind = false;
    m_kind.clear();
}

bool CPair::Equals(const CPair& other) const {
    return m_first == other.m_first && m_hasSecond == other.m_hasSecond && (!m_hasSecond || m_second == other.m_second) &&
           m_hasKind == other.m_hasKind && m_kind == other.m_kind;
}

// --- CRecord ---

CMetaData CRecord::s_meta;

// The members a record must have are made at once, so code such as MakeSampleRecord can fill
// origin, pair and the collections without a null test. The optional extra is not made here: a
// null pointer is how its absence is shown.
CRecord::CRecord(const BvChar* elementName) {
    SetElementName(elementName);
    m_origin = new CPoint(BV_T("origin"));
    m_names = NewStringCol(BV_T("names"), 0, -1);
    m_tones = new CShadeCol(BV_T("tones"), kNs, 0, -1);
    // The collection gets the function that makes its items, so that it can build points while
    // reading.
    m_points = new CPointCol(BV_T("points"), kNs, 0, -1, CreatePointFor);
    m_pair = new CPair();
}

CRecord::~CRecord() = default;

void CRecord::BuildMetaData(CMetaData& meta) {
    meta.info = new CParentElementInfo(Sequence, Element, BV_T("record"), kNs, -1, false, false);
    // The entries stand in the order of the child elements in the sequence, and the index in each
    // leads to its case in AccessProperty. Enumerations carry both conversion functions, so the
    // document has names like green while the member holds 1.
    meta.elements = Table<CElementInfo>({
        PrimMnd(BV_T("name"), 2, ItemType_string),
        new CElementInfoSeqEnumMnd(BV_T("tone"), kNs, 3, ShadeToString, ShadeFromString),
        new CElementInfoSeqClsMnd(BV_T("origin"), kNs, 4, Element, CreateClass, ClassId_Point, false),
        new CElementInfoSeqClsOpt(BV_T("extra"), kNs, 5, Element, CreateClass, ClassId_Point),
        PrimOpt(BV_T("note"), 6, ItemType_string),
        new CElementInfoSeqPrimCol(BV_T("names"), kNs, 7),
        new CElementInfoSeqEnumCol(BV_T("tones"), kNs, 8),
        new CElementInfoSeqClsCol(BV_T("points"), kNs, 9, Element),
        new CElementInfoSeqClsMnd(BV_T("pair"), kNs, 10, PseudoElement, CreateClass, ClassId_Pair, true),
    });
    // The attributes use the indexes 0 and 1, which is why the elements above start at 2.
    meta.attributes = Table<CAttributeInfo>({
        Attr(BV_T("id"), 0, false, ItemType_i4),
        new CAttributeInfoEnum(BV_T("shade"), BV_T(""), 1, true, ShadeToString, ShadeFromString),
    });
}

void CRecord::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0: read ? Get(value, m_id) : Set(value, m_id); break;
    case 1: read ? GetOpt(value, m_hasShade, m_shade) : SetOpt(value, m_hasShade, m_shade); break;
    case 2: read ? Get(value, m_name) : Set(value, m_name); break;
    case 3: read ? Get(value, m_tone) : Set(value, m_tone); break;
    // On a write the smart pointer is replaced, not the content of the old point. A variant that
    // is invalid or holds another class leaves m_origin null.
    case 4:
        if (read)
            GetObject(value, m_origin);
        else
            m_origin = ObjectOf<CPoint>(value);
        break;
    case 5:
        if (read)
            GetObject(value, m_extra);
        else
            m_extra = ObjectOf<CPoint>(value);
        break;
    case 6: read ? GetOpt(value, m_hasNote, m_note) : SetOpt(value, m_hasNote, m_note); break;
    // A collection is handed out on a read and then filled or walked in place. A write is ignored
    // without an error, here and in the next two cases, so the collection object stays the same
    // for the life of the record.
    case 7:
        if (read) GetCollection(value, m_names);
        break;
    case 8:
        if (read) GetCollection(value, m_tones);
        break;
    case 9:
        if (read) GetCollection(value, m_points);
        break;
    case 10:
        if (read)
            GetObject(value, m_pair);
        else
            m_pair = ObjectOf<CPair>(value);
        break;
    default: BadIndex(index);
    }
}

void CRecord::OnBeforeFromXml() {
    m_id = 0;
    m_hasShade = false;
    m_shade = 0;
    m_name.clear();
    m_tone = 0;
    // A new point is made instead of resetting the old one, so someone who still holds the former
    // origin does not see it change.
    m_origin = new CPoint(BV_T("origin"));
    m_extra = nullptr;
    m_hasNote = false;
    m_note.clear();
    // The collections are emptied in place and not replaced, so a pointer to one of them stays
    // connected with this record.
    m_names->Clear();
    m_tones->Clear();
    m_points->Clear();
    m_pair = new CPair();
}

// The objects are compared through SameObject because extra may be null on either side. The
// element name counts too, so records with equal content under different names differ.
bool CRecord::Equals(const CRecord& other) const {
    return ElementNameRef() == other.ElementNameRef() && m_id == other.m_id && m_hasShade == other.m_hasShade &&
           (!m_hasShade || m_shade == other.m_shade) && m_name == other.m_name && m_tone == other.m_tone &&
           SameObject(m_origin, other.m_origin) && SameObject(m_extra, other.m_extra) &&
           m_hasNote == other.m_hasNote && m_note == other.m_note && SameValues(*m_names, *other.m_names) &&
           SameValues(*m_tones, *other.m_tones) && SameObjects(*m_points, *other.m_points) &&
           SameObject(m_pair, other.m_pair);
}

// --- CRecordSet ---

CMetaData CRecordSet::s_meta;

CRecordSet::CRecordSet() {
    SetElementName(BV_T("records"));
    // The records get their class through CreateRecordFor, which names each one after the element
    // it is read from.
    m_records = new CRecordCol(BV_T("record"), kNs, 0, -1, CreateRecordFor);
}

void CRecordSet::BuildMetaData(CMetaData& meta) {
    meta.info = new CParentElementInfo(Sequence, Element, BV_T("records"), kNs, -1, true, false);
    meta.elements = Table<CElementInfo>({new CElementInfoSeqClsCol(BV_T("record"), kNs, 0, Element)});
    meta.attributes = Table<CAttributeInfo>({});
}

void CRecordSet::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    // BadIndex does not return, so from here on the index is 0. As with other collections, a write
    // does nothing.
    if (index != 0) BadIndex(index);
    if (read) GetCollection(value, m_records);
}

void CRecordSet::OnBeforeFromXml() { m_records->Clear(); }

bool CRecordSet::Equals(const CRecordSet& other) const { return SameObjects(*m_records, *other.m_records); }

// --- CPick ---

CMetaData CPick::s_meta;

// The object listens to its own collection. Codes are added directly to m_codes, past any setter
// of this class, and the event is what tells the choice that code is now the selected alternative.
CPick::CPick(const BvChar* elementName) {
    SetElementName(elementName);
    m_codes = new Ci4Col(BV_T("code"), kNs, 1, 5, BV_T(""), -1, -1, BV_T(""), BV_T(""), BV_T(""), BV_T(""), -1,
                         kCollapse, nullptr);
    m_codes->AddEventListener(this);
}

// The collection is reference counted and can outlive this object when someone else still holds
// it. Without this line it would then send its events to a destroyed listener.
CPick::~CPick() { m_codes->RemoveEventListener(this); }

void CPick::BuildMetaData(CMetaData& meta) {
    // In a choice the three entries below are alternatives. Their names are the same texts that
    // the setters and OnEvent pass on, so a renamed element has to be changed there too.
    meta.info = new CParentElementInfo(Choice, Element, BV_T("pick"), kNs, -1, true, false);
    meta.elements = Table<CElementInfo>({
        new CElementInfoChoicePrimOpt(BV_T("label"), kNs, 0, ItemType_string, nullptr, kPreserve,
                                      CPrimitiveRestrictions()),
        new CElementInfoChoiceClsOpt(BV_T("spot"), kNs, 1, Element, CreateClass, ClassId_Point),
        new CElementInfoChoicePrimCol(BV_T("code"), kNs, 2),
    });
    meta.attributes = Table<CAttributeInfo>({});
}

void CPick::SetLabel(const BvString& label) {
    // The selection is settled before the members change. If this call throws, the label and its
    // flag stay as they were.
    Choice_SetElementValid(true, BV_T("label"), m_selected);
    m_hasLabel = true;
    m_label = label;
}

void CPick::SetSpot(CPoint* spot) {
    // Also called for a null pointer, so taking the spot away passes through the selection as
    // well.
    Choice_SelectElement(BV_T("spot"), spot, m_selected);
    // A point can come with any element name, so it takes the name of its place here. This renames
    // the caller's own object, and CPoint::Equals looks at that name.
    if (spot != nullptr) SetElementName(spot, BV_T("spot"));
    m_spot = spot;
}

void CPick::OnEvent(CXmlObjectBase*, MsgType kind, void*) {
    // Runs after each change of the codes. The current count is passed along, so an emptied
    // collection can be told from a filled one.
    if (kind == MsgType_CollectionChanged) Choice_CollectionChanged(BV_T("code"), m_codes->GetCount(), m_selected);
}

void CPick::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    // An invalid variant is ignored on a write: it neither deletes the label nor touches the
    // selection.
    case 0:
        if (read)
            GetOpt(value, m_hasLabel, m_label);
        else if (value.IsValid())
            SetLabel(value.GetString());
        break;
    // The temporary pointer from ObjectOf lives until SetSpot has returned. By then m_spot holds a
    // reference of its own, so the object is not lost in between.
    case 1:
        if (read)
            GetObject(value, m_spot);
        else
            SetSpot(ObjectOf<CPoint>(value));
        break;
    case 2:
        if (read) GetCollection(value, m_codes);
        break;
    default: BadIndex(index);
    }
}

// The label and the spot are reset directly and not through their setters, which would record a
// selection again.
void CPick::OnBeforeFromXml() {
    m_hasLabel = false;
    m_label.clear();
    m_spot = nullptr;
    m_codes->Clear();
    // Has to stay last. Clearing the codes can fire a change event, and OnEvent then works on
    // m_selected; cleared any earlier, the selection could be altered once more by the event.
    m_selected.clear();
}

// The selection itself is compared too, so two objects with equal members but a different chosen
// alternative are not equal.
bool CPick::Equals(const CPick& other) const {
    return ElementNameRef() == other.ElementNameRef() && m_hasLabel == other.m_hasLabel && m_label == other.m_label &&
           SameObject(m_spot, other.m_spot) && SameValues(*m_codes, *other.m_codes) && m_selected == other.m_selected;
}

// --- CMaybe ---

CMetaData CMaybe::s_meta;

CMaybe::CMaybe() {
    SetElementName(BV_T("maybe"));
    // The smallest count is 0 here, while the codes of CPick need at least one. This is a choice
    // that an empty collection can satisfy.
    m_tags = NewStringCol(BV_T("tag"), 0, -1);
    m_tags->AddEventListener(this);
}

// As in CPick, the listener is taken off because the collection may live on in other hands.
CMaybe::~CMaybe() { m_tags->RemoveEventListener(this); }

// One of the alternatives is a class that is a choice itself, so this covers a choice inside a
// choice. CreateClass makes it from ClassId_Pick.
void CMaybe::BuildMetaData(CMetaData& meta) {
    meta.info = new CParentElementInfo(Choice, Element, BV_T("maybe"), kNs, -1, true, false);
    meta.elements = Table<CElementInfo>({
        new CElementInfoChoicePrimOpt(BV_T("word"), kNs, 0, ItemType_string, nullptr, kPreserve,
                                      CPrimitiveRestrictions()),
        new CElementInfoChoicePrimCol(BV_T("tag"), kNs, 1),
        new CElementInfoChoiceClsOpt(BV_T("pick"), kNs, 2, Element, CreateClass, ClassId_Pick),
    });
    meta.attributes = Table<CAttributeInfo>({});
}

// The choice is settled first, and only then do the flag and the text change.
void CMaybe::SetWord(const BvString& word) {
    Choice_SetElementValid(true, BV_T("word"), m_selected);
    m_hasWord = true;
    m_word = word;
}

// Accepts null to take the pick away. An object that is given is renamed to pick, whatever name it
// was created with.
void CMaybe::SetPick(CPick* pick) {
    Choice_SelectElement(BV_T("pick"), pick, m_selected);
    if (pick != nullptr) SetElementName(pick, BV_T("pick"));
    m_pick = pick;
}

void CMaybe::OnEvent(CXmlObjectBase*, MsgType kind, void*) {
    // The name passed here must be the one in the element table, as the selection is kept by name.
    if (kind == MsgType_CollectionChanged) Choice_CollectionChanged(BV_T("tag"), m_tags->GetCount(), m_selected);
}

void CMaybe::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0:
        if (read)
            GetOpt(value, m_hasWord, m_word);
        else if (value.IsValid())
            SetWord(value.GetString());
        break;
    case 1:
        if (read) GetCollection(value, m_tags);
        break;
    case 2:
        if (read)
            GetObject(value, m_pick);
        else
            SetPick(ObjectOf<CPick>(value));
        break;
    default: BadIndex(index);
    }
}

// The order matters as in CPick: the tags are cleared before the selection, since their change
// event reaches OnEvent and works on m_selected.
void CMaybe::OnBeforeFromXml() {
    m_hasWord = false;
    m_word.clear();
    m_tags->Clear();
    m_pick = nullptr;
    m_selected.clear();
}

bool CMaybe::Equals(const CMaybe& other) const {
    return m_hasWord == other.m_hasWord && m_word == other.m_word && SameValues(*m_tags, *other.m_tags) &&
           SameObject(m_pick, other.m_pick) && m_selected == other.m_selected;
}

// --- CBag ---

CMetaData CBag::s_meta;

CBag::CBag() { SetElementName(BV_T("bag")); }

// With All, the children may come in any order, each at most once. The order of this table is
// therefore not a demand on the document, but the indexes still have to match AccessProperty.
void CBag::BuildMetaData(CMetaData& meta) {
    meta.info = new CParentElementInfo(All, Element, BV_T("bag"), kNs, -1, true, false);
    meta.elements = Table<CElementInfo>({
        new CElementInfoAllPrimMnd(BV_T("a"), kNs, 0, ItemType_string, nullptr, kPreserve, CPrimitiveRestrictions()),
        new CElementInfoAllPrimOpt(BV_T("b"), kNs, 1, ItemType_i4, nullptr, kCollapse, CPrimitiveRestrictions()),
        new CElementInfoAllClsOpt(BV_T("c"), kNs, 2, Element, CreateClass, ClassId_Point),
        new CElementInfoAllEnumOpt(BV_T("tone"), kNs, 3, ShadeToString, ShadeFromString),
    });
    meta.attributes = Table<CAttributeInfo>({});
}

void CBag::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0: read ? Get(value, m_a) : Set(value, m_a); break;
    case 1: read ? GetOpt(value, m_hasB, m_b) : SetOpt(value, m_hasB, m_b); break;
    // The optional point has no flag of its own; a null pointer stands for its absence.
    case 2:
        if (read)
            GetObject(value, m_c);
        else
            m_c = ObjectOf<CPoint>(value);
        break;
    case 3: read ? GetOpt(value, m_hasTone, m_tone) : SetOpt(value, m_hasTone, m_tone); break;
    default: BadIndex(index);
    }
}

// A fresh bag holds no point at all, unlike a record, whose origin is replaced by a new one.
void CBag::OnBeforeFromXml() {
    m_a.clear();
    m_hasB = false;
    m_b = 0;
    m_c = nullptr;
    m_hasTone = false;
    m_tone = 0;
}

bool CBag::Equals(const CBag& other) const {
    return m_a == other.m_a && m_hasB == other.m_hasB && m_b == other.m_b && SameObject(m_c, other.m_c) &&
           m_hasTone == other.m_hasTone && m_tone == other.m_tone;
}

// --- shapes ---

CMetaData CCircle::s_meta;

CCircle::CCircle(const BvChar* elementName) { SetElementName(elementName); }

void CCircle::BuildMetaData(CMetaData& meta) {
    // The type is in the shape namespace, the one CShapeFactory::Create compares with before it
    // looks at the type name.
    meta.info = new CParentElementInfo(Sequence, Element, BV_T("circle"), kShapeNs, -1, true, true);
    meta.elements = Table<CElementInfo>({});
    meta.attributes = Table<CAttributeInfo>({Attr(BV_T("r"), 0, false, ItemType_i4)});
}

void CCircle::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    if (index != 0) BadIndex(index);
    read ? Get(value, m_r) : Set(value, m_r);
}

void CCircle::OnBeforeFromXml() { m_r = 0; }

// The cast yields null for any other kind of shape, so a circle does not equal a square, and the
// null test has to stand first. The element name counts as well: the same radius under main and
// under more is a different shape.
bool CCircle::SameShape(const CShape& other) const {
    const auto* circle = dynamic_cast<const CCircle*>(&other);
    return circle != nullptr && ElementNameRef() == circle->ElementNameRef() && m_r == circle->m_r;
}

CMetaData CSquare::s_meta;

CSquare::CSquare(const BvChar* elementName) { SetElementName(elementName); }

// The attribute has index 0 and the element index 1; the tables may be numbered in any order as
// long as AccessProperty agrees.
void CSquare::BuildMetaData(CMetaData& meta) {
    meta.info = new CParentElementInfo(Sequence, Element, BV_T("square"), kShapeNs, -1, true, true);
    meta.elements = Table<CElementInfo>({PrimOpt(BV_T("label"), 1, ItemType_string)});
    meta.attributes = Table<CAttributeInfo>({Attr(BV_T("side"), 0, false, ItemType_i4)});
}

void CSquare::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0: read ? Get(value, m_side) : Set(value, m_side); break;
    case 1: read ? GetOpt(value, m_hasLabel, m_label) : SetOpt(value, m_hasLabel, m_label); break;
    default: BadIndex(index);
    }
}

void CSquare::OnBeforeFromXml() {
    m_side = 0;
    m_hasLabel = false;
    m_label.clear();
}

// Like the circle's comparison, with the optional label and its flag added.
bool CSquare::SameShape(const CShape& other) const {
    const auto* square = dynamic_cast<const CSquare*>(&other);
    return square != nullptr && ElementNameRef() == square->ElementNameRef() && m_side == square->m_side &&
           m_hasLabel == square->m_hasLabel && m_label == square->m_label;
}

CSmartPtr<CXmlObjectBase> CShapeFactory::Create(CXmlElement* element) {
    // The class follows from the type of the element, not from its name: an element main of type
    // circle gives a CCircle that is named main. A type from another namespace, or one that is
    // neither circle nor square, gives an empty pointer and no exception.
    const BvString type = GetElementType(element);
    if (GetElementTypeNamespaceUri(element) != kShapeNs) return CSmartPtr<CXmlObjectBase>();
    const BvChar* name = element->GetLocalName().c_str();
    if (type == BV_T("circle")) return CSmartPtr<CXmlObjectBase>(new CCircle(name));
    if (type == BV_T("square")) return CSmartPtr<CXmlObjectBase>(new CSquare(name));
    return CSmartPtr<CXmlObjectBase>();
}

// --- CDrawing ---

CMetaData CDrawing::s_meta;

// The main shape stays null until it is set or read, because there is no concrete class that could
// be made in advance.
CDrawing::CDrawing() {
    SetElementName(BV_T("drawing"));
    m_more = new CShapeCol(BV_T("more"), kNs, 0, -1, CShapeFactory::Create);
}

void CDrawing::BuildMetaData(CMetaData& meta) {
    meta.info = new CParentElementInfo(Sequence, Element, BV_T("drawing"), kNs, -1, true, false);
    // The entry for main and the collection behind more use the factory function where other
    // classes give a class id. A fixed id could not do, as the concrete class is known only from
    // the element at hand.
    meta.elements = Table<CElementInfo>({
        new CElementInfoSeqAbsClsMnd(BV_T("main"), kNs, 0, Element, CShapeFactory::Create),
        new CElementInfoSeqAbsClsCol(BV_T("more"), kNs, 1, Element),
    });
    meta.attributes = Table<CAttributeInfo>({});
}

// Null is allowed and takes the shape away. Otherwise the shape is renamed to its place in the
// drawing, so a circle made under another name is written as main.
void CDrawing::SetMain(CShape* shape) {
    if (shape != nullptr) SetElementName(shape, BV_T("main"));
    m_main = shape;
}

void CDrawing::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    // A write stores the shape without renaming it. One that was made by the factory already bears
    // the name of its element.
    case 0:
        if (read)
            GetObject(value, m_main);
        else
            m_main = ObjectOf<CShape>(value);
        break;
    case 1:
        if (read) GetCollection(value, m_more);
        break;
    default: BadIndex(index);
    }
}

void CDrawing::OnBeforeFromXml() {
    m_main = nullptr;
    m_more->Clear();
}

bool CDrawing::Equals(const CDrawing& other) const {
    // The first line settles the case of one null pointer and one object, so after it a test of
    // one side speaks for both.
    if ((m_main == nullptr) != (other.m_main == nullptr)) return false;
    if (m_main != nullptr && !m_main->SameShape(*other.m_main)) return false;
    return SameShapes(*m_more, *other.m_more);
}

// --- CWild ---

CMetaData CWild::s_meta;

CWild::CWild() {
    SetElementName(BV_T("wild"));
    // The value ##any is XML Schema's wildcard for elements of any namespace. The attribute
    // collection below uses it in the same way.
    m_any = new CElementCol(kNs, BV_T("##any"), kNs, 0, -1);
    m_anyAttributes = new CAttributeCol(BV_T(""), BV_T("##any"), kNs);
}

void CWild::BuildMetaData(CMetaData& meta) {
    meta.info = new CParentElementInfo(Sequence, Element, BV_T("wild"), kNs, -1, false, false);
    // The typed title comes before the wildcard in the sequence, so a leading title belongs to the
    // member and not to the untyped elements.
    meta.elements = Table<CElementInfo>({
        PrimOpt(BV_T("title"), 0, ItemType_string),
        new CElementInfoSeqUntpdCol(BV_T("AnyElement"), kNs, 1),
    });
    // The catch-all for attributes is a single entry, and its index leads to the whole collection
    // and not to one attribute.
    meta.attributes =
        Table<CAttributeInfo>({new CAttributeInfoAny(BV_T("AnyAttribute"), BV_T(""), 2, true, BV_T("##any"), kNs)});
}

void CWild::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0: read ? GetOpt(value, m_hasTitle, m_title) : SetOpt(value, m_hasTitle, m_title); break;
    // Both untyped collections are filled in place through the pointer handed out here, and a
    // write leaves them as they are.
    case 1:
        if (read) GetCollection(value, m_any);
        break;
    case 2:
        if (read) GetCollection(value, m_anyAttributes);
        break;
    default: BadIndex(index);
    }
}

void CWild::OnBeforeFromXml() {
    m_hasTitle = false;
    m_title.clear();
    m_any->Clear();
    m_anyAttributes->Clear();
}

// Untyped content has no class with an Equals of its own, so it is compared node by node through
// the two helper functions.
bool CWild::Equals(const CWild& other) const {
    return m_hasTitle == other.m_hasTitle && m_title == other.m_title && SameElements(*m_any, *other.m_any) &&
           SameAttributes(*m_anyAttributes, *other.m_anyAttributes);
}

// --- CLabel ---

CMetaData CLabel::s_meta;

CLabel::CLabel() { SetElementName(BV_T("label")); }

void CLabel::BuildMetaData(CMetaData& meta) {
    // The 1 is the index of m_text in AccessProperty: the text content of the element is a
    // property although no table lists it. The other classes in these fixtures pass -1 in this
    // place.
    meta.info = new CParentElementInfo(Sequence, Element, BV_T("label"), kNs, 1, true, false);
    meta.elements = Table<CElementInfo>({});
    meta.attributes = Table<CAttributeInfo>({Attr(BV_T("lang"), 0, true, ItemType_string)});
}

void CLabel::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0: read ? GetOpt(value, m_hasLang, m_lang) : SetOpt(value, m_hasLang, m_lang); break;
    // Reached through the index given in the parent's info. The text has no flag, so an empty text
    // and a missing one look the same.
    case 1: read ? Get(value, m_text) : Set(value, m_text); break;
    default: BadIndex(index);
    }
}

void CLabel::OnBeforeFromXml() {
    m_hasLang = false;
    m_lang.clear();
    m_text.clear();
}

bool CLabel::Equals(const CLabel& other) const {
    return m_hasLang == other.m_hasLang && m_lang == other.m_lang && m_text == other.m_text;
}

// --- CNest ---

CMetaData CNest::s_meta;

// No child is made here. A constructor that created its own m_nest would call itself without end.
CNest::CNest() { SetElementName(BV_T("nest")); }

void CNest::BuildMetaData(CMetaData& meta) {
    meta.info = new CParentElementInfo(Sequence, Element, BV_T("nest"), kNs, -1, true, false);
    // The class refers to itself by its id only, so the meta-data is finite although the documents
    // it describes can nest to any depth.
    meta.elements = Table<CElementInfo>({new CElementInfoSeqClsOpt(BV_T("nest"), kNs, 1, Element, CreateClass, ClassId_Nest)});
    meta.attributes = Table<CAttributeInfo>({Attr(BV_T("level"), 0, true, ItemType_i4)});
}

void CNest::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0: read ? GetOpt(value, m_hasLevel, m_level) : SetOpt(value, m_hasLevel, m_level); break;
    case 1:
        if (read)
            GetObject(value, m_nest);
        else
            m_nest = ObjectOf<CNest>(value);
        break;
    default: BadIndex(index);
    }
}

void CNest::OnBeforeFromXml() {
    m_hasLevel = false;
    m_level = 0;
    m_nest = nullptr;
}

// Walks the chain in a loop: a chain may be as deep as the binding bound.
bool CNest::Equals(const CNest& other) const {
    const CNest* a = this;
    const CNest* b = &other;
    // Both chains advance one level at a time. Chains of two and three equal levels leave the loop
    // with one null pointer and one object, and the last line then reports them as different.
    while (a != nullptr && b != nullptr) {
        if (a->m_hasLevel != b->m_hasLevel || a->m_level != b->m_level) return false;
        a = a->m_nest;
        b = b->m_nest;
    }
    return a == nullptr && b == nullptr;
}

CSmartPtr<CNest> MakeNestChain(int levels) {
    // Levels count from 1 at the root, so MakeNestChain(3) gives three objects with the levels 1,
    // 2 and 3. The argument must be at least 1, because the loop ends only when the level equals
    // it.
    CSmartPtr<CNest> root(new CNest());
    CNest* current = root;
    for (int level = 1;; ++level) {
        current->m_hasLevel = true;
        current->m_level = level;
        if (level == levels) break;
        // Each new object is owned by the one before it, and the root is returned as owner of them
        // all. The walking pointer owns nothing, so the object has to be stored in m_nest before
        // the pointer moves on to it.
        current->m_nest = new CNest();
        current = current->m_nest;
    }
    return root;
}

// --- sample documents ---

CSmartPtr<CRecord> MakeSampleRecord(int i) {
    CSmartPtr<CRecord> record(new CRecord());
    // Everything follows from i alone, so the same number gives the same record each time. For i =
    // 12 there is a shade, an extra point and the note "note 12"; for i = 7 all three are absent,
    // so a small set already covers present and missing options.
    record->m_id = i;
    if (i % 3 == 0) {
        record->m_hasShade = true;
        record->m_shade = i % 3;
    }
    // The ampersand and the less-than sign cannot stand as they are in XML text, so each record
    // makes the writer escape and the reader restore them.
    record->m_name = BvString(BV_T("Item & <")) + CConversions::i4ToString(i);
    // The division makes the tone change after every third record: 0 to 2 are red, 3 to 5 green, 6
    // to 8 blue, and 9 is red again.
    record->m_tone = (i / 3) % 3;
    record->m_origin->m_x = i % 1000;
    record->m_origin->m_hasY = true;
    // Negative or zero, from 0 down to -76, so numbers with a sign are covered too.
    record->m_origin->m_y = -(i % 77);
    if (i % 4 == 0) {
        // The optional point has to be created first, under its own element name, as the
        // constructor leaves it null.
        record->m_extra = new CPoint(BV_T("extra"));
        record->m_extra->m_x = i;
    }
    if (i % 2 == 0) {
        record->m_hasNote = true;
        record->m_note = BV_T("note ") + CConversions::i4ToString(i % 100);
    }
    record->m_names->Add(BV_T("alpha"));
    record->m_names->Add(BV_T("beta") + CConversions::i4ToString(i % 10));
    record->m_tones->Add(i % 3);
    for (int k = 0; k < 2; ++k) {
        CSmartPtr<CPoint> point(new CPoint());
        point->m_x = k;
        point->m_hasY = true;
        point->m_y = i % 50;
        record->m_points->Add(point);
    }
    // For i = 12 the pair becomes p3 with the second value 2. The kind is the same for all
    // records.
    record->m_pair->m_first = BV_T("p") + CConversions::i4ToString(i % 9);
    record->m_pair->m_hasSecond = true;
    record->m_pair->m_second = i % 5;
    record->m_pair->m_hasKind = true;
    record->m_pair->m_kind = BV_T("k");
    return record;
}

CSmartPtr<CRecordSet> MakeSampleSet(int records) {
    CSmartPtr<CRecordSet> set(new CRecordSet());
    // The records are numbered from 0, so the first one always has a shade, an extra point and a
    // note. A count of 0 gives an empty set.
    for (int i = 0; i < records; ++i) set->m_records->Add(MakeSampleRecord(i));
    return set;
}

// --- create functions ---

CSmartPtr<CXmlObjectBase> CreateClass(int classTypeId, const BvChar* elementName) {
    // The ids are those given in the element tables. Pair and nest ignore the element name because
    // their constructors set a fixed one. An id without a case gives an empty pointer and no
    // exception, so a class that is newly used in a table needs a case here.
    switch (classTypeId) {
    case ClassId_Point: return CSmartPtr<CXmlObjectBase>(new CPoint(elementName));
    case ClassId_Pair: return CSmartPtr<CXmlObjectBase>(new CPair());
    case ClassId_Pick: return CSmartPtr<CXmlObjectBase>(new CPick(elementName));
    case ClassId_Nest: return CSmartPtr<CXmlObjectBase>(new CNest());
    case ClassId_Record: return CSmartPtr<CXmlObjectBase>(new CRecord(elementName));
    default: return CSmartPtr<CXmlObjectBase>();
    }
}

CSmartPtr<CXmlObjectBase> CreatePointFor(CXmlElement* element) {
    // The point takes the name of the element it is read from, so one class can serve under
    // several names.
    return CSmartPtr<CXmlObjectBase>(new CPoint(element->GetLocalName().c_str()));
}

CSmartPtr<CXmlObjectBase> CreateRecordFor(CXmlElement* element) {
    return CSmartPtr<CXmlObjectBase>(new CRecord(element->GetLocalName().c_str()));
}

void FreeAllMetaData() {
    // Releases the tables that the BuildMetaData functions created with new. The list covers each
    // class here that has an s_meta of its own; a new fixture class has to be added to it, or its
    // tables stay allocated.
    CPoint::FreeMetaData();
    CPair::FreeMetaData();
    CRecord::FreeMetaData();
    CRecordSet::FreeMetaData();
    CPick::FreeMetaData();
    CMaybe::FreeMetaData();
    CBag::FreeMetaData();
    CCircle::FreeMetaData();
    CSquare::FreeMetaData();
    CDrawing::FreeMetaData();
    CWild::FreeMetaData();
    CLabel::FreeMetaData();
    CNest::FreeMetaData();
}

}  // namespace BvFixtures
