// Classes for examples/sample.xsd, written by hand in the shape the generator's C++ code has:
// typed members, an index-based property accessor, descriptor tables built once, create
// functions and enumeration converters. The model copies a base type's members into the
// derived class, so ShippingAddress holds Address's members itself; the choice of card or
// invoice is a group class without an element of its own (a pseudo element).
#pragma once

#include <cstdint>

#include "bvxmllib5/attribute_info.h"
#include "bvxmllib5/date_time.h"
#include "bvxmllib5/decimal.h"
#include "bvxmllib5/element_info_family.h"
#include "bvxmllib5/smart_ptr.h"
#include "bvxmllib5/value_collections.h"
#include "bvxmllib5/xml_collection.h"
#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_element.h"
#include "bvxmllib5/xml_generated_class.h"
#include "bvxmllib5/xml_serialization_context.h"

namespace PurchaseOrders {

using namespace BvXmlLib5;
using BvXmlLib5Data::CAttributeInfo;
using BvXmlLib5Data::CElementInfo;
using BvXmlLib5Data::CParentElementInfo;

extern const BvChar* const kNs;  // urn:example:purchase-order

enum OrderStatus { OrderStatus_open = 0, OrderStatus_shipped = 1, OrderStatus_closed = 2 };
enum CardKind { CardKind_visa = 0, CardKind_mastercard = 1 };

// The descriptor tables of one class, made on first use.
struct CMetaData {
    CParentElementInfo* info = nullptr;
    CElementInfo** elements = nullptr;
    CAttributeInfo** attributes = nullptr;
};

// What every generated class of this schema spells the same way.
#define PO_CLASS_COMMON()                                                                               \
public:                                                                                                 \
    CXmlObjectBase* GetBase() override { return this; }                                                 \
    BvString GetNamespace() const override { return kNs; }                                              \
    const CParentElementInfo* GetClassInfo() const override { return Meta().info; }                     \
    CElementInfo* const* GetClassElementInfo() const override { return Meta().elements; }               \
    CAttributeInfo* const* GetClassAttributeInfo() const override { return Meta().attributes; }         \
    void AccessProperty(std::int32_t index, bool read, BvVariant& value) override;                      \
    void OnBeforeFromXml() override;                                                                    \
    static void FreeTables(CMetaData& m) { CleanMetaData(m.info, m.elements, m.attributes); }            \
                                                                                                        \
protected:                                                                                              \
    BvString GetTargetNamespace() const override { return kNs; }                                        \
                                                                                                        \
private:                                                                                                \
    static const CMetaData& Meta();

// A collection of objects read from the run of elements named as the collection.
template <class T>
class TObjectCol : public CXmlCollection {
public:
    TObjectCol(const BvChar* elementName, std::int32_t minOccurs, std::int32_t maxOccurs)
        : CXmlCollection(elementName, kNs, minOccurs, maxOccurs) {}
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
        for (CNode* node = GetFirstNode(); node != nullptr; node = node->next)
            CXmlObjectBase::ToXml_Int(node->item, writer, false, kNs, context, false);
    }
    CXmlElement* FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext& context,
                             bool) override {
        while (cursor != nullptr && cursor->GetLocalName() == ElementNameRef() &&
               (context.GetIgnoreNamespaces() || cursor->GetNamespaceURI() == kNs)) {
            CSmartPtr<CXmlObjectBase> item(new T(cursor->GetLocalName().c_str()));
            CXmlObjectBase::FromXml_Int(item, cursor, cursor->GetFirstElement(), context);
            AppendItem(item);
            cursor = cursor->GetNextSiblingElement();
        }
        return cursor;
    }
};

// Address: name, one to three streets, city, zip; attribute country (fixed "US").
class CAddress : public CXmlGeneratedClass {
    PO_CLASS_COMMON()
public:
    explicit CAddress(const BvChar* elementName = BV_T("Address"));
    bool m_hasCountry = false;
    BvString m_country;
    BvString m_name;
    CSmartPtr<CstringCol> m_street;
    BvString m_city;
    BvString m_zip;
};

// ShippingAddress: Address's members (the tables list them again, as the model holds them)
// and an optional instructions element.
class CShippingAddress : public CAddress {
    PO_CLASS_COMMON()
public:
    explicit CShippingAddress(const BvChar* elementName = BV_T("ShippingAddress"));
    bool m_hasInstructions = false;
    BvString m_instructions;
};

// item: productName, quantity, price; attribute partNum.
class CItem : public CXmlGeneratedClass {
    PO_CLASS_COMMON()
public:
    explicit CItem(const BvChar* elementName = BV_T("item"));
    BvString m_partNum;
    BvString m_productName;
    CBigInteger m_quantity;
    CDecimal m_price;
};
using CItemCol = TObjectCol<CItem>;

// Items: any number of item elements.
class CItems : public CXmlGeneratedClass {
    PO_CLASS_COMMON()
public:
    explicit CItems(const BvChar* elementName = BV_T("Items"));
    CSmartPtr<CItemCol> m_item;
};

// CardPayment: attributes number and kind.
class CCardPayment : public CXmlGeneratedClass {
    PO_CLASS_COMMON()
public:
    explicit CCardPayment(const BvChar* elementName = BV_T("CardPayment"));
    BvString m_number;
    bool m_hasKind = false;
    std::int32_t m_kind = 0;
};

// The choice of card or invoice inside a purchase order.
class CPayment : public CXmlGeneratedClass {
    PO_CLASS_COMMON()
public:
    explicit CPayment(const BvChar* elementName = BV_T("purchaseOrder_Choice"));
    void SetCard(CCardPayment* card);
    void SetInvoice(const BvString& invoice);
    CSmartPtr<CCardPayment> m_card;
    bool m_hasInvoice = false;
    BvString m_invoice;
    BvString m_selected;  // the alternative chosen
};

// purchaseOrder (PurchaseOrderType).
class CPurchaseOrder : public CXmlGeneratedClass {
    PO_CLASS_COMMON()
public:
    explicit CPurchaseOrder(const BvChar* elementName = BV_T("purchaseOrder"));
    CDateTime m_orderDate;
    bool m_hasStatus = false;
    std::int32_t m_status = OrderStatus_open;
    CSmartPtr<CShippingAddress> m_shipTo;
    CSmartPtr<CAddress> m_billTo;
    bool m_hasComment = false;
    BvString m_comment;
    CSmartPtr<CItems> m_items;
    CSmartPtr<CPayment> m_payment;
};

// Frees every class's tables (at the end of the program, as generated code does).
void FreeMetaData();

}  // namespace PurchaseOrders
