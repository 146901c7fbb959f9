// The purchase-order classes: descriptor tables, property accessors and fresh states.
#include "purchase_order.h"

#include <initializer_list>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/conversions.h"

namespace PurchaseOrders {

using namespace BvXmlLib5Data;

// The header declares this extern, which gives the const pointer external linkage. Element
// descriptors carry it, and TObjectCol compares it with the namespace of what it reads.
const BvChar* const kNs = BV_T("urn:example:purchase-order");

namespace {

constexpr WhitespaceRule kPreserve = CWhitespaceUtils::WhitespaceRule_Preserve;
constexpr WhitespaceRule kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;

// These ids travel in the element descriptors beside CreateClass and come back to it as
// classTypeId. CItem needs none, because TObjectCol makes its items itself with new T.
enum ClassId { ClassId_Address, ClassId_ShippingAddress, ClassId_Items, ClassId_CardPayment, ClassId_Payment };

// The element name is passed on so that the object carries the name of its place, such as billTo,
// and not its class's default name. An unknown id gives an empty pointer, not an exception.
CSmartPtr<CXmlObjectBase> CreateClass(int classTypeId, const BvChar* elementName) {
    switch (classTypeId) {
    case ClassId_Address: return CSmartPtr<CXmlObjectBase>(new CAddress(elementName));
    case ClassId_ShippingAddress: return CSmartPtr<CXmlObjectBase>(new CShippingAddress(elementName));
    case ClassId_Items: return CSmartPtr<CXmlObjectBase>(new CItems(elementName));
    case ClassId_CardPayment: return CSmartPtr<CXmlObjectBase>(new CCardPayment(elementName));
    case ClassId_Payment: return CSmartPtr<CXmlObjectBase>(new CPayment(elementName));
    default: return CSmartPtr<CXmlObjectBase>();
    }
}

// The enumerations as text, both ways; an unknown text is refused.
const BvChar* const kStatusText[] = {BV_T("open"), BV_T("shipped"), BV_T("closed")};
// The position of a text is its enumerator's value, so the order must stay that of CardKind:
// mastercard is at 1. The same holds for kStatusText and OrderStatus.
const BvChar* const kKindText[] = {BV_T("visa"), BV_T("mastercard")};
template <std::size_t N>
int FromText(const BvChar* const (&names)[N], const BvChar* text, const BvChar* type) {
    // Building a BvString makes this a comparison of text, not of pointers. The match is exact,
    // and its position is the result: "shipped" gives 1.
    for (std::size_t i = 0; i < N; ++i)
        if (BvString(names[i]) == text) return static_cast<int>(i);
    throw CBvInvalidValueException(FormatString(BV_T("[%s] is not a value of %s"), text, type));
}
// The value indexes the table directly, so it must be 0 to 2 here, and 0 or 1 in KindToString.
const BvChar* StatusToString(int v) { return kStatusText[v]; }
int StatusFromString(const BvChar* t) { return FromText(kStatusText, t, BV_T("OrderStatus")); }
const BvChar* KindToString(int v) { return kKindText[v]; }
int KindFromString(const BvChar* t) { return FromText(kKindText, t, BV_T("CardPayment_Kind")); }

// Null-terminated tables made with new[], as CleanMetaData frees them.
template <class T>
T** Table(std::initializer_list<T*> entries) {
    // The extra slot holds the terminator. An empty list therefore still gives a real table whose
    // first entry is null, which is how classes without elements or attributes are described.
    T** table = new T*[entries.size() + 1];
    std::size_t i = 0;
    for (T* entry : entries) table[i++] = entry;
    table[i] = nullptr;
    return table;
}

CPrimitiveRestrictions Pattern(const BvChar* pattern) {
    return CPrimitiveRestrictions(pattern, -1, -1, nullptr, nullptr, nullptr, nullptr, -1);
}
// Describes a mandatory element with a simple value. The index is the number that the class's
// AccessProperty switches on, so the two must agree. Strings keep their whitespace; other types,
// such as quantity and price, collapse it.
CElementInfo* Mnd(const BvChar* name, std::int32_t index, ItemType type,
                  const CPrimitiveRestrictions& r = CPrimitiveRestrictions()) {
    return new CElementInfoSeqPrimMnd(name, kNs, index, type, nullptr, type == ItemType_string ? kPreserve : kCollapse, r);
}
// The optional counterpart of Mnd, for strings without restrictions. The class needs a has flag
// beside the member, which OptText keeps in step.
CElementInfo* Opt(const BvChar* name, std::int32_t index) {
    return new CElementInfoSeqPrimOpt(name, kNs, index, ItemType_string, nullptr, kPreserve, CPrimitiveRestrictions());
}
// Attributes are described with an empty namespace, unlike the elements, which carry kNs.
CAttributeInfo* Attr(const BvChar* name, std::int32_t index, bool optional, WhitespaceRule ws = kPreserve,
                     const CPrimitiveRestrictions& r = CPrimitiveRestrictions()) {
    return new CAttributeInfoPrimitive(name, BV_T(""), index, optional, ItemType_string, nullptr, ws, r);
}
// The collection itself holds the element name and the bounds of one to three, so its descriptor
// in the table gives just name, namespace and index. The name must be the same in both places.
CSmartPtr<CstringCol> Streets() {
    return CSmartPtr<CstringCol>(new CstringCol(BV_T("street"), kNs, 1, 3, BV_T(""), -1, -1, BV_T(""), BV_T(""),
                                                BV_T(""), BV_T(""), -1, kPreserve, nullptr));
}

// The meta-data of every class, made once on first use, freed by FreeMetaData.
struct Tables {
    // One slot for each class, with null pointers until that class's Meta() first runs. CMetaData
    // has no destructor, so the tables live until FreeMetaData.
    CMetaData address, shipping, item, items, card, payment, order;
};
Tables& AllTables() {
    static Tables tables;
    return tables;
}
// Builds a class's tables in its slot; callers keep the result in a function-local static,
// so that threads that meet a class for the first time at once build it once.
template <class Build>
const CMetaData& Once(CMetaData& meta, Build build) {
    // There is no flag here: the static in the caller is what limits this to one run. A second run
    // on the same slot would overwrite its pointers without freeing the tables they held.
    build(meta);
    return meta;
}

// Property helpers, as generated accessors spell them.
void Text(bool read, BvVariant& v, BvString& member) {
    // The direction is seen from the object: read copies the member into the variant, otherwise
    // the variant is stored in the member. The other helpers follow the same convention.
    if (read)
        v.SetString(member);
    else
        member = v.GetString();
}
// An empty variant stands for an absent value in both directions. When one is stored, the flag
// goes false but the member keeps its old text, so callers must test the flag before using the
// member. An empty string with the flag set is a present value.
void OptText(bool read, BvVariant& v, bool& has, BvString& member) {
    if (read) {
        if (has)
            v.SetString(member);
        else
            v.Clear();
    } else {
        has = v.IsValid();
        if (has) member = v.GetString();
    }
}
// The same scheme as OptText, with the enumeration carried as its number. The conversion to and
// from text belongs to the functions given to CAttributeInfoEnum.
void OptEnum(bool read, BvVariant& v, bool& has, std::int32_t& member) {
    if (read) {
        if (has)
            v.SetI4(member);
        else
            v.Clear();
    } else {
        has = v.IsValid();
        if (has) member = v.GetI4();
    }
}
template <class T>
void Object(bool read, BvVariant& v, CSmartPtr<T>& member) {
    // When storing, the cast is checked at run time: an object of a different class, or no object,
    // leaves the member null. The local smart pointer holds the object while it is cast.
    if (read) {
        v.SetXmlObject(member);
    } else {
        CSmartPtr<CXmlObjectBase> held = v.GetXmlObject();
        member = CSmartPtr<T>(dynamic_cast<T*>(static_cast<CXmlObjectBase*>(held)));
    }
}
// Storing does nothing, because the owner's constructor makes the collection and elements are
// added to it in place.
void Collection(bool read, BvVariant& v, CXmlCollectionBase* member) {
    if (read) v.SetXmlCollection(member);
}
// Being noreturn, it can end a switch or stand as a guard, as in CItems::AccessProperty, with no
// code needed after it.
[[noreturn]] void BadIndex(std::int32_t index) {
    throw CBvInvalidParamException(FormatString(BV_T("No property [%d]"), static_cast<int>(index)));
}

}  // namespace

// --- Address and ShippingAddress: the derived type adds instructions ---

#define PO_ADDRESS_ELEMENTS                                                              \
    Mnd(BV_T("name"), 1, ItemType_string), new CElementInfoSeqPrimCol(BV_T("street"), kNs, 2), \
        Mnd(BV_T("city"), 3, ItemType_string), Mnd(BV_T("zip"), 4, ItemType_string, Pattern(BV_T("[0-9]{5}")))

// The street collection is made once here; OnBeforeFromXml empties it and does not replace it, so
// it must exist by then.
CAddress::CAddress(const BvChar* elementName) : m_street(Streets()) { SetElementName(elementName); }

const CMetaData& CAddress::Meta() {
    // The tables number the properties across both kinds: the attribute country is 0 and the
    // elements run from 1 to 4. AccessProperty uses the same numbers, so a new member needs a
    // change in both.
    static const CMetaData& meta = Once(AllTables().address, [](CMetaData& m) {
        m.info = new CParentElementInfo(Sequence, Element, BV_T("Address"), kNs, -1, true, false);
        m.elements = Table<CElementInfo>({PO_ADDRESS_ELEMENTS});
        m.attributes = Table<CAttributeInfo>({Attr(BV_T("country"), 0, true, kCollapse)});
    });
    return meta;
}

void CAddress::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0: OptText(read, value, m_hasCountry, m_country); break;
    case 1: Text(read, value, m_name); break;
    case 2: Collection(read, value, m_street); break;
    case 3: Text(read, value, m_city); break;
    case 4: Text(read, value, m_zip); break;
    default: BadIndex(index);
    }
}

// Puts the object back to a fresh state, so that a value missing from the next document is not
// left over from an earlier one. A new member must be reset here too.
void CAddress::OnBeforeFromXml() {
    m_hasCountry = false;
    m_country.clear();
    m_name.clear();
    m_street->Clear();
    m_city.clear();
    m_zip.clear();
}

CShippingAddress::CShippingAddress(const BvChar* elementName) : CAddress(elementName) {}

const CMetaData& CShippingAddress::Meta() {
    static const CMetaData& meta = Once(AllTables().shipping, [](CMetaData& m) {
        m.info = new CParentElementInfo(Sequence, Element, BV_T("ShippingAddress"), kNs, -1, true, false);
        // The macro creates new descriptors at each use, so this table shares none with CAddress
        // and each can be freed on its own. Instructions takes 5, the next number after the base's
        // 0 to 4.
        m.elements = Table<CElementInfo>({PO_ADDRESS_ELEMENTS, Opt(BV_T("instructions"), 5)});
        m.attributes = Table<CAttributeInfo>({Attr(BV_T("country"), 0, true, kCollapse)});
    });
    return meta;
}

void CShippingAddress::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    // Only 5 belongs to this class. The rest go to the base, which also refuses unknown numbers: 6
    // ends in its BadIndex.
    if (index == 5)
        OptText(read, value, m_hasInstructions, m_instructions);
    else
        CAddress::AccessProperty(index, read, value);
}

void CShippingAddress::OnBeforeFromXml() {
    // The base call resets the inherited members; without it an old country or street would
    // survive.
    CAddress::OnBeforeFromXml();
    m_hasInstructions = false;
    m_instructions.clear();
}

// --- item and Items ---

CItem::CItem(const BvChar* elementName) { SetElementName(elementName); }

const CMetaData& CItem::Meta() {
    static const CMetaData& meta = Once(AllTables().item, [](CMetaData& m) {
        m.info = new CParentElementInfo(Sequence, Element, BV_T("item"), kNs, -1, true, false);
        m.elements = Table<CElementInfo>({
            Mnd(BV_T("productName"), 1, ItemType_string),
            Mnd(BV_T("quantity"), 2, ItemType_integer,
                CPrimitiveRestrictions(nullptr, -1, -1, BV_T("1"), nullptr, nullptr, BV_T("100"), -1)),
            Mnd(BV_T("price"), 3, ItemType_decimal),
        });
        // Not optional, unlike country. The pattern takes three digits, a hyphen and two capital
        // letters: "133-BX" fits, "133-bx" does not.
        m.attributes = Table<CAttributeInfo>({Attr(BV_T("partNum"), 0, false, kPreserve, Pattern(BV_T("\\d{3}-[A-Z]{2}")))});
    });
    return meta;
}

void CItem::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0: Text(read, value, m_partNum); break;
    case 1: Text(read, value, m_productName); break;
    // Quantity and price use their own variant types, so the values pass as CBigInteger and
    // CDecimal and not as text.
    case 2:
        if (read)
            value.SetInteger(m_quantity);
        else
            m_quantity = value.GetInteger();
        break;
    case 3:
        if (read)
            value.SetDecimal(m_price);
        else
            m_price = value.GetDecimal();
        break;
    default: BadIndex(index);
    }
}

void CItem::OnBeforeFromXml() {
    m_partNum.clear();
    m_productName.clear();
    m_quantity = CBigInteger();
    m_price = CDecimal();
}

// The bounds 0 and -1 allow any number of items, even none. The collection reads elements for as
// long as their name equals the one given here, so it must match the name in Meta().
CItems::CItems(const BvChar* elementName) : m_item(new CItemCol(BV_T("item"), 0, -1)) { SetElementName(elementName); }

const CMetaData& CItems::Meta() {
    static const CMetaData& meta = Once(AllTables().items, [](CMetaData& m) {
        m.info = new CParentElementInfo(Sequence, Element, BV_T("Items"), kNs, -1, true, false);
        m.elements = Table<CElementInfo>({new CElementInfoSeqClsCol(BV_T("item"), kNs, 0, Element)});
        m.attributes = Table<CAttributeInfo>({});
    });
    return meta;
}

void CItems::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    // With no attributes, the collection is property 0, the only valid number.
    if (index != 0) BadIndex(index);
    Collection(read, value, m_item);
}

// Reading appends to the collection, so without this a second read would add its items to the old
// ones.
void CItems::OnBeforeFromXml() { m_item->Clear(); }

// --- CardPayment and the payment choice ---

CCardPayment::CCardPayment(const BvChar* elementName) { SetElementName(elementName); }

const CMetaData& CCardPayment::Meta() {
    static const CMetaData& meta = Once(AllTables().card, [](CMetaData& m) {
        m.info = new CParentElementInfo(Sequence, Element, BV_T("CardPayment"), kNs, -1, true, false);
        // A card has no child elements; all its data is in the two attributes, numbered 0 and 1.
        m.elements = Table<CElementInfo>({});
        m.attributes = Table<CAttributeInfo>({
            Attr(BV_T("number"), 0, false),
            new CAttributeInfoEnum(BV_T("kind"), BV_T(""), 1, true, KindToString, KindFromString),
        });
    });
    return meta;
}

void CCardPayment::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0: Text(read, value, m_number); break;
    case 1: OptEnum(read, value, m_hasKind, m_kind); break;
    default: BadIndex(index);
    }
}

void CCardPayment::OnBeforeFromXml() {
    m_number.clear();
    // The number 0 is also CardKind_visa, so only the flag tells an absent kind from a visa card.
    m_hasKind = false;
    m_kind = 0;
}

CPayment::CPayment(const BvChar* elementName) { SetElementName(elementName); }

const CMetaData& CPayment::Meta() {
    static const CMetaData& meta = Once(AllTables().payment, [](CMetaData& m) {
        // The choice is a pseudo element: it groups card and invoice in the model without an
        // element of its own in the document. Both alternatives are optional entries, and
        // m_selected holds the one chosen.
        m.info = new CParentElementInfo(Choice, PseudoElement, BV_T("purchaseOrder_Choice"), kNs, -1, false, false);
        m.elements = Table<CElementInfo>({
            new CElementInfoChoiceClsOpt(BV_T("card"), kNs, 0, Element, CreateClass, ClassId_CardPayment),
            new CElementInfoChoicePrimOpt(BV_T("invoice"), kNs, 1, ItemType_string, nullptr, kPreserve,
                                          CPrimitiveRestrictions()),
        });
        m.attributes = Table<CAttributeInfo>({});
    });
    return meta;
}

// Records the choice before storing the card. The card is renamed because one made with the
// default constructor is called CardPayment, while its place here is the element card. A null card
// skips the renaming.
void CPayment::SetCard(CCardPayment* card) {
    Choice_SelectElement(BV_T("card"), card, m_selected);
    if (card != nullptr) SetElementName(card, BV_T("card"));
    m_card = card;
}

// An empty text still counts as a chosen invoice, since the flag is set whatever the content.
void CPayment::SetInvoice(const BvString& invoice) {
    Choice_SetElementValid(true, BV_T("invoice"), m_selected);
    m_hasInvoice = true;
    m_invoice = invoice;
}

void CPayment::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0:
        if (read) {
            value.SetXmlObject(m_card);
        } else {
            // Storing goes through SetCard, and below through SetInvoice, so that m_selected
            // follows the value. Assigning the members directly would leave the recorded choice
            // unchanged.
            CSmartPtr<CCardPayment> card;
            Object(false, value, card);
            SetCard(card);
        }
        break;
    case 1:
        if (read) {
            OptText(true, value, m_hasInvoice, m_invoice);
        } else if (value.IsValid()) {
            SetInvoice(value.GetString());
        }
        break;
    default: BadIndex(index);
    }
}

void CPayment::OnBeforeFromXml() {
    m_card = nullptr;
    m_hasInvoice = false;
    m_invoice.clear();
    // The recorded choice must go with the values, or the next read would start with the former
    // alternative still selected.
    m_selected.clear();
}

// --- purchaseOrder ---

CPurchaseOrder::CPurchaseOrder(const BvChar* elementName)
    : m_shipTo(new CShippingAddress(BV_T("shipTo"))),
      m_billTo(new CAddress(BV_T("billTo"))),
      m_items(new CItems(BV_T("items"))),
      m_payment(new CPayment()) {
    // The children above are made at once, under the names of their elements, so callers can use
    // m_items->m_item on a new order without creating anything.
    SetElementName(elementName);
}

const CMetaData& CPurchaseOrder::Meta() {
    static const CMetaData& meta = Once(AllTables().order, [](CMetaData& m) {
        m.info = new CParentElementInfo(Sequence, Element, BV_T("purchaseOrder"), kNs, -1, true, false);
        // Elements start at 2 because the attributes orderDate and status take 0 and 1. The class
        // ids decide which type is made: shipTo gets a CShippingAddress, billTo a plain CAddress.
        m.elements = Table<CElementInfo>({
            new CElementInfoSeqClsMnd(BV_T("shipTo"), kNs, 2, Element, CreateClass, ClassId_ShippingAddress, true),
            new CElementInfoSeqClsMnd(BV_T("billTo"), kNs, 3, Element, CreateClass, ClassId_Address, true),
            Opt(BV_T("comment"), 4),
            new CElementInfoSeqClsMnd(BV_T("items"), kNs, 5, Element, CreateClass, ClassId_Items, false),
            new CElementInfoSeqClsMnd(BV_T("purchaseOrder_Choice"), kNs, 6, PseudoElement, CreateClass,
                                      ClassId_Payment, true),
        });
        m.attributes = Table<CAttributeInfo>({
            new CAttributeInfoPrimitive(BV_T("orderDate"), BV_T(""), 0, false, ItemType_date, nullptr, kCollapse,
                                        CPrimitiveRestrictions()),
            new CAttributeInfoEnum(BV_T("status"), BV_T(""), 1, true, StatusToString, StatusFromString),
        });
    });
    return meta;
}

void CPurchaseOrder::AccessProperty(std::int32_t index, bool read, BvVariant& value) {
    switch (index) {
    case 0:
        if (read)
            value.SetDate(m_orderDate);
        else
            m_orderDate = value.GetDate();
        break;
    // The member is an int32_t and not an OrderStatus so that it can bind to the helper's
    // reference.
    case 1: OptEnum(read, value, m_hasStatus, m_status); break;
    case 2: Object(read, value, m_shipTo); break;
    case 3: Object(read, value, m_billTo); break;
    case 4: OptText(read, value, m_hasComment, m_comment); break;
    case 5: Object(read, value, m_items); break;
    case 6: Object(read, value, m_payment); break;
    default: BadIndex(index);
    }
}

// The child objects are replaced, not emptied, so a pointer to one taken before a read does not
// refer to the order's new child. The names must match those in the constructor.
void CPurchaseOrder::OnBeforeFromXml() {
    m_orderDate = CDateTime();
    m_hasStatus = false;
    m_status = OrderStatus_open;
    m_shipTo = new CShippingAddress(BV_T("shipTo"));
    m_billTo = new CAddress(BV_T("billTo"));
    m_hasComment = false;
    m_comment.clear();
    m_items = new CItems(BV_T("items"));
    m_payment = new CPayment();
}

// Call this last, when no object of these classes will be used again: the statics in the Meta()
// functions have already run and will not build the tables a second time. A class added to Tables
// must be listed here as well. FreeTables works on the slot alone, so CAddress's copy serves them
// all.
void FreeMetaData() {
    for (CMetaData* m : {&AllTables().address, &AllTables().shipping, &AllTables().item, &AllTables().items,
                         &AllTables().card, &AllTables().payment, &AllTables().order})
        CAddress::FreeTables(*m);
}

}  // namespace PurchaseOrders
