// ProjectCollection<Self, ItemClass, kItemClass>: the collections of the project file, a run of
// sibling elements that are each one item. Items keep insertion order, from 1. Every change
// (Add, AddNew, Remove, each item Clear removes, each item read) raises OnCollectionChange.
// The factory initialises a collection with its element name, namespace and bounds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "platform/com/vb_collection.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_generated_class_helper.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/values/xml_text_writer.h"
#include "wizard/project/class_factory.h"
#include "wizard/project/enums.h"

namespace bv::wizproj {

template <class Self, class ItemClass, BVWizProjLib5_Classes kItemClass>
class ProjectCollection : public bv::com::DispatchImpl<Self>,
                          public BvXmlComLib5::XmlObjectBase,
                          public BvXmlComLib5::XmlCollectionBase {
public:
    using ItemPtr = bv::com::Ptr<ItemClass>;
    using Variant = bv::com::Variant;
    using Node = bv::xml::Node;
    using WriterPtr = BvXmlComLib5::WriterPtr;
    using ContextPtr = BvXmlComLib5::ContextPtr;

    explicit ProjectCollection(std::string elementName)
        : elementName_(std::move(elementName)), items_(bv::com::MakePtr<bv::com::VbCollection>()) {}

    int32_t Count() const noexcept { return items_->Count(); }
    // The item at a 1-based position (9 outside 1 to Count).
    ItemPtr Item(int32_t index) const { return bv::com::ptr_cast<ItemClass>(items_->Item(Variant(index)).objVal()); }
    // Names the item after the collection and inserts it before or after a position (at
    // most one of them), else at the end.
    ItemPtr Add(const ItemPtr& newCls, const Variant& Before = Variant::Missing(),
                const Variant& After = Variant::Missing()) {
        if (!newCls) bv::com::ThrowVbError(bv::com::vb::ObjectVariableNotSet, Self::Table().ClassName());
        newCls->PrivateSetElementName(elementName_);
        items_->Add(Variant(bv::com::Ptr<bv::com::Object>(newCls)), Variant::Missing(), Before, After);
        this->FireOnCollectionChange();
        return newCls;
    }
    // A new item from the factory, appended.
    ItemPtr AddNew() { return Add(ClassFactory::Instance()->CreateNamed<ItemClass>(kItemClass, elementName_)); }
    void Remove(int32_t index) {
        items_->Remove(Variant(index));
        this->FireOnCollectionChange();
    }
    // From the end, so no item moves: one change event per item, linear in the count.
    void Clear() {
        while (Count() > 0) Remove(Count());
    }
    bv::com::Ptr<bv::com::Enumerator> NewEnum() override { return items_->NewEnum(); }

    // XmlObjectBase.
    bool IsSuitableSubstitution(const std::string& interfaceName) override {
        return interfaceName == ItemClass::Table().ClassName();
    }
    std::string ElementName() override { return elementName_; }
    std::string TargetNamespace() override { return {}; }
    void PrivateSetElementName(const std::string& vNewValue) override { elementName_ = vNewValue; }
    void AttributesToXmlInt(const WriterPtr& oXmlOut, const ContextPtr& oContext) override {
        ValidateCount(oContext);
        for (int32_t i = 1; i <= Count(); ++i) Item(i)->AttributesToXmlInt(oXmlOut, oContext);
    }
    // Takes the run of matching elements from `oXmlElmChild` on; returns the first element
    // that is not one of them (null when the siblings run out).
    Node FromXmlInt(const Node&, const Node& oXmlElmChild, const ContextPtr& oContext, bool) override {
        BvXmlComLib5::XmlObjectBaseHelperCls& helper = *BvXmlComLib5::Global::Current().XmlObjectBaseHelper();
        Node node = oXmlElmChild;
        while (node) {
            if (node.nodeType() == bv::xml::NODE_ELEMENT) {
                if (!BvXmlComLib5::SharedGeneratedClassHelper().DoesElementNameMatch(oContext, node, elementName_,
                                                                                     namespaceUri_))
                    return node;
                ItemPtr item = ClassFactory::Instance()->CreateNamed<ItemClass>(kItemClass, elementName_);
                item->FromXmlInt(node, helper.FindFirstSliblingElement(node.firstChild()), oContext, false);
                Add(item);
            }
            node = node.nextSibling();
        }
        return node;
    }
    void ToXmlInt(const WriterPtr& oXmlOut, bool, const std::string&, const ContextPtr& oContext, bool) override {
        ValidateCount(oContext);
        for (int32_t i = 1; i <= Count(); ++i) Item(i)->ToXmlInt(oXmlOut, false, namespaceUri_, oContext, false);
    }

    // XmlCollectionBase.
    void ValidateCount(const ContextPtr& oContext) override {
        BvXmlComLib5::Global::Current().XmlObjectBaseHelper()->ValidateCountHelper(
            oContext, bv::com::Ptr<bv::com::Object>(items_), minOccurs_, maxOccurs_, elementName_);
    }
    void Init(const std::string& strElementName, const std::string& strElementNamespaceUri, int32_t iMinOccurs,
              int32_t iMaxOccurs) override {
        elementName_ = strElementName;
        namespaceUri_ = strElementNamespaceUri;
        minOccurs_ = iMinOccurs;
        maxOccurs_ = iMaxOccurs;
    }
    int32_t MinOccurs() override { return minOccurs_; }

    // The start of Self's table.
    static bv::com::DispatchTable<Self> CollectionTable(std::string className) {
        using C = ProjectCollection;
        bv::com::DispatchTable<Self> t(std::move(className));
        t.Inherit(BvXmlComLib5::XmlObjectBase::Table())
            .Inherit(BvXmlComLib5::XmlCollectionBase::Table())
            .Method("Add", &C::Add, bv::com::Optional(2))
            .Method("AddNew", &C::AddNew)
            .Get("Item", &C::Item)
            .Get("Count", &C::Count)
            .Method("Remove", &C::Remove)
            .Method("Clear", &C::Clear)
            .Default("Item")
            .Enum(&C::NewEnum, "NewEnum");
        return t;
    }

private:
    std::string elementName_;
    std::string namespaceUri_;
    int32_t minOccurs_ = 0;
    int32_t maxOccurs_ = -1;
    bv::com::Ptr<bv::com::VbCollection> items_;
};

}  // namespace bv::wizproj
